// The localisation package: the language list and its fallback, tables loaded only for listed
// codes, and missing keys shown in English (or as themselves) and logged once.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TestEngine.hpp"
#include "engine/Engine.hpp"
#include "engine/Localization.hpp"
#include "engine/Log.hpp"

namespace {

using engine::LanguageManager;

// Runs the language package over XML files written to a temporary asset folder and judges it by
// its answers and its log lines. Tests with their own files write them first, call Start to build
// an engine over the folder, then switch languages and look up keys. The manager is reached
// through static calls and outlives each engine, so it is reset before and after every test. The
// shipped tables are tested without Start, on the default asset folder.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        LanguageManager::Reset();
        engine::Debug::SetEcho(false);
        logId_ = engine::Debug::OnLog().Add(
            [this](const std::string& line, engine::LogType) { log_.push_back(line); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be gone before the fixture is.
        engine::Debug::OnLog().Remove(logId_);
        engine::Debug::SetEcho(true);
        // The engine goes before the reset, so it never runs over a cleared manager.
        eng_.reset();
        LanguageManager::Reset();
    }

    void Write(const std::string& path, const std::string& text) {
        // An output stream does not create folders, so the parents are made first. Writing to the
        // same path again replaces the text.
        std::filesystem::create_directories((assets_.Path() / path).parent_path());
        std::ofstream(assets_.Path() / path) << text;
    }
    /// The engine over the written asset folder.
    LanguageManager& Start() {
        engine::EngineOptions o;
        o.assetsDir = assets_.Path();
        o.dataDir = data_.Path();
        eng_ = std::make_unique<engine::Engine>(std::move(o));
        return LanguageManager::Instance();
    }
    // Counts lines that contain the text, not occurrences within a line, so a result of 1 shows
    // that a message was logged exactly once.
    int Logged(const std::string& part) const {
        int n = 0;
        for (const std::string& l : log_) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    static constexpr const char* kTwo =
        "<Languages><Language code='en-US' english='English' native='English'/>"
        "<Language code='de-DE' english='German' native='Deutsch'/></Languages>";

    // Both folders are declared before eng_, so they outlive the engine when members are destroyed
    // in reverse order.
    engine::test::TempDir assets_;
    engine::test::TempDir data_;
    std::unique_ptr<engine::Engine> eng_;
    std::vector<std::string> log_;
    engine::HandlerId logId_{};
};

TEST_F(LocalizationTest, AListThatDoesNotServeLeavesEnglishAlone) {
    struct Case {
        const char* name;
        // No value means that no file is written at all, which differs from a file with an empty
        // list.
        std::optional<std::string> list;
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"broken", "<Languages><Language code='de-DE'"},
        {"empty", "<Languages/>"},
        {"only codes that are no codes",
         "<Languages><Language code='../../etc/passwd' english='X'/>"
         "<Language code='' english='Y'/></Languages>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh start: the engine, the manager's state, the log and the list
        // file of the case before would all carry over.
        eng_.reset();
        LanguageManager::Reset();
        log_.clear();
        // On the first pass there is no such file, which remove reports as false and not as an
        // error.
        std::filesystem::remove(assets_.Path() / "Localization/Languages.xml");
        if (c.list) Write("Localization/Languages.xml", *c.list);
        Write("Localization/en-US.xml", "<Texts><Text key='PAUSED'>PAUSED</Text></Texts>");
        LanguageManager& package = Start();
        // Stops the test here on a wrong size, since the next line reads element 0.
        ASSERT_EQ(package.GetSupportedLanguages().size(), 1u);
        EXPECT_EQ(package.GetSupportedLanguages()[0].languageCode, "en-US");
        EXPECT_EQ(package.CurrentlyLoadedCulture(), "en-US");
        EXPECT_EQ(package.GetTextValue("PAUSED"), "PAUSED");
        EXPECT_EQ(Logged("the game goes on in English"), 1);
    }
}

TEST_F(LocalizationTest, OnlyListedCodesAreLoaded) {
    Write("Localization/Languages.xml", kTwo);
    Write("Localization/en-US.xml", "<Texts><Text key='PAUSED'>PAUSED</Text></Texts>");
    Write("Localization/de-DE.xml", "<Texts><Text key='PAUSED'>PAUSE</Text></Texts>");
    // A table beside them that no list names must stay unread.
    Write("Localization/fr-FR.xml", "<Texts><Text key='PAUSED'>PAUSE FR</Text></Texts>");
    LanguageManager& package = Start();
    // The first code has a table but no entry in the list. The next two spell paths towards listed
    // tables, yet the code is compared with the list as a whole and matches nothing.
    for (const char* code : {"fr-FR", "../Localization/de-DE", "de-DE/../en-US", ""}) {
        EXPECT_FALSE(package.ChangeLanguage(code)) << code;
    }
    EXPECT_EQ(package.CurrentlyLoadedCulture(), "en-US") << "an unknown code changes nothing";
    // Matching ignores case, and the culture is then reported as the list writes it.
    EXPECT_TRUE(package.ChangeLanguage("DE-de"));
    EXPECT_EQ(package.CurrentlyLoadedCulture(), "de-DE") << "the list's own spelling";
    EXPECT_EQ(package.GetTextValue("PAUSED"), "PAUSE");
}

TEST_F(LocalizationTest, AMissingKeyShowsEnglishOrItselfAndIsLoggedOncePerLanguage) {
    Write("Localization/Languages.xml", kTwo);
    Write("Localization/en-US.xml",
          "<Texts><Text key='PAUSED'>PAUSED</Text><Text key='ONLY EN'>English only</Text></Texts>");
    // The table repeats PAUSED with another text and leaves out ONLY EN, so it covers both the
    // duplicate and the fallback.
    Write("Localization/de-DE.xml",
          "<Texts><Text key='PAUSED'>PAUSE</Text><Text key='PAUSED'>twice</Text></Texts>");
    LanguageManager& package = Start();
    ASSERT_TRUE(package.ChangeLanguage("de-DE"));
    EXPECT_EQ(package.GetTextValue("PAUSED"), "PAUSE") << "a key given twice keeps its first text";
    EXPECT_EQ(Logged("the key \"PAUSED\" is given twice"), 1);
    EXPECT_EQ(package.GetTextValue("ONLY EN"), "English only");
    // The second lookup is there for the log count below, which must stay at 1.
    EXPECT_EQ(package.GetTextValue("ONLY EN"), "English only");
    EXPECT_EQ(package.GetTextValue("NOWHERE"), "NOWHERE");
    EXPECT_EQ(Logged("Localization data isn't contains keys: ONLY EN"), 1);
    EXPECT_EQ(Logged("Localization data isn't contains keys: NOWHERE"), 1);
    // Changing the language lets a missing key be logged again: NOWHERE counts once under German
    // and once under English, which makes 2.
    ASSERT_TRUE(package.ChangeLanguage("en-US"));
    EXPECT_EQ(package.GetTextValue("NOWHERE"), "NOWHERE");
    EXPECT_EQ(Logged("Localization data isn't contains keys: NOWHERE"), 2) << "once for each language";
}

TEST_F(LocalizationTest, ATableThatDoesNotReadShowsTheKeysInEnglish) {
    Write("Localization/Languages.xml", kTwo);
    Write("Localization/en-US.xml", "<Texts><Text key='PAUSED'>PAUSED</Text></Texts>");
    // Cut off inside the text, so the file is not well-formed XML. The fragment "PA" must not show
    // up as a translation.
    Write("Localization/de-DE.xml", "<Texts><Text key='PAUSED'>PA");
    LanguageManager& package = Start();
    // The switch still succeeds because the code is listed; the failed table shows only in the log
    // and in the English texts.
    EXPECT_TRUE(package.ChangeLanguage("de-DE"));
    EXPECT_EQ(package.GetTextValue("PAUSED"), "PAUSED");
    EXPECT_EQ(Logged("Error loading Localization/de-DE"), 1);
}

TEST_F(LocalizationTest, TheDeviceCultureAndTheSystemLanguage) {
    Write("Localization/Languages.xml", kTwo);
    LanguageManager& package = Start();
    struct Case {
        std::vector<std::string> locales;
        const char* culture;  // the supported device culture, or "" for none
        const char* system;
    };
    // The culture needs a listed code, while the system language follows the language part alone.
    // So "de-AT" gives no culture but still "German", and an empty list gives "Unknown".
    const Case cases[] = {
        {{"de-DE", "en-US"}, "de-DE", "German"},
        {{"fr-FR", "de-de"}, "de-DE", "French"},  // the first listed of the preferred ones
        {{"de-AT"}, "", "German"},
        {{"pt"}, "", "Portuguese"},
        {{}, "", "Unknown"},
    };
    for (const Case& c : cases) {
        LanguageManager::SetDeviceLocales(c.locales);
        const engine::SupportedLanguage* culture = package.GetDeviceCultureIfSupported();
        EXPECT_EQ(culture ? culture->languageCode : "", c.culture) << c.system;
        EXPECT_EQ(LanguageManager::SystemLanguage(), c.system);
    }
    // The locales are set through a static call, so the last case's list is withdrawn before other
    // tests run.
    LanguageManager::SetDeviceLocales(std::nullopt);
}

TEST_F(LocalizationTest, EveryShippedTableLoads) {
    engine::EngineOptions o;
    // Only the data folder is redirected; assetsDir keeps its default, so the real tables are
    // read.
    o.dataDir = data_.Path();
    eng_ = std::make_unique<engine::Engine>(std::move(o));
    LanguageManager& package = LanguageManager::Instance();
    std::vector<std::string> codes;
    for (const engine::SupportedLanguage& l : package.GetSupportedLanguages())
        codes.push_back(l.languageCode);
    // Order counts as well, so adding, removing or moving a shipped language means changing this
    // list.
    EXPECT_EQ(codes, (std::vector<std::string>{"en-US", "de-DE", "fr-FR", "es-ES"}));
    for (const std::string& code : codes) {
        ASSERT_TRUE(package.ChangeLanguage(code));
        // The bound is strict: a table with 50 entries fails and one with 51 passes.
        EXPECT_GT(package.GetLanguageDatabase().Size(), 50u) << code;
    }
    // A table that does not read still lets ChangeLanguage return true, so the log is checked as
    // well.
    EXPECT_EQ(Logged("Error loading"), 0);
}

}  // namespace
