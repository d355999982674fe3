// leveltool: the level files of the game, from one command.
//
//   leveltool generate [--plan FILE] [--data DIR] [--out DIR]
//       writes every level file (OUT/GameData/Level_P_L.xml) and the arena and mission
//       configuration (OUT/EndlessLevInfo.xml) from the plan, through the game's own writer,
//       naming sprites as the data folder's art holds them (OUT is the data folder unless given);
//       the same plan gives the same files byte for byte.
//   leveltool validate [DIR]
//       reads every level file in DIR (default data/GameData) with the game's reader and checks
//       the hard rules, the configuration, the billboards and runs assembled from the chunks;
//       prints one line per problem and a summary, and exits non-zero on any problem.
//   leveltool picture [--data DIR] [--out DIR] [--seed N] LEVEL...
//       draws each LEVEL ("1-1", or "arena2" for a run of pack 2 assembled with the seed) to
//       OUT/level_1-1.png.

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "race/level/ConstructionTemplates.hpp"
#include "race/level/EndlessLevInfo.hpp"
#include "race/level/LevelAssembly.hpp"
#include "race/level/LevelNode.hpp"
#include "race/level/LevelRules.hpp"
#include "services/cross/CrossPromo.hpp"
#include "tools/leveltool/Generator.hpp"
#include "tools/leveltool/Picture.hpp"
#include "tools/leveltool/Plan.hpp"
#include "vehicles/pool/PickupTemplates.hpp"
#include "vehicles/weapons/WeaponTemplates.hpp"

namespace fs = std::filesystem;
using xmlClassTemplate::LevelData::LevelNode;

namespace {

// Packs 1 to 4 are the story packs. The arena chunks of pack p are filed under pack p + 4, so
// chunk files carry packs 5 to 8.
constexpr int kStoryPacks = 4;
constexpr int kLevels = 9;
/// Seeds of the runs the validator assembles per pack.
constexpr int kAssembledRuns = 6;

// `out` stays empty unless given, because its fallback depends on the command: generate writes to
// the data folder, picture to the current directory.
struct Args {
    std::string command;
    fs::path plan = fs::path(BM_SOURCE_DIR) / "tools/leveltool/levels.xml";
    fs::path data = BM_DATA_DIR;
    std::optional<fs::path> out;
    std::uint64_t seed = 1;
    std::vector<std::string> rest;
};

// Collects options and plain arguments; main checks the command's name. An option that comes last
// without its value fails each `hasValue` test, reaches the "--" branch and yields nothing, just
// like an unknown option, so main prints the usage.
std::optional<Args> Parse(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    Args a;
    a.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--plan" && hasValue) {
            a.plan = argv[++i];
        } else if (arg == "--data" && hasValue) {
            a.data = argv[++i];
        } else if (arg == "--out" && hasValue) {
            a.out = fs::path(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            a.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            a.rest.push_back(arg);
        }
    }
    return a;
}

// Binary mode keeps the bytes as they are on disk, which the validator needs for its comparison
// with the writer's text. An empty file gives an empty string; nothing is returned when the file
// cannot be opened.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the file's content. The folder must exist already. A stream that failed to open also
// fails the write, so the result covers both cases.
bool WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

/// A headless engine on the data folder, so levels are read exactly as the game reads them, with
/// the templates a level may place whole: the constructions and the props (turrets, cages, death
/// markers).
std::unique_ptr<engine::Engine> MakeEngine(const fs::path& data) {
    engine::EngineOptions o;
    o.assetsDir = data;
    // The process id gives each running tool its own scratch folder, so two runs at once do not
    // share engine data.
    o.dataDir = fs::temp_directory_path() / ("bm-leveltool-" + std::to_string(::getpid()));
    auto eng = std::make_unique<engine::Engine>(std::move(o));
    construction_templates::Register(eng->GetTemplates());
    RegisterWeaponTemplates(eng->GetTemplates());
    RegisterPickupTemplates(eng->GetTemplates());
    return eng;
}

