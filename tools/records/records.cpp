// records: prints the ten saved records of a data folder as XML, each after a comment naming its
// store key, or with --reset deletes everything the store holds and writes the default records.
// --level makes a level of a pack the active one (opened, as the gallery would after a tap on its
// cell), so that `brumblemaw --scene Race` races it; given more than once, it opens each level and
// the last is the active one; --boosters sets the stock of each booster;
// --pref stores a value under a preference key: a whole number as an integer (a one-time hint marked
// as seen, say "--pref Tutorial_race 1"), anything else as a text (the chosen language, say
// "--pref currentlyLanguageCode de-DE"); it may be given more than once; --fuel fills the tank with
// that many units, not infinite, refilled as of now on the wall clock; --rubies sets the rubies the
// player holds and --tickets the fortune wheel's tickets; --garage gives the red car its upgrade
// levels, one for all five kinds or five for health, turbo, wheels, engine and bombs ("0,0,5,0,0"),
// as a player who reached the later packs has bought them; --arenas marks the four arenas won (the
// garage then hands out their prize at its next opening). --get prints the text stored under a
// preference key (a whole number as its digits, nothing when the key holds nothing) in place of
// the records, after any changes.
//
//   records --data-dir DIR [--reset] [--level PACK LEVEL] [--boosters N] [--fuel N] [--rubies N]
//           [--tickets N] [--garage LEVELS] [--arenas] [--pref KEY VALUE]... [--get KEY]
//
// Printing only reads: the store is opened for reading and left byte for byte as it was. A record
// whose stored value does not read is reported on stderr and printed as the game would load it
// (readable fields kept, the others at their defaults).

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/DateTexts.hpp"
#include "core/DateTime.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/platform/Prefs.hpp"

namespace {

constexpr const char* kUsage =
    "usage: records --data-dir DIR [--reset] [--level PACK LEVEL] [--boosters N] [--fuel N] [--rubies N] "
    "[--tickets N] [--garage LEVELS] [--arenas] [--pref KEY VALUE]... [--get KEY]";

struct Args {
    std::filesystem::path dataDir;
    bool reset = false;
    std::vector<std::pair<int, int>> levels;
    std::optional<int> boosters;
    std::optional<int> fuel;
    std::optional<int> rubies;
    std::optional<int> tickets;
    std::optional<std::array<int, 5>> garage;
    bool arenas = false;
    /// Key and value; an integer when the value reads as a whole number.
    struct Pref {
        std::string key;
        std::string text;
        std::optional<int> number;
    };
    std::vector<Pref> prefs;
    std::string get;

