#pragma once
// The ten saved records that hold everything the player owns, and their holder "_progress". Field
// names, order, types and defaults are the stored file format shared by every subsystem: change
// none of them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/DateTime.hpp"
#include "core/GameRules.hpp"
#include "core/ProgressBase.hpp"
#include "core/Xml.hpp"

class Progress : public Varnolt::Progress::ProgressBase<Progress> {
public:
    using Text = xmlClassTemplate::Text;
    using byte = std::uint8_t;

    /// The name the record types are nested in, the first part of every store key.
    static constexpr const char* kTypeName = "Progress";

    /// Kind of the active special mission (saved by name).
    enum class MissionType : std::int32_t {
        None = 0,
        Kills = 1,
        Distance = 2,
        FlipFront = 3,
        FlipBack = 4,
        Rubis = 5
    };
    friend constexpr std::array<xmlClassTemplate::EnumMember<MissionType>, 6> XmlEnumMembers(MissionType) {
        return {{{MissionType::None, "None"},
                 {MissionType::Kills, "Kills"},
                 {MissionType::Distance, "Distance"},
                 {MissionType::FlipFront, "FlipFront"},
                 {MissionType::FlipBack, "FlipBack"},
                 {MissionType::Rubis, "Rubis"}}};
    }

    /// The record kinds Save(SaveType) writes.
    enum class SaveType { Shop = 0, Levels = 1, Settings = 2, Review = 3 };

    /// A day on which the level gallery was opened.
    struct Retention {
        static constexpr const char* kXmlName = "Retention";
        /// The day as "yyyy.MM.dd".
        Text day = "";

        /// Sets `day` to today's local date.
        void SetToday();
        /// The local date `day` holds, or nothing when it holds none.
        std::optional<DateTime> getDate() const;
        /// True when `day` is today's local date.
        bool isToday() const;

        static void Fields(auto& r, auto& v) { v("day", r.day); }
        bool operator==(const Retention&) const = default;
    };

    /// Upgrade levels of a car run from 0 to this.
    static constexpr int kMaxUpgradeLevel = game_rules::kMaxUpgradeLevel;
    /// The oldest age the age question offers.
    static constexpr int kMaxAge = 99;
    /// Fuel units the fuel record holds at most: the tank counts them as a float, whole up to here.
    static constexpr int kMaxFuel = 1 << 24;
    /// A best arena distance lies within this many units of the start (an arena is a few
    /// thousand long).
    static constexpr float kMaxArenaScore = 1e6f;

    /// One pack of levels.
    struct PackInfo {
        static constexpr const char* kXmlName = "PackInfo";
        /// Slots in `_level`, indexed by the level number (1 to 9 used).
        static constexpr int kLevelSlots = 11;

        /// One level of a pack.
        struct LevelInfo {
            static constexpr const char* kXmlName = "LevelInfo";
            bool isOpen = false;
            bool rewarded = false;
            bool lgChainDropped = false;
            /// The collected ticket boxes of the level, joined by "|".
            Text tickets = "";

            static void Fields(auto& r, auto& v) {
                v("isOpen", r.isOpen);
                v("rewarded", r.rewarded);
                v("lgChainDropped", r.lgChainDropped);
                v("tickets", r.tickets);
            }
            bool operator==(const LevelInfo&) const = default;
        };

        bool isOpen = false;
        bool packAnimed = false;
        std::vector<std::optional<LevelInfo>> _level = std::vector<std::optional<LevelInfo>>(kLevelSlots);

        /// Level `i`, made on first use and kept. A number outside `_level` is logged and gets a
        /// throw-away record (stored data with a short array is widened to the usual slots first).
        LevelInfo& Level(int i);
        /// The level of the levels record's `active_level`.
        LevelInfo& Level();

        static void Fields(auto& r, auto& v) {
            v("isOpen", r.isOpen);
            v("packAnimed", r.packAnimed);
            v("_level", r._level);
        }
        bool operator==(const PackInfo&) const = default;
    };

    /// What the player owns and the flags of the garage, missions, timers and windows.
    struct Shop {
        static constexpr const char* kXmlName = "Shop";
        /// Premium items per car.
        static constexpr std::size_t kPremiumItems = 5;
        /// Gadgets per car.
        static constexpr std::size_t kGadgets = 5;
        /// The player's cars (0 standard, 1 premium, 2 harvester).
        static constexpr std::size_t kCars = game_rules::kPlayerCars;

