// The gallery's rules as tables: the strip's position, the ticket boxes of a level, the mission
// draw, its reroll and cooldown, and the daily ladder's clock.

#include <gtest/gtest.h>

#include <vector>

#include "core/Utilities.hpp"
#include "meta/GalleryRules.hpp"

namespace {

using namespace gallery_rules;
using Type = Progress::MissionType;

TEST(GalleryRulesTest, TheStripStandsAtItsEndsTheArenasOrCentresTheCell) {
    struct Case {
        int pack;
        int level;
        float expected;
    };
    // The cell's place on the strip is the same in all rows with one, so the results differ only
    // by pack and level.
    constexpr float kCell = 1900.0f;
    const float centred = kFirstScreenX - (kCell - kCentreOffset);
    // The rows stand on both sides of each border: 1-5 is the last level at the left end and 1-6
    // the first one centred, 4-4 the last one centred and 4-5 the first at the right end. Level 10
    // has a fixed place for each pack from 1 to 4. Pack 5 has none and gives back 77, the strip's
    // current position.
    for (const Case c :
         {Case{1, 5, kFirstScreenX}, Case{1, 6, centred}, Case{4, 4, centred}, Case{4, 5, kLastScreenX},
          Case{4, 9, kLastScreenX}, Case{1, 10, 3220.0f}, Case{2, 10, 1760.0f}, Case{3, 10, 900.0f},
          Case{4, 10, -280.0f}, Case{5, 10, 77.0f}}) {
        SCOPED_TRACE(testing::Message() << c.pack << "-" << c.level);
        EXPECT_EQ(StripX(c.pack, c.level, kCell, 77.0f), c.expected);
    }
    // A middle level without a cell leaves the strip where it is.
    EXPECT_EQ(StripX(2, 3, std::nullopt, 77.0f), 77.0f);
    // The border is kept as a global level number. This ties it to 4-4, the level the table relies
    // on.
    EXPECT_EQ(Utilities::LevelNumberGlobal(4, 4), kLastCentredLevel);
}

TEST(GalleryRulesTest, TicketBoxesAreThePartsOfTheText) {
    EXPECT_EQ(CollectedBoxes(""), 0);
    EXPECT_EQ(CollectedBoxes("3"), 1);
    EXPECT_EQ(CollectedBoxes("3|7"), 2);
    EXPECT_EQ(CollectedBoxes("3|7|9"), 3);
    EXPECT_EQ(CollectedBoxes("3|7|9|11"), 4);
}

TEST(GalleryRulesTest, TheDrawsBoundariesGiveTheFiveKinds) {
    struct Case {
        int r;
        Type kind;
    };
    // R runs from 0 to 99 in five bands of twenty, and each band is tried at its first and last
    // value: 19 is still Kills, 20 already FlipFront.
    for (const Case c :
         {Case{0, Type::Kills}, Case{19, Type::Kills}, Case{20, Type::FlipFront}, Case{39, Type::FlipFront},
          Case{40, Type::FlipBack}, Case{59, Type::FlipBack}, Case{60, Type::Distance},
          Case{79, Type::Distance}, Case{80, Type::Rubis}, Case{99, Type::Rubis}}) {
        EXPECT_EQ(MissionKindFor(c.r), c.kind) << "R " << c.r;
    }
}

TEST(GalleryRulesTest, ARerollDrawsUntilTheKindChangesAtMostTenTimes) {
    struct Case {
        Type kept;
        std::vector<int> draws;
        Type result;
        int used;
    };
    // The third row draws Kills each time and gives up after ten, though two draws are left. In
    // the fourth the tenth draw still counts. In the fifth the change would come with the
    // eleventh, which is not taken.
    const std::vector<Case> cases = {
        {Type::Kills, {50}, Type::FlipBack, 1},
        {Type::Kills, {3, 10, 19, 85}, Type::Rubis, 4},
        {Type::Kills, std::vector<int>(12, 7), Type::Kills, 10},
        {Type::Rubis, {80, 81, 82, 83, 84, 85, 86, 87, 88, 60}, Type::Distance, 10},
        {Type::Rubis, {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 60}, Type::Rubis, 10},
    };
    for (const Case& c : cases) {
        std::size_t next = 0;
        // The list is read without a bounds check, so a row needs either a draw that changes the
        // kind or at least ten entries.
        const Type drawn = Reroll(c.kept, [&] { return c.draws[next++]; });
        EXPECT_EQ(drawn, c.result) << "case " << &c - cases.data();
        EXPECT_EQ(static_cast<int>(next), c.used) << "case " << &c - cases.data();
    }
}

TEST(GalleryRulesTest, TheCooldownCountsWholeSecondsOfTheUtcClock) {
    const DateTime start = *DateTime::FromParts(2026, 3, 1, 8, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(CooldownLeft(30, start, start.AddSeconds(29 * 60 + 55)), 5);
    // 1794.9 s have passed and count as 1794, so 1800 - 1794 leaves 6.
    EXPECT_EQ(CooldownLeft(30, start, start.AddSeconds(29 * 60 + 54.9)), 6) << "truncated toward zero";
    EXPECT_EQ(CooldownLeft(30, start, start.AddSeconds(30 * 60)), 0);
    // Time before the start is added and not clamped: 1800 + 10 = 1810, more than a whole
    // cooldown.
    EXPECT_EQ(CooldownLeft(30, start, start.AddSeconds(-10)), 1810) << "a clock put back";
    EXPECT_LT(CooldownLeft(120, DateTime::MinValue(), start), 0) << "the minimum date is long ago";
    EXPECT_EQ(CountdownText(125), "2:05");
    EXPECT_EQ(CountdownText(5), "0:05");
    EXPECT_EQ(CountdownText(600), "10:00");
    EXPECT_EQ(CountdownText(7199), "119:59") << "minutes are not split into hours";
}

TEST(GalleryRulesTest, TheDailyLadderOffersADayAfter86400SecondsAndBreaksAfter172799) {
    struct Case {
        int dayEnded;
        double elapsed;
        bool offered;
        int streak;
        int day;
    };
    // A streak of 2 holds up to 172799 s and falls to 0 at 172800, which offers day 1 again. The
    // day is the streak plus one but stops at 6, so a streak of 9 stays 9 and still gets day 6. A
    // negative time withholds the offer from a running streak, but not from a streak of 0.
    for (const Case c : {Case{2, 86399, false, 2, 3}, Case{2, 86400, true, 2, 3}, Case{2, 172799, true, 2, 3},
                         Case{2, 172800, true, 0, 1}, Case{2, -3600, false, 2, 3}, Case{0, 10, true, 0, 1},
                         Case{0, -3600, true, 0, 1}, Case{4, 90000, true, 4, 5}, Case{5, 90000, true, 5, 6},
                         Case{9, 90000, true, 9, 6}}) {
        SCOPED_TRACE(testing::Message() << "streak " << c.dayEnded << " after " << c.elapsed << " s");
        const DailyOffer offer = DailyLadder(c.dayEnded, c.elapsed);
        EXPECT_EQ(offer.offered, c.offered);
        EXPECT_EQ(offer.dayEnded, c.streak);
        EXPECT_EQ(offer.day, c.day);
    }
}

}  // namespace
