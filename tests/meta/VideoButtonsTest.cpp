// The reward-video buttons: the rubies by the highest open pack, the fuel pack, the cooldown after
// every third claim with its countdown caption, and the timer texts in their one invariant form.

#include <string>
#include <utility>

#include "MetaFixture.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/Xml.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/VideoButtonsRubyAndFuelInLevels.hpp"
#include "meta/VideoRewards.hpp"
#include "meta/dev/LabelCheck.hpp"

namespace meta::test {
namespace {

// 2026-05-01 08:00:00 UTC: a day whose month-first and day-first readings differ.
constexpr std::int64_t kMayDay = 1777622400LL * 1000000;

// Runs the reward buttons of a development scene on a manual clock, so a cooldown passes by
// setting the time instead of waiting. A tap pays the reward, raises that kind's claim count and
// saves; the third claim stamps the time and hides the button until the cooldown is over. Tests
// that need a running cooldown write a count of 3 and a timer text into the progress before Open,
// because the scene takes its state from there. Stored() bypasses the live progress and so shows
// what was really saved.
class VideoButtonsTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        RegisterMetaDevScenes(eng_.Scenes());
        Clock().SetUtcMicros(kMayDay);
    }
    void Open() { Load("VideoButtonsTest"); }
    engine::Button& Button(const std::string& name) { return *Object(name)->GetComponent<engine::Button>(); }
    /// The caption under a button (it stays when the button is hidden).
    std::string Caption(const std::string& button) {
        return Object("reward_" + button)->GetComponentInChildren<engine::Text>(true)->GetText();
    }
    /// The shop record as it lies in the store.
    static Progress::Shop Stored() {
        // An absent or unreadable record comes back as a default Shop, so a match with a changed
        // balance shows that a save took place.
        const auto shop = xmlClassTemplate::XML::Deserialize<Progress::Shop>(
            engine::PlayerPrefs::GetString("Progress+Shop+p_shop"));
        return shop.value_or(Progress::Shop{});
    }
};

// The highest open pack alone sets the reward; amounts are not added up. Packs 2 and 3 together
// give 300, the same as pack 3 with pack 2 closed.
TEST_F(VideoButtonsTest, RubiesByTheHighestOpenPack) {
    const struct {
        int openPacks[3];  // the first level of packs 2, 3, 4 open?
        int rubies;
    } cases[] = {{{0, 0, 0}, 100}, {{1, 0, 0}, 250}, {{0, 1, 0}, 300},
                 {{1, 1, 0}, 300}, {{1, 1, 1}, 350}, {{0, 0, 1}, 350}};
    for (const auto& c : cases) {
        // Writes all three packs in every case, closed ones too, so that a pack opened by an
        // earlier case does not raise the reward of a later one.
        for (int pack = 2; pack <= 4; ++pack)
            Progress::levels().Pack(pack).Level(1).isOpen = c.openPacks[pack - 2] != 0;
        EXPECT_EQ(VideoRewards::FreeRubies(), c.rubies);
    }
}

