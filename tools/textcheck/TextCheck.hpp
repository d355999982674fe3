#pragma once
// The text-key check: finds every text key the game's code and data use, and compares them with
// the language list and the text tables of data/Localization/.
//
// A key counts as used when it is a string literal that is the first argument of
//  - a lookup: Texts::Get, Texts::Fill, HudTexts::Get, HudTexts::Fill;
//  - a label pairing: AddLabel, Localize (core/ui/LocalizationObjectReferences.hpp);
//  - the key marker TextKey (core/Texts.hpp), for keys kept in tables and constants;
// or when it is the text of a named constant (kName = "...") given as that first argument in the
// same file; or when it is the text of one of the data fields in kDataKeys. Comments are skipped.
// A key pieced together at run time is not seen: mark its parts' literals with TextKey.
//
// Extending it: a new lookup form goes into kKeyCalls; texts that data files hand to a lookup go
// into kDataKeys.

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/Localization.hpp"
#include "engine/ui/Font.hpp"
#include "tools/soundcheck/SoundCheck.hpp"

namespace textcheck {

using soundcheck::kCodeFolders;

/// Calls whose first argument is a key. A qualified name must be written with its qualifier.
inline const std::vector<std::string> kKeyCalls = {
    "Texts::Get", "Texts::Fill", "HudTexts::Get", "HudTexts::Fill", "AddLabel", "Localize", "TextKey"};

/// A data file (below data/) and the XPath of its elements whose texts are keys.
struct DataKeys {
    std::string file;
    std::string xpath;
};
inline const std::vector<DataKeys> kDataKeys = {
    {"settings/RateUsSettings.xml",
     "/RateUsSettings/title | /RateUsSettings/message | /RateUsSettings/rate | "
     "/RateUsSettings/later | /RateUsSettings/no"},
    {"settings/CrossPromoGames.xml", "/CrossPromoGames/game/tagline"},
    {"settings/Notifications.xml", "/NotificationSettings/reminderText"},
};

/// A key found, and where.
struct UsedKey {
    std::string key;
    std::string where;  // "file:line"
};

inline std::size_t LineOf(std::string_view src, std::size_t at) {
    return 1 + static_cast<std::size_t>(
                   std::count(src.begin(), src.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

/// True when `code` at `at` holds the call name `call` ("Texts::Get" or "AddLabel"), not as the end
/// of a longer name (a qualifier before it is fine), followed by "(".
inline bool CallAt(std::string_view code, std::size_t at, std::string_view call, std::size_t& open) {
    if (code.substr(at, call.size()) != call) return false;
    if (at > 0 && soundcheck::IsWordChar(code[at - 1])) return false;
    const std::size_t after = soundcheck::SkipBlanks(code, at + call.size());
    if (after >= code.size() || code[after] != '(') return false;
    open = after;
    return true;
}

/// The keys one source text uses; `file` names it in the results.
inline std::vector<UsedKey> FindUsedKeys(std::string_view src, const std::string& file) {
    const soundcheck::Scanned s = soundcheck::ScanLiterals(src);
    const std::string_view code = s.code;
    std::vector<UsedKey> out;
    std::set<std::string, std::less<>> constants;
    const auto literalAt = [&](std::size_t from, std::size_t to) -> const soundcheck::Literal* {
        for (const soundcheck::Literal& l : s.literals) {
            if (l.at >= from && l.at < to) return &l;
        }
        return nullptr;
    };
    // A literal and those written right after it ("a " "b"), as the compiler joins them.
    const auto JoinedLiteral = [&](std::size_t at, std::string& text) -> const soundcheck::Literal* {
        const soundcheck::Literal* first = literalAt(at, at + 1);
        for (const soundcheck::Literal* l = first; l;) {
            text += l->text;
            const std::size_t close = code.find('"', l->at + 1);
            if (close == std::string_view::npos) break;
            const std::size_t next = soundcheck::SkipBlanks(code, close + 1);
            l = next < code.size() && code[next] == '"' ? literalAt(next, next + 1) : nullptr;
        }
        return first;
    };
    for (std::size_t at = 0; at < code.size(); ++at) {
        for (const std::string& call : kKeyCalls) {
            std::size_t open = 0;
            if (!CallAt(code, at, call, open)) continue;
            const std::size_t first = soundcheck::SkipBlanks(code, open + 1);
            if (first < code.size() && code[first] == '"') {
                if (std::string key; const soundcheck::Literal* l = JoinedLiteral(first, key)) {
                    out.push_back({std::move(key), file + ":" + std::to_string(LineOf(src, l->at))});
                }
            } else {
                std::size_t end = first;
                while (end < code.size() && soundcheck::IsWordChar(code[end])) ++end;
                const std::string_view word = code.substr(first, end - first);
                if (soundcheck::IsConstantName(word)) constants.insert(std::string(word));
            }
        }
    }
    // The definitions of the constants handed to a call: "kName = ..." up to its ";".
    for (const soundcheck::Word& w : soundcheck::Words(code)) {
        if (!constants.contains(w.text)) continue;
        const std::size_t at = soundcheck::SkipBlanks(code, w.end);
        if (at + 1 >= code.size() || code[at] != '=' || code[at + 1] == '=') continue;
        const std::size_t end = std::min(code.find(';', at), code.size());
        if (const soundcheck::Literal* l = literalAt(at, end)) {
            std::string key;
            JoinedLiteral(l->at, key);
            out.push_back({std::move(key), file + ":" + std::to_string(LineOf(src, l->at))});
        }
    }
    return out;
}

/// Every key the code in the game's folders below `root` and the data of kDataKeys use.
inline std::vector<UsedKey> FindUsedKeysInTree(const std::filesystem::path& root,
                                               const std::vector<std::string>& folders = kCodeFolders) {
    const std::vector<std::filesystem::path> files = soundcheck::SourceFiles(root, folders);
    std::vector<UsedKey> out;
    for (const auto& f : files) {
        auto found =
            FindUsedKeys(soundcheck::ReadFile(f), std::filesystem::relative(f, root).generic_string());
        out.insert(out.end(), found.begin(), found.end());
    }
    for (const DataKeys& d : kDataKeys) {
        pugi::xml_document doc;
        const std::filesystem::path path = root / "data" / d.file;
        if (!doc.load_file(path.c_str())) {
            out.push_back({"", "data/" + d.file + ": does not read"});
            continue;
        }
        for (const pugi::xpath_node& n : doc.select_nodes(d.xpath.c_str())) {
            const std::string text = n.node().text().as_string();
            if (!text.empty()) out.push_back({text, "data/" + d.file + " <" + n.node().name() + ">"});
        }
    }
    return out;
}

/// A language of the list with its table as read (or nothing when it does not read).
struct LanguageTable {
    engine::SupportedLanguage language;
    std::optional<engine::LanguageDatabase> table;
    std::string error;
    std::vector<std::string> duplicates;
};

/// The list and the tables below `root`; `problems` gets what does not read.
inline std::vector<LanguageTable> ReadTables(const std::filesystem::path& root,
                                             std::vector<std::string>& problems) {
    std::vector<LanguageTable> out;
    const std::filesystem::path folder = root / "data/Localization";
    pugi::xml_document list;
    if (!list.load_file((folder / "Languages.xml").c_str())) {
        problems.push_back("data/Localization/Languages.xml does not read");
        return out;
    }
    for (const pugi::xml_node l : list.child("Languages").children("Language")) {
        LanguageTable t;
        t.language = {l.attribute("code").as_string(), l.attribute("english").as_string(),
                      l.attribute("native").as_string(), l.attribute("rightToLeft").as_bool()};
        if (t.language.englishName.empty() || t.language.nativeName.empty())
            problems.push_back("data/Localization/Languages.xml: " + t.language.languageCode +
                               " lacks a name");
        const std::string text = soundcheck::ReadFile(folder / (t.language.languageCode + ".xml"));
        if (text.empty()) {
            t.error = "missing";
        } else {
            t.table = engine::LanguageDatabase::Parse(text, t.error, &t.duplicates);
        }
        out.push_back(std::move(t));
    }
    if (out.empty()) problems.push_back("data/Localization/Languages.xml lists no language");
    return out;
}

inline std::size_t Stars(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '*'));
}

/// What is wrong between the code, the list and the tables; empty when all agree.
inline std::vector<std::string> Problems(const std::filesystem::path& root) {
    std::vector<std::string> out;
    const std::vector<LanguageTable> tables = ReadTables(root, out);
    const std::vector<UsedKey> used = FindUsedKeysInTree(root);
    std::set<std::string, std::less<>> usedKeys;
    for (const UsedKey& u : used) {
        if (u.key.empty()) out.push_back(u.where);
        usedKeys.insert(u.key);
    }
    const engine::LanguageDatabase* english = nullptr;
    for (const LanguageTable& t : tables) {
        if (t.language.languageCode == engine::LanguageManager::kEnglish && t.table) english = &*t.table;
    }
    if (!english)
        out.push_back(
            "data/Localization/en-US.xml, the English table, is missing from the list or does not read");
    // Every table file is listed.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(root / "data/Localization", ec)) {
        const std::string stem = e.path().stem().string();
        if (e.path().extension() != ".xml" || stem == "Languages") continue;
        const bool listed = std::any_of(tables.begin(), tables.end(), [&](const LanguageTable& t) {
            return t.language.languageCode == stem;
        });
        if (!listed) out.push_back("data/Localization/" + stem + ".xml is not in Languages.xml");
    }
    for (const LanguageTable& t : tables) {
        const std::string name = "data/Localization/" + t.language.languageCode + ".xml";
        if (!t.table) {
            out.push_back(name + " does not read (" + t.error + ")");
            continue;
        }
        for (const std::string& d : t.duplicates) out.push_back(name + " gives the key '" + d + "' twice");
        std::set<std::string, std::less<>> reported;
        for (const UsedKey& u : used) {
            if (u.key.empty() || t.table->ContainsKey(u.key) || !reported.insert(u.key).second) continue;
            out.push_back(u.where + ": the key '" + u.key + "' is missing from " + name);
        }
        for (const std::string& key : t.table->Keys()) {
            const std::string& text = *t.table->Find(key);
            if (!usedKeys.contains(key))
                out.push_back(name + " has the key '" + key + "', which no code uses");
            if (text.empty()) out.push_back(name + ": the key '" + key + "' has an empty text");
            const std::string* source = english ? english->Find(key) : nullptr;
            if (source && Stars(*source) != Stars(text)) {
                out.push_back(name + ": the text of '" + key + "' must keep the " +
                              std::to_string(Stars(*source)) + " '*' of the English one");
            }
        }
    }
    return out;
}

/// Every character of every table, for the font check.
inline std::set<char32_t> Characters(const std::vector<LanguageTable>& tables) {
    std::set<char32_t> out;
    for (const LanguageTable& t : tables) {
        if (!t.table) continue;
        for (const std::string& key : t.table->Keys()) {
            for (const char32_t c : engine::DecodeUtf8(*t.table->Find(key))) out.insert(c);
        }
    }
    return out;
}

}  // namespace textcheck
