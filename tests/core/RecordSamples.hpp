/*
 * Builds the records that the tests store, serialize and compare. A sample is returned by value,
 * so a caller may change its copy freely, and fields left unset here hold the defaults of the
 * record type. The golden files and the expectations of the range tests depend on these exact
 * values, so a change here has to be matched there.
 */
#pragma once
// One filled-in value of each saved record, the values the golden files under golden/ were written
// for by hand.

#include "core/Progress.hpp"

namespace records::test {

inline DateTime Moment(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind,
                       std::int64_t fraction = 0) {
    // The result is dereferenced at once, so the parts must form a real date and time.
    return *DateTime::FromParts(y, mo, d, h, mi, s, fraction, kind);
}

inline Progress::Shop SampleShop() {
    Progress::Shop s;
    s.ActiveMissionType = Progress::MissionType::FlipBack;
    s.MissionLevel = true;
    s.PreSplash = true;
    s.MissionNumToAnd = 12;
    s.timerForFuel = "1/5/2026 3:04:05 PM";
    s.ClicTimerForFuel = 3;
    s.currency = 1250;
    s.turboBoost = 2;
    s.healthBost = 1;
    s.turboBoostTutorial = false;
    s.activeCar = 1;
    s.Gadget1Time = Moment(2026, 3, 4, 5, 6, 7, DateTimeKind::Utc, 5'000'000);
    s.Gadget5Time = Moment(2026, 3, 4, 23, 59, 59, DateTimeKind::Utc);
    s.Cars[0].bought = true;
    s.Cars[0].healthActLev = 3;
    s.Cars[0].turboActLev = 2;
    s.Cars[0].wheelsActLev = 5;
    s.Cars[0].engineActLev = 1;
    s.Cars[0].boughtGadgets = {true, false, false, true, false};
    s.Cars[1].id = 1;
    s.Cars[1].bought = true;
    s.Cars[1].premiumBougth = {true, false, true, false, false};
    s.Cars[1].premiumEquipped = {true, false, false, false, false};
    s.Cars[2].id = 2;
    return s;
}

inline Progress::Levels SampleLevels() {
    Progress::Levels l;
    l.retention = {{"2026.01.01"}, {"2026.01.03"}};
    l.winArena1 = true;
    l.active_pack = 2;
    l.active_level = 7;
    l.Max_Active_Pack = 2;
    l.Max_Active_Level = 8;
    l.dayEnded = 3;
    l.TakeDate = Moment(2026, 1, 1, 14, 0, 0, DateTimeKind::Local);
    l.arena_level = 255;
    l.tickets = 4;
    // 0.1 has no exact binary form while 1234.5 and -2.25 do, so both kinds of float get written.
    l.BestScoreArena1 = 0.1f;
    l.BestScoreArena2 = 1234.5f;
    l.BestScoreArena4 = -2.25f;
    // Pack(1) provides the second entry and leaves _pack[0] null, so the sample covers a null item
    // too.
    Progress::PackInfo& pack = l.Pack(1);
    pack.isOpen = true;
    pack.Level(1) = {true, true, true, "120|340|560"};
    pack.Level(2).isOpen = true;
    return l;
}

inline Progress::PackInfo SamplePackInfo() {
    Progress::PackInfo p;
    p.packAnimed = true;
    // Called for its effect on the pack; the returned level is left at its defaults.
    p.Level(2);
    return p;
}

inline Progress::Review SampleReview() {
    Progress::Review r;
    r.isWatchingTwitter = true;
    return r;
}

inline Progress::Settings SampleSettings() {
    Progress::Settings s;
    s.showAge = true;
    s.yourAge = 16;
    s.SubsYouTube = true;
    s.isMusic = false;
    s.AllFriendsinFB.resize(2);
    s.showComics = false;
    s.showGDPRads = true;
    s.GDPRads = "0";
    // The brackets and the ampersand have to be escaped in XML text.
    s.version = "1.2 <beta> & \"q\"";
    return s;
}

inline Progress::GameEnergy SampleGameEnergy() {
    return {35, "05.01 14:30:00", false};
}

inline Progress::Notifications SampleNotifications() {
    Progress::Notifications n;
    n.Add(1, "daily");
    n.Add(3, "gadjet2");
    // An empty text, which must stay distinct from a null one.
    n.Add(7, "");
    return n;
}

inline Progress::Notification SampleNotification() {
    return {"BarrelNotification", 5};
}

inline Progress::Achievements SampleAchievements() {
    Progress::Achievements a;
    a.obstaclesDestroyed = 118;
    a.bossesDestroyed = {1, 0, 2, 0};
    a.enemiesDestroyed = 64;
    a.earnedRubies = 900;
    a.usedBoosters = 3;
    a.flipsDone = 12;
    a.fuelSpend = 45;
    a.levelStarts = 9;
    a.rubiesHighscore = 900;
    // The null in the middle has to keep its place, or the last date would move up.
    a.daysInGame = {"2026.01.01", std::nullopt, "2026.01.02"};
    return a;
}

inline Progress::AchievementsProgress SampleAchievementsProgress() {
    // Includes a negative number and the largest 32-bit int.
    return {40, 0, -3, 2147483647, 0, 7};
}

}  // namespace records::test
