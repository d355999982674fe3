// The sound-name check of tools/soundcheck: every name the game's code plays is in the sound index
// with a recipe, and the check itself finds names where the code keeps them and reports each kind
// of mismatch.

#include <fstream>

#include "AudioFixture.hpp"
#include "tools/soundcheck/SoundCheck.hpp"

namespace audio::test {
namespace {

// Joins each find into "name@where", so that a whole result can be compared as one list of strings
// and a failure prints readably. The order of the finds is kept, which makes it part of what the
// caller compares.
std::vector<std::string> Names(const std::vector<soundcheck::PlayedName>& found) {
    std::vector<std::string> out;
    for (const auto& p : found) out.push_back(p.name + "@" + p.where);
    return out;
}

TEST(SoundIndexTest, EveryNameTheCodePlaysIsIndexedWithARecipe) {
    // Runs the check over the real source tree, so a new Play call, a renamed recipe or a stale
    // index fails here without any change to this test.
    const auto problems = soundcheck::Problems(BM_SOURCE_DIR);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems)
                                  << "\nAdd a recipe to data/sounds/ and run build/tools/soundcheck --write.";
}

TEST(SoundIndexTest, FindsNamesInCallsTheirConstantsAndNameTablesOnly) {
    const std::string code = R"(
        constexpr const char* kRoars[] = {"actor_roar_01_sn", "actor_roar_02_sn"};  // a table
        constexpr auto kTrack = "music_gameplay1";
        void F(bool closed) {
            Audio::PlayAsync(closed ? "gui_denied" : "gui_button_02_sn");
            Audio::Play("fortune", 1.0f,
                        true, false);
            Audio::Stop("");
            Audio :: PlayRandom({"crash_car_03_sn", std::string("fuel-1")});
            Back.Push("shop_purchase");  // a Back-stack id, not a sound
            // Audio::Play("commented_out_sn");
            /* Audio::Play("fuel"); */
            Log("gadjet0", 1'000, '"');
            Audio::soundEnabled(Text("not_a_sound"));
            Audio::Play(kFuel);
            Audio::PlayRandom(kWheels);
        }
        constexpr const char* kFuel = "fuel";  // a constant a call is given
        const std::vector<std::string> kWheels{"fortuneWin", "shop_purchase"};
        constexpr const char* kBackId = "shop_purchase";  // not given to a call
    )";
    EXPECT_EQ(
        Names(soundcheck::FindPlayedNames(code, "f.cpp")),
        (std::vector<std::string>{"actor_roar_01_sn@f.cpp:2", "actor_roar_02_sn@f.cpp:2",
                                  "music_gameplay1@f.cpp:3", "gui_denied@f.cpp:5", "gui_button_02_sn@f.cpp:5",
                                  "fortune@f.cpp:6", "crash_car_03_sn@f.cpp:9", "fuel-1@f.cpp:9",
                                  "fuel@f.cpp:18", "fortuneWin@f.cpp:19", "shop_purchase@f.cpp:19"}));
}

TEST(SoundIndexTest, ReportsEachMismatch) {
    engine::test::TempDir root;
    // Each write replaces the whole file, and the temporary stream closes at the end of the
    // statement, so the text is on disk before the check reads it.
    const auto write = [&](const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root.Path() / file).parent_path());
        std::ofstream(root.Path() / file) << text;
    };
    write("data/audio.xml",
          "<AudioSerialization><files>"
          "<AudioFile><fileName>a_sn</fileName><fullPath>sounds/</fullPath></AudioFile>"
          "<AudioFile><fileName>a_sn</fileName><fullPath>sounds/</fullPath></AudioFile>"
          "<AudioFile><fileName>b_sn</fileName><fullPath>sounds/</fullPath></AudioFile>"
          "</files></AudioSerialization>");
    // The leading XML comment is the recipe's description: "C." in c_sn.xml comes back as the last
    // column of the generated list.
    write("data/sounds/a_sn.xml", "<!-- A. --><sound/>");
    write("data/sounds/c_sn.xml", "<!-- C. --><sound/>");
    write("data/sounds/README.md", "| `a_sn` | recipe | A. |\n");
    write("race/Race.cpp", "void F() { Audio::Play(\"a_sn\"); Audio::PlayAsync(\"d_sn\"); }\n");
    write("tests/T.cpp", "void F() { Audio::Play(\"e_sn\"); }\n");  // tests are not the game's code

    EXPECT_EQ(soundcheck::Problems(root.Path()),
              (std::vector<std::string>{
                  "data/audio.xml lists 'a_sn' twice",
                  "data/audio.xml lists 'b_sn' but there is no recipe data/sounds/b_sn.xml",
                  "the recipe c_sn.xml is not in data/audio.xml",
                  "the recipe c_sn.xml is not in data/sounds/README.md",
                  "race/Race.cpp:1: plays 'd_sn', which is not in data/audio.xml",
              }));

    // The generated index and list name every recipe once, and then agree with them.
    write("data/audio.xml", VRNT::AudioManager::Serialize(soundcheck::IndexOfRecipes(root.Path())));
    write("data/sounds/README.md", soundcheck::ListOfRecipes(root.Path()));
    // Plays c_sn in place of d_sn, which has no recipe and so would still be missing from the
    // regenerated index.
    write("race/Race.cpp", "void F() { Audio::Play(\"a_sn\"); Audio::PlayAsync(\"c_sn\"); }\n");
    EXPECT_EQ(soundcheck::Problems(root.Path()), std::vector<std::string>{});
    EXPECT_NE(soundcheck::ListOfRecipes(root.Path()).find("| `c_sn` | [c_sn.xml](c_sn.xml) | C. |"),
              std::string::npos);
}

}  // namespace
}  // namespace audio::test