        /// One of the player's cars.
        struct CarInfo {
            static constexpr const char* kXmlName = "CarInfo";
            int id = 0;
            bool bought = false;
            int healthActLev = 0;
            int turboActLev = 0;
            int wheelsActLev = 0;
            int engineActLev = 0;
            int weaponActLev = 0;
            std::vector<bool> boughtGadgets = std::vector<bool>(kGadgets);
            std::vector<bool> premiumBougth = std::vector<bool>(kPremiumItems);
            std::vector<bool> premiumEquipped = std::vector<bool>(kPremiumItems);

            static void Fields(auto& r, auto& v) {
                v("id", r.id);
                v("bought", r.bought);
                v("healthActLev", r.healthActLev);
                v("turboActLev", r.turboActLev);
                v("wheelsActLev", r.wheelsActLev);
                v("engineActLev", r.engineActLev);
                v("weaponActLev", r.weaponActLev);
                v("boughtGadgets", r.boughtGadgets);
                v("premiumBougth", r.premiumBougth);
                v("premiumEquipped", r.premiumEquipped);
            }
            bool operator==(const CarInfo&) const = default;
        };

        /// Owned and equipped flags of one premium item.
        struct PremiumContentItem {
            static constexpr const char* kXmlName = "PremiumContentItem";
            bool isBought = false;
            bool isEquipped = false;

            static void Fields(auto& r, auto& v) {
                v("isBought", r.isBought);
                v("isEquipped", r.isEquipped);
            }
            bool operator==(const PremiumContentItem&) const = default;
        };

        /// The five premium items (no saved record holds one).
        struct PremiumContent {
            static constexpr const char* kXmlName = "PremiumContent";
            PremiumContentItem panzer;
            PremiumContentItem antigravs;
            PremiumContentItem superturbo;
            PremiumContentItem blaster;
            PremiumContentItem vazivuvizurr;

            static void Fields(auto& r, auto& v) {
                v("panzer", r.panzer);
                v("antigravs", r.antigravs);
                v("superturbo", r.superturbo);
                v("blaster", r.blaster);
                v("vazivuvizurr", r.vazivuvizurr);
            }
            bool operator==(const PremiumContent&) const = default;
        };

        DateTime SpecialMissionsOpenTime = DateTime::MinValue();
        MissionType ActiveMissionType = MissionType::None;
        bool MissionLevel = false;
        bool PreSplash = false;
        int MissionNumToAnd = -1;
        int MissionReward = -1;
        bool showAdMob = true;
        bool isFirst = true;
        bool driveOnVazivuvizur = true;
        bool NeedForDB = true;
        int NeedForDBInt = 0;
        bool NeedForFB = true;
        bool FBAfter3lvl = true;
        bool FBAfter8lvl = true;
        bool FBAfter12lvl = true;
        bool endlessLevel = false;
        Text timerForRuby;
        int ClicTimerForRuby = 0;
        Text timerForFuel;
        int ClicTimerForFuel = 0;
        Text timerForFortune = "0";
        bool forFB = true;
        bool ForRateUs = false;
        bool gameCenterCheckedCloudSave = false;
        int currency = 0;
        int tickets = 0;
        int turboBoost = 0;
        int healthBost = 0;
        bool turboBoostTutorial = true;
        bool healthBoostTutorial = true;
        int restoreBoost = 0;
        bool restoreShow = false;
        int activeCar = 0;
        bool premiumShop = false;
        bool BuyHarwester = false;
        bool EqipHarwester = false;
        bool premiumShopforFirst = true;
        bool foundProgress = true;
        int carForGarage = 0;
        int NowSelectCarNeedForMe = 0;
        bool needRateUs2 = true;
        bool BuyedDrill = false;
        bool fb_price_ned = false;
        int DailyLastLocNotifID = -1;
        DateTime Gadget1Time = DateTime::MinValue();
        DateTime Gadget2Time = DateTime::MinValue();
        DateTime Gadget3Time = DateTime::MinValue();
        DateTime Gadget4Time = DateTime::MinValue();
        DateTime Gadget5Time = DateTime::MinValue();
        std::vector<CarInfo> Cars = std::vector<CarInfo>(kCars);

