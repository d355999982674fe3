// textcheck: checks that every text key the game's code and data use is in every language table of
// data/Localization/, that no table holds a key nothing uses, and that the game's font draws every
// character of every table.
//
//   textcheck [--root DIR]     check; exits 1 and names each problem
//
// DIR is the source tree (the one this tool was built from unless given). How keys are found is
// described at the top of tools/textcheck/TextCheck.hpp.

#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.hpp"
#include "tools/textcheck/TextCheck.hpp"

namespace {

constexpr const char* kUsage = "usage: textcheck [--root DIR]";

std::string Hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

/// The characters of the tables that a face of the game's font lacks.
std::vector<std::string> FontProblems(const std::vector<textcheck::LanguageTable>& tables) {
    std::vector<std::string> out;
    if (TTF_Init() != 0) return {std::string("the font library does not start: ") + TTF_GetError()};
    for (const char* file : {engine::FontCache::kRegular, engine::FontCache::kBold}) {
        TTF_Font* font = TTF_OpenFont(file, 24);
        if (!font) {
            out.push_back(std::string("the font ") + file + " does not open");
            continue;
        }
        for (const char32_t c : textcheck::Characters(tables)) {
            if (c == U'\n' || TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) continue;
            out.push_back(std::string("the font ") + file + " has no glyph for " + Hex(c));
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = BM_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::fprintf(stderr, "%s\n", kUsage);
            return 2;
        }
    }
    std::vector<std::string> problems = textcheck::Problems(root);
    std::vector<std::string> ignored;
    const std::vector<textcheck::LanguageTable> tables = textcheck::ReadTables(root, ignored);
    for (std::string& p : FontProblems(tables)) problems.push_back(std::move(p));
    for (const std::string& p : problems) std::fprintf(stderr, "textcheck: %s\n", p.c_str());
    if (!problems.empty()) return 1;
    std::set<std::string> keys;
    for (const textcheck::UsedKey& k : textcheck::FindUsedKeysInTree(root)) keys.insert(k.key);
    std::printf(
        "textcheck: %zu keys used, %zu languages: every table has them all, and the font draws every text\n",
        keys.size(), tables.size());
    return 0;
}