    bool Writes() const {
        return reset || !levels.empty() || boosters || fuel || rubies || tickets || garage || arenas ||
               !prefs.empty();
    }
};

std::optional<int> Number(const char* text, int min, int max) {
    int value = 0;
    const std::string_view t = text;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (error != std::errc{} || end != t.data() + t.size() || value < min || value > max) return std::nullopt;
    return value;
}

/// "3" for every kind, or "2,2,5,2,2" for health, turbo, wheels, engine and bombs; each 0 to 5.
std::optional<std::array<int, 5>> Levels(const char* text) {
    std::array<int, 5> levels{};
    std::size_t n = 0;
    std::string_view rest = text;
    while (n < levels.size()) {
        const std::size_t comma = rest.find(',');
        const std::string part(rest.substr(0, comma));
        const auto level = Number(part.c_str(), 0, Progress::kMaxUpgradeLevel);
        if (!level) return std::nullopt;
        levels[n++] = *level;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (n == 1) levels.fill(levels[0]);
    if (n != 1 && n != levels.size()) return std::nullopt;
    return levels;
}

/// The pack and level become the active ones, opened, as an ordinary run (no arena, no mission).
void SetLevel(int pack, int level) {
    Progress::Levels& levels = Progress::levels();
    levels.active_pack = static_cast<Progress::byte>(pack);
    levels.active_level = static_cast<Progress::byte>(level);
    levels.Pack(pack).isOpen = true;
    levels.Pack(pack).Level(level).isOpen = true;
    const bool farther =
        pack > levels.Max_Active_Pack || (pack == levels.Max_Active_Pack && level > levels.Max_Active_Level);
    if (farther) {
        levels.Max_Active_Pack = static_cast<Progress::byte>(pack);
        levels.Max_Active_Level = static_cast<Progress::byte>(level);
    }
    Progress::Shop& shop = Progress::shop();
    shop.endlessLevel = false;
    shop.MissionLevel = false;
}

bool ParseArgs(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--data-dir" && i + 1 < argc) {
            args.dataDir = argv[++i];
        } else if (a == "--reset") {
            args.reset = true;
        } else if (a == "--level" && i + 2 < argc) {
            const auto pack = Number(argv[i + 1], 1, 4);
            const auto level = Number(argv[i + 2], 1, 9);
            if (!pack || !level) return false;
            args.levels.emplace_back(*pack, *level);
            i += 2;
        } else if (a == "--boosters" && i + 1 < argc) {
            args.boosters = Number(argv[++i], 0, 99);
            if (!args.boosters) return false;
        } else if (a == "--fuel" && i + 1 < argc) {
            args.fuel = Number(argv[++i], 0, 1000000);
            if (!args.fuel) return false;
        } else if (a == "--rubies" && i + 1 < argc) {
            args.rubies = Number(argv[++i], 0, 100000000);
            if (!args.rubies) return false;
        } else if (a == "--tickets" && i + 1 < argc) {
            args.tickets = Number(argv[++i], 0, 999);
            if (!args.tickets) return false;
        } else if (a == "--garage" && i + 1 < argc) {
            args.garage = Levels(argv[++i]);
            if (!args.garage) return false;
        } else if (a == "--arenas") {
            args.arenas = true;
        } else if (a == "--get" && i + 1 < argc) {
            args.get = argv[++i];
            if (args.get.empty()) return false;
        } else if (a == "--pref" && i + 2 < argc) {
            if (*argv[i + 1] == '\0') return false;
            args.prefs.push_back({argv[i + 1], argv[i + 2], Number(argv[i + 2], -1000000, 1000000)});
            i += 2;
        } else {
            return false;
        }
    }
    return !args.dataDir.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!ParseArgs(argc, argv, args)) {
        std::fprintf(stderr, "%s\n", kUsage);
        return 2;
    }
    std::error_code ec;
    if (!args.Writes() && !std::filesystem::exists(args.dataDir / "prefs.sqlite", ec)) {
        std::fprintf(stderr, "records: no saved data in %s (prefs.sqlite is missing)\n",
                     args.dataDir.c_str());
        return 1;
    }

    engine::EngineOptions options;
    options.dataDir = args.dataDir;
    options.clock = std::make_unique<engine::SystemClock>();
    const engine::Engine eng(std::move(options));
    const std::filesystem::path file = args.dataDir / "prefs.sqlite";
    const bool opened =
        args.Writes() ? engine::PlayerPrefs::Open(file) : engine::PlayerPrefs::OpenReadOnly(file);
    if (!opened) {
        std::fprintf(stderr, "records: cannot open the store in %s\n", args.dataDir.c_str());
        return 1;
    }
    if (args.reset) Progress::Reset();
    for (const auto& [pack, level] : args.levels) SetLevel(pack, level);
    if (args.boosters) {
        Progress::Shop& shop = Progress::shop();
        shop.turboBoost = shop.healthBost = shop.restoreBoost = *args.boosters;
    }
    if (args.fuel) {
        Progress::GameEnergy& energy = Progress::gameEnergy();
        energy.energy = *args.fuel;
        energy.isInfinite = false;
        energy.lastAddedDate = WriteFuelText(DateTime::Now());
    }
    if (args.rubies) Progress::shop().currency = *args.rubies;
    if (args.tickets) Progress::levels().tickets = *args.tickets;
    if (args.garage) {
        Progress::Shop::CarInfo& car = Progress::shop().Cars[0];
        const std::array<int, 5>& g = *args.garage;
        car.healthActLev = g[0];
        car.turboActLev = g[1];
        car.wheelsActLev = g[2];
        car.engineActLev = g[3];
        car.weaponActLev = g[4];
    }
    if (args.arenas) {
        Progress::Levels& levels = Progress::levels();
        levels.winArena1 = levels.winArena2 = levels.winArena3 = levels.winArena4 = true;
    }
    for (const Args::Pref& p : args.prefs) {
        if (p.number) {
            engine::PlayerPrefs::SetInt(p.key, *p.number);
        } else {
            engine::PlayerPrefs::SetString(p.key, p.text);
        }
    }
    if (args.Writes()) {
        Progress::Save();
        engine::PlayerPrefs::Save();
    }
    if (!args.get.empty()) {
        // A key holds a number or a text.
        if (engine::PlayerPrefs::HasKey(args.get)) {
            constexpr std::string_view kNotText = "\x01";
            const std::string text = engine::PlayerPrefs::GetString(args.get, kNotText);
            std::printf("%s\n", text == kNotText
                                    ? std::to_string(engine::PlayerPrefs::GetInt(args.get)).c_str()
                                    : text.c_str());
        }
        engine::PlayerPrefs::Close();
        return 0;
    }
    for (const auto& [key, text] : Progress::RecordTexts())
        std::printf("<!-- %s -->\n%s\n\n", key.c_str(), text.c_str());
    engine::PlayerPrefs::Close();
    return 0;
}