        /// The car at `activeCar`. An index outside `Cars` is logged and car 0 is used; with no cars
        /// at all, a throw-away default car.
        CarInfo& Car();
        /// "mm:ss" left of the craft of gadget `index` (0 to 4) lasting `maxMins` minutes, "00:00"
        /// when it is over.
        std::string GetTimeToBuy(int maxMins, int index) const;
        /// Widens short car arrays (stored before the fifth premium item, or cut short) to their
        /// slots: three cars, five gadget and premium flags per car, new entries false or default
        /// cars. A line per widened array goes to `notes` when given. True when something was
        /// widened.
        bool UpdateProgress(std::vector<std::string>* notes = nullptr);

        static void Fields(auto& r, auto& v) {
            v("SpecialMissionsOpenTime", r.SpecialMissionsOpenTime);
            v("ActiveMissionType", r.ActiveMissionType);
            v("MissionLevel", r.MissionLevel);
            v("PreSplash", r.PreSplash);
            v("MissionNumToAnd", r.MissionNumToAnd);
            v("MissionReward", r.MissionReward);
            v("showAdMob", r.showAdMob);
            v("isFirst", r.isFirst);
            v("driveOnVazivuvizur", r.driveOnVazivuvizur);
            v("NeedForDB", r.NeedForDB);
            v("NeedForDBInt", r.NeedForDBInt);
            v("NeedForFB", r.NeedForFB);
            v("FBAfter3lvl", r.FBAfter3lvl);
            v("FBAfter8lvl", r.FBAfter8lvl);
            v("FBAfter12lvl", r.FBAfter12lvl);
            v("endlessLevel", r.endlessLevel);
            v("timerForRuby", r.timerForRuby);
            v("ClicTimerForRuby", r.ClicTimerForRuby);
            v("timerForFuel", r.timerForFuel);
            v("ClicTimerForFuel", r.ClicTimerForFuel);
            v("timerForFortune", r.timerForFortune);
            v("forFB", r.forFB);
            v("ForRateUs", r.ForRateUs);
            v("gameCenterCheckedCloudSave", r.gameCenterCheckedCloudSave);
            v("currency", r.currency);
            v("tickets", r.tickets);
            v("turboBoost", r.turboBoost);
            v("healthBost", r.healthBost);
            v("turboBoostTutorial", r.turboBoostTutorial);
            v("healthBoostTutorial", r.healthBoostTutorial);
            v("restoreBoost", r.restoreBoost);
            v("restoreShow", r.restoreShow);
            v("activeCar", r.activeCar);
            v("premiumShop", r.premiumShop);
            v("BuyHarwester", r.BuyHarwester);
            v("EqipHarwester", r.EqipHarwester);
            v("premiumShopforFirst", r.premiumShopforFirst);
            v("foundProgress", r.foundProgress);
            v("carForGarage", r.carForGarage);
            v("NowSelectCarNeedForMe", r.NowSelectCarNeedForMe);
            v("needRateUs2", r.needRateUs2);
            v("BuyedDrill", r.BuyedDrill);
            v("fb_price_ned", r.fb_price_ned);
            v("DailyLastLocNotifID", r.DailyLastLocNotifID);
            v("Gadget1Time", r.Gadget1Time);
            v("Gadget2Time", r.Gadget2Time);
            v("Gadget3Time", r.Gadget3Time);
            v("Gadget4Time", r.Gadget4Time);
            v("Gadget5Time", r.Gadget5Time);
            v("Cars", r.Cars);
        }
        bool operator==(const Shop&) const = default;
    };

    /// Progress through the packs and levels, arenas, the daily bonus and retention days.
    struct Levels {
        static constexpr const char* kXmlName = "Levels";
        /// Slots in `_pack`, indexed by the pack number (1 to 4 used).
        static constexpr int kPackSlots = 6;

        std::vector<Retention> retention;
        bool winArena1 = false;
        bool winArena2 = false;
        bool winArena3 = false;
        bool winArena4 = false;
        bool TakeVazivuvizurrArena = false;
        byte active_pack = 1;
        byte active_level = 1;
        byte Max_Active_Pack = 1;
        byte Max_Active_Level = 1;
        bool Win_36_Lvl = false;
        int dayEnded = 0;
        int DAILYBONUS = 0;
        DateTime TakeDate = DateTime::Now();
        byte arena_pack = 1;
        byte arena_level = 1;
        int total_starts = 0;
        bool forChek = true;
        int tickets = 0;
        float BestScoreArena1 = 0;
        float BestScoreArena2 = 0;
        float BestScoreArena3 = 0;
        float BestScoreArena4 = 0;
        bool ForTutorialFortune = false;
        std::vector<std::optional<PackInfo>> _pack = std::vector<std::optional<PackInfo>>(kPackSlots);

