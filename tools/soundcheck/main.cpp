// soundcheck: checks that every sound name the game's code plays is in the sound index and has a
// recipe, and that the index and the list of sounds name every recipe.
//
//   soundcheck [--root DIR]            check; exits 1 and names each problem
//   soundcheck [--root DIR] --write    remake data/audio.xml and data/sounds/README.md from the recipes
//
// DIR is the source tree (the one this tool was built from unless given).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tools/soundcheck/SoundCheck.hpp"

namespace {

constexpr const char* kUsage = "usage: soundcheck [--root DIR] [--write]";
constexpr std::string_view kIndexComment =
    "<!-- The sound index: every clip the game plays, by short name, with the folder of the asset store\n"
    "     that holds it. Made from the recipes in data/sounds/ by `soundcheck --write`: edit the recipes,\n"
    "     not this file. -->\n";

bool Write(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) std::fprintf(stderr, "soundcheck: cannot write %s\n", file.c_str());
    return static_cast<bool>(out);
}

/// The index document, with a comment after its declaration saying where it comes from.
std::string IndexDocument(const std::filesystem::path& root) {
    std::string text = VRNT::AudioManager::Serialize(soundcheck::IndexOfRecipes(root));
    const std::size_t declEnd = text.find("?>");
    const std::size_t at = declEnd == std::string::npos ? 0 : text.find('\n', declEnd) + 1;
    text.insert(at, kIndexComment);
    return text + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = BM_SOURCE_DIR;
    bool write = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (a == "--write") {
            write = true;
        } else {
            std::fprintf(stderr, "%s\n", kUsage);
            return 2;
        }
    }
    if (write) {
        const bool ok = Write(root / "data/audio.xml", IndexDocument(root)) &&
                        Write(root / "data/sounds/README.md", soundcheck::ListOfRecipes(root));
        if (!ok) return 1;
        std::printf("soundcheck: wrote data/audio.xml and data/sounds/README.md (%zu sounds)\n",
                    soundcheck::Recipes(root).size());
    }
    const auto problems = soundcheck::Problems(root);
    for (const std::string& p : problems) std::fprintf(stderr, "soundcheck: %s\n", p.c_str());
    if (!problems.empty()) return 1;
    std::printf("soundcheck: %zu names played in the code, %zu sounds indexed: all found\n",
                soundcheck::FindPlayedNamesInTree(root).size(), soundcheck::Recipes(root).size());
    return 0;
}