// ---- generate ----

int Generate(const Args& a) {
    const std::optional<leveltool::Plan> plan = leveltool::ReadPlan(a.plan);
    if (!plan) return 1;
    // Sprite names come from the data folder even when `--out` sends the level files elsewhere.
    const leveltool::ArtIndex art(a.data / "sprites");
    const fs::path out = a.out.value_or(a.data);
    // WriteFile makes no folders. Creating GameData also creates `out` above it, where the
    // configuration goes.
    fs::create_directories(out / "GameData");
    bool ok = true;
    // A file that cannot be written clears `ok` but does not end the loop, so the remaining rows
    // are still written and the exit code becomes 1.
    for (const leveltool::PlanRow& row : plan->rows) {
        const LevelNode level = leveltool::Generate(row, art, ok);
        const fs::path file = out / "GameData" / leveltool::FileName(row.pack, row.level);
        if (!WriteFile(file, xmlClassTemplate::LevelData::WriteLevel(level))) {
            std::fprintf(stderr, "leveltool: cannot write %s\n", file.c_str());
            ok = false;
        }
    }
    const fs::path info = out / (std::string(endless::EndlessLevInfoData::kAsset) + ".xml");
    if (!WriteFile(info, xmlClassTemplate::XML::Serialize(plan->endless) + "\n")) ok = false;
    std::printf("leveltool: wrote %zu level files and %s\n", plan->rows.size(), info.filename().c_str());
    return ok ? 0 : 1;
}

// ---- validate ----

struct Checked {
    std::string name;
    level_rules::Kind kind;
    std::optional<LevelNode> level;
};

// Checks one data folder in a single pass. Level fills `levels_` and Endless fills `info_`; the
// later checks work from these stored results instead of reading the files again, so the order of
// calls in Run matters.
class Validator {
public:
    // `dir_` is the level folder and `root_` the data folder above it. For "data/GameData/" the
    // file name is empty and one parent step only drops the slash; without it `root_` would become
    // "data/GameData". `root_` is computed from `dir_`, so `dir_` must stay declared first.
    explicit Validator(fs::path gameData)
        : dir_(gameData.filename().empty() ? gameData.parent_path() : std::move(gameData)),
          root_(dir_.parent_path()) {}

    int Run() {
        eng_ = MakeEngine(root_);
        art_ = std::make_unique<leveltool::ArtIndex>(root_ / "sprites");
        // Both callbacks look up `art_` and `eng_` when they are called, so the two must be set
        // before the first Level call.
        assets_.spriteCount = [this](std::string_view c) { return art_->Count(c); };
        assets_.templateExists = [this](std::string_view p) { return eng_->GetTemplates().Exists(p); };
        for (int pack = 1; pack <= kStoryPacks; ++pack) {
            for (int level = 1; level <= kLevels; ++level) Level(pack, level, level_rules::Kind::Story);
        }
        // The base every arena run starts from. It shares pack 5 with the chunks of story pack 1,
        // but those are numbered from 1, so level 0 stays distinct.
        Level(5, 0, level_rules::Kind::Base);
        for (int pack = kStoryPacks + 1; pack <= 2 * kStoryPacks; ++pack) {
            for (int level = 1; level <= kLevels; ++level) Level(pack, level, level_rules::Kind::Chunk);
        }
        // Must follow all Level calls, since the keys they leave in `levels_` are the list of
        // known names.
        Strays();
        Endless();
        Billboards();
        Assembled();
        std::printf("leveltool: %d level files checked, %d problems\n", files_, problems_);
        return problems_ == 0 ? 0 : 1;
    }

private:
    void Report(const std::string& where, const std::vector<std::string>& problems) {
        for (const std::string& p : problems) std::printf("%s: %s\n", where.c_str(), p.c_str());
        problems_ += static_cast<int>(problems.size());
    }