        /// Pack `p`, made on first use and kept. A number outside `_pack` is logged and gets a
        /// throw-away record (stored data with a short array is widened to the usual slots first).
        PackInfo& Pack(int p);
        /// The pack of `active_pack`.
        PackInfo& Pack();
        /// Once per calendar day: adds today to `retention` and reports the retention day and the
        /// number of days recorded (RetentionReport).
        void SendRetention();

        static void Fields(auto& r, auto& v) {
            v("retention", r.retention);
            v("winArena1", r.winArena1);
            v("winArena2", r.winArena2);
            v("winArena3", r.winArena3);
            v("winArena4", r.winArena4);
            v("TakeVazivuvizurrArena", r.TakeVazivuvizurrArena);
            v("active_pack", r.active_pack);
            v("active_level", r.active_level);
            v("Max_Active_Pack", r.Max_Active_Pack);
            v("Max_Active_Level", r.Max_Active_Level);
            v("Win_36_Lvl", r.Win_36_Lvl);
            v("dayEnded", r.dayEnded);
            v("DAILYBONUS", r.DAILYBONUS);
            v("TakeDate", r.TakeDate);
            v("arena_pack", r.arena_pack);
            v("arena_level", r.arena_level);
            v("total_starts", r.total_starts);
            v("forChek", r.forChek);
            v("tickets", r.tickets);
            v("BestScoreArena1", r.BestScoreArena1);
            v("BestScoreArena2", r.BestScoreArena2);
            v("BestScoreArena3", r.BestScoreArena3);
            v("BestScoreArena4", r.BestScoreArena4);
            v("ForTutorialFortune", r.ForTutorialFortune);
            v("_pack", r._pack);
        }
        bool operator==(const Levels&) const = default;
    };

    /// Social-sharing flags.
    struct Review {
        static constexpr const char* kXmlName = "Review";
        bool isWatchingFacebook = false;
        bool isWatchingTwitter = false;
        bool isShareReplay = false;

        static void Fields(auto& r, auto& v) {
            v("isWatchingFacebook", r.isWatchingFacebook);
            v("isWatchingTwitter", r.isWatchingTwitter);
            v("isShareReplay", r.isShareReplay);
        }
        bool operator==(const Review&) const = default;
    };

    /// The player's settings and answered questions.
    struct Settings {
        static constexpr const char* kXmlName = "Settings";

        /// A friend's score (no fields).
        struct FB_Score {
            static constexpr const char* kXmlName = "FB_Score";
            static void Fields(auto& /*r*/, auto& /*v*/) {}
            bool operator==(const FB_Score&) const = default;
        };

        bool showAge = false;
        int yourAge = 0;
        bool SubsInstagram = false;
        bool SubsYouTube = false;
        bool SubsFaceBook = false;
        bool isMusic = true;
        bool isSound = true;
        bool isLeftHanded = false;
        bool isGhost = true;
        std::vector<FB_Score> AllFriendsinFB;
        bool showComics = true;
        bool showGDPRads = false;
        Text GDPRads = "1";
        Text version = "1";
        bool showFirstCrossPromo = true;

        static void Fields(auto& r, auto& v) {
            v("showAge", r.showAge);
            v("yourAge", r.yourAge);
            v("SubsInstagram", r.SubsInstagram);
            v("SubsYouTube", r.SubsYouTube);
            v("SubsFaceBook", r.SubsFaceBook);
            v("isMusic", r.isMusic);
            v("isSound", r.isSound);
            v("isLeftHanded", r.isLeftHanded);
            v("isGhost", r.isGhost);
            v("AllFriendsinFB", r.AllFriendsinFB);
            v("showComics", r.showComics);
            v("showGDPRads", r.showGDPRads);
            v("GDPRads", r.GDPRads);
            v("version", r.version);
            v("showFirstCrossPromo", r.showFirstCrossPromo);
        }
        bool operator==(const Settings&) const = default;
    };

