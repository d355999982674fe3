#pragma once
// The sound-name check: finds every short name the game's code plays, and compares it with the
// sound index (data/audio.xml), the recipes (data/sounds/*.xml) and the list of sounds
// (data/sounds/README.md). Also writes the index and the list from the recipes.
//
// A name counts as played when it is a string literal
//  - inside the parentheses of a call to one of the Audio facade's play or stop operations,
//  - in the definition of a named constant (kName) that such a call is given, in the same file, or
//  - anywhere in the code, when it has the form of a sound name: ending in "_sn" (digits may follow)
//    or starting with "music_" (tables of names that a call picks from).
// Comments are skipped. A name must appear whole: one pieced together at run time is not seen.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/audio/AudioManager.hpp"

namespace soundcheck {

/// The folders of the game's code, below the source root.
inline const std::vector<std::string> kCodeFolders = {"core", "services", "vehicles",
                                                      "race", "meta",     "garage"};
/// The facade operations whose text arguments are sound names.
inline const std::set<std::string, std::less<>> kAudioCalls = {"Play",
                                                               "PlayAsync",
                                                               "PlayRandom",
                                                               "PlayAsyncRandom",
                                                               "PlayBackgroundMusic",
                                                               "PlayBackgroundMusicRandom",
                                                               "Stop",
                                                               "IsSoundPlaying"};

/// A sound name found in the code, and where.
struct PlayedName {
    std::string name;
    std::string where;  // "file:line"
};

/// A string literal of a source text: its content and the offset of its opening quote.
struct Literal {
    std::string text;
    std::size_t at;
};

/// The source text with comments and the contents of literals blanked (lines and offsets kept),
/// and its string literals.
struct Scanned {
    std::string code;
    std::vector<Literal> literals;
};

inline Scanned ScanLiterals(std::string_view src) {
    Scanned out;
    out.code.assign(src);
    std::size_t i = 0;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.code.size(); ++k) {
            if (out.code[k] != '\n') out.code[k] = ' ';
        }
    };
    while (i < src.size()) {
        const char c = src[i];
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            const std::size_t end = std::min(src.find('\n', i), src.size());
            blank(i, end);
            i = end;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            const std::size_t close = src.find("*/", i + 2);
            const std::size_t end = close == std::string_view::npos ? src.size() : close + 2;
            blank(i, end);
            i = end;
        } else if (c == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(src[i - 1]))) {
            ++i;  // a digit separator (1'000), not a character literal
        } else if (c == '"' || c == '\'') {
            std::string text;
            std::size_t k = i + 1;
            while (k < src.size() && src[k] != c && src[k] != '\n') {
                if (src[k] == '\\' && k + 1 < src.size()) ++k;
                text += src[k++];
            }
            if (c == '"') out.literals.push_back({std::move(text), i});
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

/// True for texts of the form of a sound name (see the top of this file).
inline bool LooksLikeSoundName(std::string_view text) {
    const bool nameChars = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    if (!nameChars) return false;
    if (text.starts_with("music_")) return text.size() > 6;
    while (!text.empty() && std::isdigit(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text.size() > 3 && text.ends_with("_sn");
}

/// An identifier of the code and where it lies.
struct Word {
    std::string_view text;
    std::size_t begin;
    std::size_t end;
};

inline bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// Every identifier (or number) of the code, in order.
inline std::vector<Word> Words(std::string_view code) {
    std::vector<Word> out;
    for (std::size_t i = 0; i < code.size();) {
        if (!IsWordChar(code[i])) {
            ++i;
            continue;
        }
        std::size_t k = i;
        while (k < code.size() && IsWordChar(code[k])) ++k;
        out.push_back({code.substr(i, k - i), i, k});
        i = k;
    }
    return out;
}

inline std::size_t SkipBlanks(std::string_view code, std::size_t at) {
    while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) ++at;
    return at;
}

/// Where the closing parenthesis of the one at `open` is (the end of `code` when there is none).
inline std::size_t ClosingParenthesis(std::string_view code, std::size_t open) {
    int depth = 0;
    for (std::size_t k = open; k < code.size(); ++k) {
        if (code[k] == '(') ++depth;
        if (code[k] == ')' && --depth == 0) return k;
    }
    return code.size();
}

/// True for a named constant in the house style: "k" and a capital letter.
inline bool IsConstantName(std::string_view w) {
    return w.size() > 1 && w[0] == 'k' && std::isupper(static_cast<unsigned char>(w[1]));
}

/// The sound names one source text plays; `file` names it in the results.
inline std::vector<PlayedName> FindPlayedNames(std::string_view src, const std::string& file) {
    const Scanned s = ScanLiterals(src);
    const std::string_view code = s.code;
    const std::vector<Word> words = Words(code);
    // Spans of the text whose literals are names: the arguments of facade calls ("Audio::Play("),
    // and the definitions of the named constants passed to them ("kName = ...;", "kName[] {...};").
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::set<std::string, std::less<>> constants;
    for (std::size_t w = 0; w + 1 < words.size(); ++w) {
        if (words[w].text != "Audio") continue;
        std::size_t at = SkipBlanks(code, words[w].end);
        if (code.substr(at, 2) != "::") continue;
        at = SkipBlanks(code, at + 2);
        if (words[w + 1].begin != at || !kAudioCalls.contains(words[w + 1].text)) continue;
        const std::size_t open = SkipBlanks(code, words[w + 1].end);
        if (open >= code.size() || code[open] != '(') continue;
        const std::size_t close = ClosingParenthesis(code, open);
        spans.emplace_back(open, close);
        for (std::size_t a = w + 2; a < words.size() && words[a].begin < close; ++a) {
            if (IsConstantName(words[a].text)) constants.insert(std::string(words[a].text));
        }
    }
    for (const Word& w : words) {
        if (!constants.contains(w.text)) continue;
        std::size_t at = SkipBlanks(code, w.end);
        if (at < code.size() && code[at] == '[')
            at = SkipBlanks(code, std::min(code.find(']', at), code.size()) + 1);
        const bool assigns = at + 1 < code.size() && code[at] == '=' && code[at + 1] != '=';
        if (!assigns && (at >= code.size() || code[at] != '{')) continue;
        spans.emplace_back(at, std::min(code.find(';', at), code.size()));
    }
    std::vector<PlayedName> out;
    for (const Literal& l : s.literals) {
        if (l.text.empty()) continue;
        const bool inSpan = std::any_of(spans.begin(), spans.end(), [&](const auto& span) {
            return l.at > span.first && l.at < span.second;
        });
        if (!inSpan && !LooksLikeSoundName(l.text)) continue;
        const auto line = 1 + std::count(src.begin(), src.begin() + static_cast<std::ptrdiff_t>(l.at), '\n');
        out.push_back({l.text, file + ":" + std::to_string(line)});
    }
    return out;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The C++ sources in `folders` below `root`, sorted so that findings come in a stable order.
inline std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& root,
                                                      const std::vector<std::string>& folders) {
    std::vector<std::filesystem::path> files;
    for (const std::string& folder : folders) {
        std::error_code ec;
        if (!std::filesystem::is_directory(root / folder, ec)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root / folder, ec)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".hpp" || ext == ".h"))
                files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

/// Every sound name played by the code in the game's folders below `root`, in file order.
inline std::vector<PlayedName> FindPlayedNamesInTree(const std::filesystem::path& root,
                                                     const std::vector<std::string>& folders = kCodeFolders) {
    const std::vector<std::filesystem::path> files = SourceFiles(root, folders);
    std::vector<PlayedName> out;
    for (const auto& f : files) {
        auto found = FindPlayedNames(ReadFile(f), std::filesystem::relative(f, root).generic_string());
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

/// The recipe files data/sounds/*.xml by short name.
inline std::map<std::string, std::filesystem::path> Recipes(const std::filesystem::path& root) {
    std::map<std::string, std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(root / "data/sounds", ec)) {
        if (e.path().extension() == ".xml") out.emplace(e.path().stem().string(), e.path());
    }
    return out;
}

/// The index every recipe makes: one entry per recipe, by name, all in the sounds folder.
inline VRNT::AudioSerialization IndexOfRecipes(const std::filesystem::path& root) {
    VRNT::AudioSerialization index;
    for (const auto& [name, file] : Recipes(root))
        index.AddAudio(name, std::string(VRNT::AudioManager::kSoundsFolder));
    return index;
}

/// The first comment of a recipe, on one line: what the sound is.
inline std::string RecipeSummary(const std::filesystem::path& recipe) {
    const std::string text = ReadFile(recipe);
    const std::size_t open = text.find("<!--");
    const std::size_t close = open == std::string::npos ? open : text.find("-->", open);
    if (close == std::string::npos) return "";
    std::istringstream words(text.substr(open + 4, close - open - 4));
    std::string out;
    for (std::string w; words >> w;) out += (out.empty() ? "" : " ") + w;
    std::replace(out.begin(), out.end(), '|', '/');
    return out;
}

/// The list of sounds, data/sounds/README.md, made from the recipes.
inline std::string ListOfRecipes(const std::filesystem::path& root) {
    std::string out =
        "# Sounds\n\n"
        "Every sound the game plays, by the short name the code uses. Each row's recipe is\n"
        "`data/sounds/<name>.xml` (the format is described at the top of `tools/synth/Recipe.hpp`); the\n"
        "build turns it into `<build>/sounds/<name>.wav`. The sound index `data/audio.xml` lists the same\n"
        "names. After adding or removing a recipe, run `build/tools/soundcheck --write` to remake the index\n"
        "and this list; `build/tools/soundcheck` alone checks that every name the code plays has a "
        "recipe.\n\n"
        "| name | recipe | sound |\n|---|---|---|\n";
    for (const auto& [name, file] : Recipes(root)) {
        out += "| `" + name + "` | [" + name + ".xml](" + name + ".xml) | " + RecipeSummary(file) + " |\n";
    }
    return out;
}

/// What is wrong between the code, the index, the recipes and the list; empty when all agree.
inline std::vector<std::string> Problems(const std::filesystem::path& root) {
    std::vector<std::string> out;
    const std::string indexText = ReadFile(root / "data/audio.xml");
    const auto index = VRNT::AudioManager::Deserialize<VRNT::AudioSerialization>(indexText);
    if (!index) return {"data/audio.xml is missing or is not a sound index"};
    std::set<std::string, std::less<>> indexed;
    for (const VRNT::AudioFile& f : index->files) {
        if (!indexed.insert(f.fileName).second)
            out.push_back("data/audio.xml lists '" + f.fileName + "' twice");
        const auto recipe = root / "data" / (f.fullPath + f.fileName + ".xml");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(recipe, ec)) {
            out.push_back("data/audio.xml lists '" + f.fileName + "' but there is no recipe " +
                          std::filesystem::relative(recipe, root).generic_string());
        }
    }
    const std::string list = ReadFile(root / "data/sounds/README.md");
    for (const auto& [name, file] : Recipes(root)) {
        if (!indexed.contains(name)) out.push_back("the recipe " + name + ".xml is not in data/audio.xml");
        if (list.find("| `" + name + "` |") == std::string::npos) {
            out.push_back("the recipe " + name + ".xml is not in data/sounds/README.md");
        }
    }
    for (const PlayedName& p : FindPlayedNamesInTree(root)) {
        if (!indexed.contains(p.name))
            out.push_back(p.where + ": plays '" + p.name + "', which is not in data/audio.xml");
    }
    return out;
}

}  // namespace soundcheck