    // Goes from the raw file to the parsed level to the rules, and stops at the first stage that
    // gives no level. The file counts in `files_` even when missing, so a full run reports 36 + 1
    // + 36 = 73.
    void Level(int pack, int level, level_rules::Kind kind) {
        const std::string name = leveltool::FileName(pack, level);
        ++files_;
        std::vector<std::string> problems;
        const std::optional<std::string> text = ReadFile(dir_ / name);
        std::optional<LevelNode> node;
        if (!text) {
            problems.push_back("missing");
        } else if (!(node = Read(pack, level))) {
            for (const std::string& line : errors_)
                problems.push_back("the game's reader refuses it: " + line);
            if (errors_.empty()) problems.push_back("the game's reader cannot read it");
        } else {
            // The comparison is byte for byte, so a hand edit with different spacing is reported
            // even if the level itself is valid. The rules are still checked afterwards.
            if (xmlClassTemplate::LevelData::WriteLevel(*node) != *text) {
                problems.push_back("not in the writer's form: reading and writing it would change it");
            }
            level_rules::Check(*node, kind, assets_, problems);
        }
        Report(name, problems);
        // Stored even when empty: the key tells Strays that the name belongs to the game, and the
        // empty value tells later checks that there is no level to use. The move comes last
        // because the checks above still need the node.
        levels_[{pack, level}] = std::move(node);
    }

    /// What `read` returns, with the error lines it logged in errors_.
    template <class F>
    auto Reading(F&& read) {
        // Clearing first ties `errors_` to this one read, so callers must use the lines before the
        // next read.
        errors_.clear();
        const engine::HandlerId id =
            engine::Debug::OnLog().Add([this](const std::string& line, engine::LogType type) {
                if (type == engine::LogType::Error) errors_.push_back(line);
            });
        auto value = read();
        // Without the removal every read would leave a handler behind, and later error lines would
        // be collected several times.
        engine::Debug::OnLog().Remove(id);
        return value;
    }

    /// The level as the game reads it, keeping the reader's error lines.
    std::optional<LevelNode> Read(int pack, int level) {
        return Reading([&] {
            return xmlClassTemplate::LevelData::LoadLevel(
                xmlClassTemplate::LevelData::LevelPath(pack, level));
        });
    }

    void Strays() {
        std::error_code ec;
        // With the error code, a folder that cannot be opened gives an empty loop instead of an
        // exception; Level has already reported its files as missing.
        for (const auto& f : fs::directory_iterator(dir_, ec)) {
            const std::string n = f.path().filename().string();
            bool known = false;
            for (const auto& [key, node] : levels_)
                known = known || n == leveltool::FileName(key.first, key.second);
            if (!known) Report(n, {"no level of the game has this name"});
        }
    }

    void Endless() {
        std::vector<std::string> problems;
        info_ = Reading([] { return endless::EndlessLevInfoData::Load(); });
        if (!info_) {
            for (const std::string& line : errors_)
                problems.push_back("the game's reader refuses it: " + line);
            if (errors_.empty()) problems.push_back("missing or unreadable");
        } else {
            level_rules::CheckEndless(*info_, problems);
        }
        Report("EndlessLevInfo.xml", problems);
    }

    void Billboards() {
        const pugi::xml_node root =
            eng_->GetAssets().Settings(CrossPromo::ISNSettingsAssetName).document_element();
        const CrossPromo promo = CrossPromo::FromSettings(root);
        std::vector<std::string> problems;
        level_rules::CheckBillboards(
            promo,
            [this](int pack, int level) -> const LevelNode* {
                const auto it = levels_.find({pack, level});
                // Gives null for a level that is unknown, could not be read, or lies outside the
                // story packs: 5-1 is a chunk and gives null even when loaded. The pointer refers
                // into `levels_`, which keeps its entries in place.
                return it != levels_.end() && it->second && pack <= kStoryPacks ? &*it->second : nullptr;
            },
            problems);
        Report("CrossPromoSettings.xml", problems);
    }