TEST_F(VideoButtonsTest, ThreeClaimsThenACooldownWithItsCaptionThenFreeAgain) {
    Open();
    ASSERT_TRUE(Shown("btnRuby") && Shown("btnFuel"));
    const int start = Progress::shop().currency;
    const int cooldown = VideoRewards::CooldownSeconds(VideoRewards::Kind::Ruby);
    ASSERT_GT(cooldown, 60);
    for (int claim = 1; claim <= 3; ++claim) {
        Tap("btnRuby");
        EXPECT_EQ(Progress::shop().currency, start + 100 * claim);
        EXPECT_EQ(Stored().currency, start + 100 * claim) << "saved at once";
        EXPECT_EQ(Stored().ClicTimerForRuby, claim);
    }
    EXPECT_EQ(Progress::shop().timerForRuby, "5/1/2026 8:00:00 AM") << "local time, month first";
    EXPECT_FALSE(Shown("btnRuby")) << "hidden while it cools down";
    EXPECT_TRUE(Shown("reward_btnRuby/tab")) << "its caption stays";
    // The tap's frames took a moment: the caption counts whole seconds down from the cooldown.
    EXPECT_EQ(Caption("btnRuby"), VideoRewards::Countdown(cooldown - 1));
    // Aims at the place where the button was, since the button itself is hidden.
    Tap(CentreOf("btnRuby"));
    EXPECT_EQ(Progress::shop().currency, start + 300) << "no claim while it cools down";
    // The clock is set to 61 s after the start and the frame that follows moves it slightly on.
    // Only whole seconds are shown, so the part of a second already begun makes the caption
    // cooldown - 62.
    Clock().SetUtcMicros(kMayDay + 61LL * 1000000);
    Step();
    EXPECT_EQ(Caption("btnRuby"), VideoRewards::Countdown(cooldown - 62));
    EXPECT_TRUE(Button("btnFuel").IsInteractable()) << "each kind has its own count";
    // One second past the end of the cooldown. The button returns and the stored count is back at
    // 0, so the claim below is the first of a new series of three.
    Clock().SetUtcMicros(kMayDay + (cooldown + 1LL) * 1000000);
    Step();
    EXPECT_TRUE(Shown("btnRuby")) << "shown again when free";
    EXPECT_TRUE(Button("btnRuby").IsInteractable());
    EXPECT_EQ(Caption("btnRuby"), "FREE");
    EXPECT_EQ(Stored().ClicTimerForRuby, 0);
    Tap("btnRuby");
    EXPECT_EQ(Progress::shop().currency, start + 400);
}

// Negative time is held at zero. The hour appears from 3600 on and is not padded: 14399 is 3 *
// 3600 + 59 * 60 + 59, hence "3:59:59".
TEST(VideoRewardsCountdown, ShowsHoursFromAnHourOn) {
    const std::pair<int, const char*> cases[] = {{-5, "00:00"},   {0, "00:00"},      {61, "01:01"},
                                                 {3599, "59:59"}, {3600, "1:00:00"}, {14399, "3:59:59"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(VideoRewards::Countdown(seconds), text) << seconds;
}

TEST_F(VideoButtonsTest, TheFuelPackGoesAboveAFullTank) {
    Open();
    GameEnergyLogic::Init();
    const int full = GameEnergyLogic::GetEnergy();
    // The test means something only from a full tank: the pack must then add its whole amount
    // instead of being cut off at the maximum.
    ASSERT_TRUE(GameEnergyLogic::isEnergyFull());
    Tap("btnFuel");
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), full + GameEnergyLogic::Values()[1]);
    EXPECT_EQ(Progress::shop().ClicTimerForFuel, 1);
    EXPECT_EQ(Progress::gameEnergy().energy, full + GameEnergyLogic::Values()[1]) << "the fuel record";
}

// Both kinds stand at three claims and differ only in their text. The unreadable one frees its
// button and clears the count, while the one stamped now keeps its button hidden.
TEST_F(VideoButtonsTest, ATimerTextThatDoesNotReadMeansNoCooldown) {
    Progress::shop().ClicTimerForRuby = 3;
    Progress::shop().timerForRuby = "99/99/9999 9:99:99 PM";
    Progress::shop().ClicTimerForFuel = 3;
    Progress::shop().timerForFuel = VideoRewards::TimerText(DateTime::Now());
    Open();
    EXPECT_TRUE(Shown("btnRuby"));
    EXPECT_EQ(Progress::shop().ClicTimerForRuby, 0);
    EXPECT_FALSE(Shown("btnFuel")) << "a readable one still counts";
}

TEST_F(VideoButtonsTest, TheButtonsFitTheirCaptionsInEveryLanguage) {
    for (const char* code : {"en-US", "de-DE", "fr-FR", "es-ES"}) {
        Package().ChangeLanguage(code);
        Progress::shop().ClicTimerForRuby = 3;
        // Puts the rubies into cooldown while the fuel stays free, so each language is measured
        // with a countdown and a free caption side by side.
        Progress::shop().timerForRuby = VideoRewards::TimerText(DateTime::Now());
        Open();
        EXPECT_EQ(LabelCheck::CheckAll(), 0) << code;
        Progress::shop().ClicTimerForRuby = 0;
    }
}

}  // namespace
}  // namespace meta::test
