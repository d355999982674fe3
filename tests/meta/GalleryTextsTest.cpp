// The gallery's and the daily bonus's texts in every shipped language: every fixed label fits its
// widget, and so does every text the gallery writes later (a mission's goal, the arena's prize,
// the cost of a race) with the widest numbers it can get.

#include <optional>
#include <string>
#include <vector>

#include "core/Texts.hpp"
#include "engine/Localization.hpp"
#include "meta/DailyView.hpp"
#include "meta/GalleryFixture.hpp"
#include "meta/dev/LabelCheck.hpp"
#include "services/ServiceFakes.hpp"

namespace gallery::test {
namespace {

class GalleryTextsTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        engine::LanguageManager::Reset();
        engine::LanguageManager::SetDeviceLocales(std::vector<std::string>{});
    }
    void TearDown() override {
        engine::LanguageManager::Reset();
        engine::LanguageManager::SetDeviceLocales(std::nullopt);
        GalleryTest::TearDown();
    }
    /// The labels that do not fit, with the log lines that name them ("" when all fit).
    static std::string Misfits(const services::test::LogLines& log) {
        if (LabelCheck::CheckAll(true) == 0) return "";
        std::string lines;
        for (const std::string& l : log.Lines()) lines += l + "\n";
        return lines;
    }
    /// `key`'s text with its "*"s replaced by `values` in turn.
    static std::string Filled(const char* key, const std::vector<std::string>& values) {
        std::string text = Texts::Get(key);
        for (const std::string& v : values) {
            const auto star = text.find('*');
            if (star == std::string::npos) break;
            text.replace(star, 1, v);
        }
        return text;
    }
};

TEST_F(GalleryTextsTest, EveryLabelFitsInEveryLanguage) {
    // The first visit's hand tutorial is measured too.
    engine::PlayerPrefs::SetInt(LevelGalleryTutorial::kPreference, 0);
    struct Written {
        const char* label;
        const char* key;
        std::vector<std::string> values;
    };
    const Written written[] = {
        {"MissionBriffingText", "Kill * enemies", {"980"}},
        {"MissionBriffingText", "Reach * meters", {"9800"}},
        {"MissionBriffingText", "Perform * frontflips", {"980"}},
        {"MissionBriffingText", "Perform * backflips", {"980"}},
        {"MissionBriffingText", "Collect * rubies", {"980"}},
        {"ForLocal", "REACH * M. TO GET VAZIVUVIZURR PART */4", {"9800", "4"}},
        {"arenanamer1", "PART */4", {"4"}},
        {"arenanamer1", "ARENA *", {"4"}},
        {"textRaceCosts", "A RACE COSTS * FUEL", {"10"}},
    };
    for (const char* code : {"en-US", "de-DE", "fr-FR", "es-ES"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(engine::LanguageManager::Instance().ChangeLanguage(code));
        Open();
        {
            const services::test::LogLines log;
            EXPECT_EQ(Misfits(log), "") << "the gallery";
        }
        for (const Written& w : written) {
            engine::SceneObject* o = Object(w.label);
            ASSERT_NE(o, nullptr) << w.label;
            engine::Text& label = *o->GetComponent<engine::Text>();
            label.SetText(Filled(w.key, w.values));
            EXPECT_EQ(LabelCheck::Problem(label), "") << w.label << ": " << label.GetText();
        }
        eng_.Scenes().Load(DailyView::kScene);
        Step(2);
        const services::test::LogLines log;
        EXPECT_EQ(Misfits(log), "") << "the daily bonus";
    }
}

}  // namespace
}  // namespace gallery::test