    /// Runs assembled as the game assembles them, for several seeds per pack.
    void Assembled() {
        const auto base = levels_.find({5, 0});
        // Returns without a message because Level or Endless has already reported the base or
        // configuration that is absent.
        if (!info_ || base == levels_.end() || !base->second) return;
        for (int pack = 1; pack <= kStoryPacks; ++pack) {
            std::vector<std::string> problems;
            // If none of the pack's chunks could be read this value stays, the reach test below
            // passes, and the chunks' own reports stand alone.
            float shortest = 1e9f;
            for (int n = 1; n <= kLevels; ++n) {
                const auto& c = levels_[{pack + kStoryPacks, n}];
                if (c) shortest = std::min(shortest, c->levelLength);
            }
            const LevelNode& b = *base->second;
            // The worst case, in which every chunk drawn is the shortest. With a base ending at x
            // 200 and 40 chunks of length 75, the run reaches 200 + 3000 = 3200.
            const float reach = b.levelOffset.x + b.levelLength + level_assembly::kChunks * shortest;
            if (reach < level_rules::kArenaEnd + level_rules::kGroundAfterFinish) {
                problems.push_back("40 of the shortest chunks reach only x " + std::to_string(reach));
            }
            for (int seed = 1; seed <= kAssembledRuns; ++seed) {
                // Fixed seeds make each validation repeat the same runs, with a different start
                // for each pack. Seed 2 of pack 3 starts at 2 * 7919 + 3 = 15841, and `picture
                // --seed 15841 arena3` starts its generator from that same state.
                std::uint64_t state =
                    static_cast<std::uint64_t>(seed) * 7919u + static_cast<std::uint64_t>(pack);
                const level_assembly::RandomInt random = [&state](int lo, int hi) {
                    // Unsigned overflow is intended here: the state wraps modulo 2^64.
                    state = state * 6364136223846793005ull + 1442695040888963407ull;
                    // The shift uses the upper 31 bits, since the low bits of such a generator
                    // repeat quickly. Both ends are included: for 1 to 9 the remainder is 0 to 8.
                    // `hi` must not be below `lo`, as `hi` = `lo` - 1 would divide by zero.
                    return lo + static_cast<int>((state >> 33) % static_cast<std::uint64_t>(hi - lo + 1));
                };
                const level_assembly::ChunkSource chunk = [this, pack](int n) -> std::optional<LevelNode> {
                    const auto& c = levels_[{pack + kStoryPacks, n}];
                    // Hands out a clone so that the stored chunk remains for the next draws and
                    // seeds.
                    return c ? std::optional<LevelNode>(c->Clone()) : std::nullopt;
                };
                const LevelNode run = level_assembly::Assemble(
                    b.Clone(), chunk, level_assembly::ScheduleOf(*info_, pack), random);
                std::vector<std::string> runProblems;
                level_rules::Check(run, level_rules::Kind::Assembled, assets_, runProblems);
                if (run.FinishPoint().x < level_rules::kArenaEnd)
                    runProblems.push_back("the finish lies before 3000");
                for (const std::string& p : runProblems)
                    problems.push_back("seed " + std::to_string(seed) + ": " + p);
            }
            Report("arena run of pack " + std::to_string(pack), problems);
        }
    }

    fs::path dir_;
    fs::path root_;
    std::unique_ptr<engine::Engine> eng_;
    std::unique_ptr<leveltool::ArtIndex> art_;
    level_rules::Assets assets_;
    // Keyed by pack and level; an empty value marks a file that is missing or was refused.
    std::map<std::pair<int, int>, std::optional<LevelNode>> levels_;
    std::optional<endless::EndlessLevInfoData> info_;
    std::vector<std::string> errors_;
    int files_ = 0;
    int problems_ = 0;
};

// ---- picture ----