    /// Fuel.
    struct GameEnergy {
        static constexpr const char* kXmlName = "GameEnergy";
        int energy = 0;
        /// Moment of the last refill, "dd.MM HH:mm:ss".
        Text lastAddedDate = "";
        bool isInfinite = true;

        static void Fields(auto& r, auto& v) {
            v("energy", r.energy);
            v("lastAddedDate", r.lastAddedDate);
            v("isInfinite", r.isInfinite);
        }
        bool operator==(const GameEnergy&) const = default;
    };

    /// A scheduled local notification: what it is for and the platform's id of it.
    struct Notification {
        static constexpr const char* kXmlName = "Notification";
        Text name = "";
        int id = 0;

        static void Fields(auto& r, auto& v) {
            v("name", r.name);
            v("id", r.id);
        }
        bool operator==(const Notification&) const = default;
    };

    /// The scheduled local notifications. The operations change the record only in memory.
    struct Notifications {
        static constexpr const char* kXmlName = "Notifications";
        std::vector<Notification> notifications;

        /// Appends an entry (duplicates allowed).
        void Add(int id, std::string name);
        /// Removes every entry with that id.
        void Remove(int id);
        /// Removes every entry with that name.
        void Remove(std::string_view name);
        /// The id of the first entry with that name, or -1.
        int GetNotificationId(std::string_view name) const;

        static void Fields(auto& r, auto& v) { v("notifications", r.notifications); }
        bool operator==(const Notifications&) const = default;
    };

    /// Counters of the achievements.
    struct Achievements {
        static constexpr const char* kXmlName = "Achievements";
        /// One boss per pack.
        static constexpr std::size_t kBosses = 4;
        int obstaclesDestroyed = 0;
        std::vector<int> bossesDestroyed = std::vector<int>(kBosses);
        int enemiesDestroyed = 0;
        int earnedRubies = 0;
        int usedBoosters = 0;
        int flipsDone = 0;
        int fuelSpend = 0;
        int levelStarts = 0;
        int rubiesHighscore = 0;
        /// The "yyyy.MM.dd" days on which the total was asked for.
        std::vector<Text> daysInGame;

        /// Adds today to `daysInGame` unless it is there; the number of days.
        int getTotalDaysInGame();
        /// Ticket boxes collected over packs 1 to 4, levels 1 to 9.
        int collectedBoxes() const;
        /// Upgrade levels plus gadgets bought of the first car (held at INT_MAX).
        int purchasedUpgrades() const;

        static void Fields(auto& r, auto& v) {
            v("obstaclesDestroyed", r.obstaclesDestroyed);
            v("bossesDestroyed", r.bossesDestroyed);
            v("enemiesDestroyed", r.enemiesDestroyed);
            v("earnedRubies", r.earnedRubies);
            v("usedBoosters", r.usedBoosters);
            v("flipsDone", r.flipsDone);
            v("fuelSpend", r.fuelSpend);
            v("levelStarts", r.levelStarts);
            v("rubiesHighscore", r.rubiesHighscore);
            v("daysInGame", r.daysInGame);
        }
        bool operator==(const Achievements&) const = default;
    };

    /// Progress values of the achievements.
    struct AchievementsProgress {
        static constexpr const char* kXmlName = "AchievementsProgress";
        int destroyerValue = 0;
        int mechanicValue = 0;
        int angelValue = 0;
        int acrobatValue = 0;
        int tycoonValue = 0;
        int driverValue = 0;

        static void Fields(auto& r, auto& v) {
            v("destroyerValue", r.destroyerValue);
            v("mechanicValue", r.mechanicValue);
            v("angelValue", r.angelValue);
            v("acrobatValue", r.acrobatValue);
            v("tycoonValue", r.tycoonValue);
            v("driverValue", r.driverValue);
        }
        bool operator==(const AchievementsProgress&) const = default;
    };

    // Accessors: the live records. Reading the shop first widens old premium arrays (and then
    // writes all ten records at once).
    static Shop& shop();
    static Levels& levels() { return instance().p_levels; }
    static PackInfo& packInfo() { return instance().p_Info; }
    static Review& review() { return instance().p_review; }
    static Settings& settings() { return instance().p_settings; }
    static GameEnergy& gameEnergy() { return instance().p_energy; }
    static Notifications& notifications() { return instance().p_notifications; }
    static Notification& notification() { return instance().p_notification; }
    static Achievements& achievements() { return instance().p_achievements; }
    static AchievementsProgress& achievementsProgress() { return instance().p_achievementProgress; }