int Pictures(const Args& a) {
    auto eng = MakeEngine(a.data);
    // A failure here is only reported, and the pictures are still attempted.
    if (TTF_Init() != 0) std::fprintf(stderr, "leveltool: no fonts: %s\n", TTF_GetError());
    const fs::path outDir = a.out.value_or(".");
    fs::create_directories(outDir);
    int failed = 0;
    for (const std::string& what : a.rest) {
        std::optional<LevelNode> level;
        int location = 1;
        std::string title;
        int pack = 0, number = 0;
        // The number is read after the five letters of "arena", so "arena2" gives pack 2. A bare
        // "arena" gives 0 and "arena9" is too high; both fall through, fail the "%d-%d" form too,
        // and end as "no level".
        if (what.starts_with("arena") && (pack = std::atoi(what.c_str() + 5)) >= 1 && pack <= kStoryPacks) {
            const auto base =
                xmlClassTemplate::LevelData::LoadLevel(xmlClassTemplate::LevelData::LevelPath(5, 0));
            const auto info = endless::EndlessLevInfoData::Load();
            if (base && info) {
                // The state starts anew for each argument, so an arena's picture depends on its
                // pack and seed and not on its place in the list.
                std::uint64_t state = a.seed;
                // The same steps as in Validator::Assembled; changing one alone would make equal
                // states give different runs.
                const level_assembly::RandomInt random = [&state](int lo, int hi) {
                    state = state * 6364136223846793005ull + 1442695040888963407ull;
                    return lo + static_cast<int>((state >> 33) % static_cast<std::uint64_t>(hi - lo + 1));
                };
                const level_assembly::ChunkSource chunk = [pack](int n) {
                    return xmlClassTemplate::LevelData::LoadLevel(
                        xmlClassTemplate::LevelData::LevelPath(pack + 4, n));
                };
                level =
                    level_assembly::Assemble(*base, chunk, level_assembly::ScheduleOf(*info, pack), random);
            }
            location = 5;
            title = "Arena of pack " + std::to_string(pack) + " (seed " + std::to_string(a.seed) + ")";
        } else if (std::sscanf(what.c_str(), "%d-%d", &pack, &number) == 2) {
            level =
                xmlClassTemplate::LevelData::LoadLevel(xmlClassTemplate::LevelData::LevelPath(pack, number));
            // Story pack p shows location p. Higher packs hold the arena's base and chunks, so
            // they take location 5 like the assembled runs.
            location = pack <= kStoryPacks ? pack : 5;
            title = "Level " + what;
        }
        if (!level) {
            std::fprintf(stderr, "leveltool: no level '%s'\n", what.c_str());
            ++failed;
            continue;
        }
        title += "   finish x " + std::to_string(static_cast<int>(level->finishPosition)) + ", " +
                 std::to_string(level->l_ai.size()) + " enemies, " + std::to_string(level->l_dynamic.size()) +
                 " obstacles, " + std::to_string(level->l_colletible.size()) + " pickups";
        const fs::path png = outDir / ("level_" + what + ".png");
        if (leveltool::Picture(*level, location, title, png)) {
            std::printf("leveltool: drew %s\n", png.c_str());
        } else {
            ++failed;
        }
    }
    TTF_Quit();
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Args> a = Parse(argc, argv);
    // Exit code 2 means wrong usage, while 1 means a command ran and found or met a problem.
    if (!a || (a->command != "generate" && a->command != "validate" && a->command != "picture")) {
        std::fprintf(stderr,
                     "usage: leveltool generate [--plan FILE] [--data DIR]\n"
                     "       leveltool validate [DIR]\n"
                     "       leveltool picture [--data DIR] [--out DIR] [--seed N] LEVEL...\n");
        return 2;
    }
    // The game's loaders log what they cannot read; the tool reports it in its own lines.
    engine::Debug::SetEcho(a->command == "picture");
    if (a->command == "generate") return Generate(*a);
    if (a->command == "validate") {
        const fs::path dir = a->rest.empty() ? fs::path(BM_DATA_DIR) / "GameData" : fs::path(a->rest.front());
        // The validator needs the parent folder, which a bare "GameData" or "." lacks until it is
        // made absolute. Normalising can leave a trailing slash, which the constructor handles.
        return Validator(fs::absolute(dir).lexically_normal()).Run();
    }
    return Pictures(*a);
}