    // Setters: replace the record and write it at once.
    static void shop(Shop value) { Set(&Progress::p_shop, std::move(value), "p_shop"); }
    static void levels(Levels value) { Set(&Progress::p_levels, std::move(value), "p_levels"); }
    static void packInfo(PackInfo value) { Set(&Progress::p_Info, std::move(value), "p_Info"); }
    static void review(Review value) { Set(&Progress::p_review, std::move(value), "p_review"); }
    static void settings(Settings value) { Set(&Progress::p_settings, std::move(value), "p_settings"); }
    static void gameEnergy(GameEnergy value) { Set(&Progress::p_energy, std::move(value), "p_energy"); }
    static void notifications(Notifications value) {
        Set(&Progress::p_notifications, std::move(value), "p_notifications");
    }
    static void notification(Notification value) {
        Set(&Progress::p_notification, std::move(value), "p_notification");
    }

    using ProgressBase::Save;
    /// Writes the record of that kind at once.
    static void Save(SaveType kind);
    /// Deletes every key of the preferences store, flushes it and puts default records in the ten
    /// fields (they reach the store at the next save moment).
    static void Reset();

    /// Opens the level after the active one (after level 9, the next pack and its level 1).
    static void OpenNextLevel();
    /// Moves the active position past the level just finished, raising the furthest position.
    static void SetNextLevel();
    /// Sets the levels record's active level.
    static void SetActiveLevel(byte level);

    /// Key and XML text of each of the ten records as they are stored, in declaration order.
    static std::vector<std::pair<std::string, std::string>> RecordTexts();

    // Put a record that comes from outside (the store, a setter, the cloud copy) in order before
    // anything uses it: fixed-slot arrays stored short are widened to their slots; what the player
    // owns or reached is brought to the nearest end of its range (upgrade levels into 0 to
    // kMaxUpgradeLevel, negative counts to 0, the furthest position into the last level); every
    // other number the game reads (car and item indexes, positions, mission values, the age, best
    // arena distances, which must be finite) and every timer text that holds no moment takes its
    // default when it lies outside the range the game uses. Each change adds a line to `notes`;
    // true when a stored value was replaced (widening alone replaces none).
    static bool Repair(Shop& shop, std::vector<std::string>& notes);
    static bool Repair(Levels& levels, std::vector<std::string>& notes);
    static bool Repair(PackInfo& pack, std::vector<std::string>& notes);
    static bool Repair(Settings& settings, std::vector<std::string>& notes);
    static bool Repair(GameEnergy& energy, std::vector<std::string>& notes);
    static bool Repair(Achievements& achievements, std::vector<std::string>& notes);
    /// Records without fixed slots or ranges need nothing.
    template <class R>
    static bool Repair(R& /*record*/, std::vector<std::string>& /*notes*/) {
        return false;
    }

private:
    friend class Varnolt::Progress::ProgressBase<Progress>;

    template <class R>
    static void Set(R Progress::*field, R value, const char* name) {
        std::vector<std::string> notes;
        Repair(value, notes);
        Varnolt::Progress::detail::LogNotes(Key<R>(name), notes);
        Progress& holder = instance();
        holder.*field = std::move(value);
        holder.SaveField(name);
    }

    static void StoredFields(auto& self, auto&& v) {
        v("p_shop", self.p_shop);
        v("p_levels", self.p_levels);
        v("p_Info", self.p_Info);
        v("p_review", self.p_review);
        v("p_settings", self.p_settings);
        v("p_energy", self.p_energy);
        v("p_notifications", self.p_notifications);
        v("p_notification", self.p_notification);
        v("p_achievements", self.p_achievements);
        v("p_achievementProgress", self.p_achievementProgress);
    }

    Shop p_shop;
    Levels p_levels;
    PackInfo p_Info;
    Review p_review;
    Settings p_settings;
    GameEnergy p_energy;
    Notifications p_notifications;
    Notification p_notification;
    Achievements p_achievements;
    AchievementsProgress p_achievementProgress;
};
