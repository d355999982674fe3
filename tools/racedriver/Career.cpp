// The career mode of the test driver: the whole game from the first start, through the game's own
// scenes only (see Career.hpp).

#include "tools/racedriver/Career.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "app/GameScenes.hpp"
#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "garage/GarageRules.hpp"
#include "garage/ShopModel.hpp"
#include "garage/ShopSettings.hpp"
#include "meta/CellContainerArena.hpp"
#include "meta/DailyView.hpp"
#include "meta/fortune/Fortune.hpp"
#include "meta/fortune/FortuneModel.hpp"
#include "race/EntranceScript.hpp"
#include "tools/racedriver/GamePlay.hpp"
#include "tools/racedriver/Meter.hpp"

namespace racedriver {
namespace {

constexpr std::size_t kKinds = garage::kUpgradeKinds;
/// Frames the start-up scenes may take: the age gate to come, the splash to hand over to the menu,
/// the comics to show their last panel, a window to open or close.
constexpr int kSceneFrames = 900;
constexpr int kComicsFrames = 540;
constexpr int kWindowFrames = 600;
/// Frames the gallery may take to offer the daily bonus after it opened.
constexpr int kDailyFrames = 90;
/// Frames a wheel spin runs before its Stop, and may take to come to rest and pay.
constexpr int kSpinFrames = 60;
constexpr int kRestFrames = 900;
/// Frames the arena window's bar may take to count a whole run up.
constexpr int kArenaBarFrames = 300;
/// Free-ruby videos watched at most on one visit of the gallery.
constexpr int kFreeRubyVideos = 3;
/// The first-start age: the age list moved up four entries per slow drag, 4 x 4 + 2 = 18.
constexpr int kAgeDrags = 4;

/// The clock of the player's world: it outlives each start of the game, so a start after a wait
/// begins where the wait ended.
struct World {
    std::int64_t utcMicros = 1767268800LL * 1000000;
};

/// The driver's own file in the data folder: the world's clock at the last start of the game, so
/// that a career resumed after a kill comes back later than anything its records hold.
constexpr const char* kClockFile = "racedriver-clock.txt";

void SaveClock(const std::string& dataDir, std::int64_t utcMicros) {
    const std::filesystem::path file = std::filesystem::path(dataDir) / kClockFile;
    const std::filesystem::path part = file.string() + ".part";
    std::ofstream(part) << utcMicros << "\n";
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
}

std::optional<std::int64_t> SavedClock(const std::string& dataDir) {
    std::ifstream in(std::filesystem::path(dataDir) / kClockFile);
    std::int64_t utcMicros = 0;
    if (!(in >> utcMicros) || utcMicros <= 0) return std::nullopt;
    return utcMicros;
}

/// What the player is in at this frame, as the frame lines name it.
const char* SeenPhase(engine::Engine& eng) {
    const engine::SceneManager& scenes = eng.Scenes();
    const std::string& scene = scenes.ActiveName();
    if (Fortune::IsOpen()) return "wheel";
    // The bonus's scene stays loaded after its window closed.
    if (scenes.IsLoaded(DailyView::kScene) && Player::Shown(eng.Find("DailyBonus", true))) return "daily";
    if (scene == Game::kPreloaderScene) return "scene-change";
    if (scene == "Race") {
        const Game::gameState state = Game::p_currentState;
        return state == Game::gameState::Finish ? "result" : "race";
    }
    if (scene == Game::GalleryScene())
        return Game::currentState() == Game::gameState::Shop ? "garage" : "gallery";
    return "menu";
}

/// The frame line, and the wait for the go-ahead on stdin (none once stdin is at its end).
void FrameLine() {
    static bool held = true;
    engine::Engine& eng = engine::Engine::Get();
    engine::Debug::Log("racedriver: frame " + std::to_string(engine::Time::FrameCount()) + " " +
                       SeenPhase(eng));
    char go = 0;
    if (held && ::read(STDIN_FILENO, &go, 1) != 1) held = false;
}

/// One start of the game: its headless screen and engine, on the world's clock.
class Session {
public:
    Session(World& world, const std::string& dataDir, std::uint64_t seed) : world_(world) {
        display_ = engine::Display::CreateHeadless(kScreenWidth, kScreenHeight);
        if (!display_) return;
        display_->SetDrawOnDemand(true);
        engine::Display::SetCurrent(display_.get());
        engine::Input::Reset();
        engine::EngineOptions options;
        options.dataDir = dataDir;
        options.seed = seed;
        options.clock = std::make_unique<engine::ManualClock>(world.utcMicros);
        ResetStatics();
        eng_ = std::make_unique<engine::Engine>(std::move(options));
        engine::Random::Seed(seed);
        RegisterGameScenes(eng_->Scenes());
        player_ = std::make_unique<Player>(*eng_);
        startFrame_ = engine::Time::FrameCount();
        SaveClock(dataDir, world.utcMicros);
    }
    ~Session() {
        if (eng_) {
            world_.utcMicros = eng_->GetClock().UtcMicros();
            eng_->NotifyQuit();
            engine::Time::SetTimeScale(1.0f);
            engine::PlayerPrefs::Close();
            ResetStatics();
            player_.reset();
            eng_.reset();
        }
        engine::Input::Reset();
        engine::Display::SetCurrent(nullptr);
        engine::Layers::Reset();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Ok() const { return eng_ != nullptr; }
    Player& player() { return *player_; }
    engine::Engine& eng() { return *eng_; }
    /// Game seconds this start has run.
    double Seconds() const { return static_cast<double>(engine::Time::FrameCount() - startFrame_) * kFrame; }

private:
    World& world_;
    std::unique_ptr<engine::Display> display_;
    std::unique_ptr<engine::Engine> eng_;
    std::unique_ptr<Player> player_;
    std::int64_t startFrame_ = 0;
};

bool Fail(const char* what) {
    std::fprintf(stderr, "racedriver: career: %s (the scene is %s)\n", what,
                 engine::Engine::Get().Scenes().ActiveName().c_str());
    return false;
}

bool InScene(Player& player, const char* scene, int frames) {
    engine::Engine& eng = player.Engine();
    return player.StepUntil([&eng, scene] { return eng.Scenes().ActiveName() == scene; }, frames);
}

/// A start of the game up to the level gallery: the age gate at the first start (18, as a new
/// player scrolls to it; a resumed career answers it whenever it shows), the splash, the menu's Play and, the
/// first time, the comics to their last panel. The game makes fuel endless at every start; the career pays
/// for each start, so it switches that off once the splash has passed.
bool Launch(Session& session, bool first) {
    Player& player = session.player();
    engine::Engine& eng = session.eng();
    eng.Scenes().Load(eng.Scenes().Names().front());
    player.Steps(10);
    const auto asked = [&player] { return player.Shown("AgeOkInactive") || player.Shown("AgeOk"); };
    if (!first)
        player.StepUntil([&] { return asked() || eng.Scenes().ActiveName() != "PreSplash"; }, kSceneFrames);
    const bool gate = eng.Scenes().ActiveName() == "PreSplash" && asked();
    if (first && !gate) return Fail("the first start shows no age gate");
    if (gate) {
        for (int i = 0; i < kAgeDrags; ++i) {
            player.Drag({640.0f, 440.0f}, {640.0f, 264.0f}, 60);
            player.Steps(30);
        }
        player.Drag({640.0f, 440.0f}, {640.0f, 352.0f}, 40);
        player.Steps(60);
        if (!player.Tap("AgeOk")) return Fail("the age gate has no OK button");
    }
    if (!InScene(player, "Menu", kSceneFrames)) return Fail("the splash did not hand over to the menu");
    Progress::gameEnergy().isInfinite = false;
    Progress::Save();
    player.Steps(10);
    if (!player.Tap("btnPlay")) return Fail("the menu has no Play button");
    // Play goes on after the menu's short transition: the comics the first time, else the gallery.
    player.StepUntil([&eng] { return eng.Scenes().ActiveName() != "Menu"; }, kSceneFrames);
    if (eng.Scenes().ActiveName() == "Comics") {
        // Five panels over eight seconds; a tap on the last one once it stands leads on.
        player.Steps(kComicsFrames);
        if (!player.Tap("Panel4")) return Fail("the comics show no last panel");
    }
    return AwaitGallery(player);
}

/// The daily bonus, when the gallery offers it: its take button tapped once. The rubies it paid.
int TakeDaily(Player& player, PackLedger& ledger) {
    const auto offered = [&player]() -> const char* {
        static const char* const kTake[] = {"Day1ButOk", "Day2ButOk", "Day3ButOk",
                                            "Day4ButOk", "Day5ButOk", "Day6ButOk"};
        for (const char* name : kTake) {
            if (player.Shown(name)) return name;
        }
        return nullptr;
    };
    if (!player.StepUntil([&] { return offered() != nullptr; }, kDailyFrames)) return 0;
    player.Steps(30);
    const char* take = offered();
    if (!take) return 0;
    // The day's x2 button doubles the bonus for a video: a new player takes that.
    const std::string twice = std::string(take) + "x2";
    const bool doubled = player.Shown(twice);
    const int before = Progress::shop().currency;
    player.Tap(doubled ? twice : std::string(take));
    player.StepUntil([&] { return offered() == nullptr; }, kWindowFrames);
    player.Steps(30);
    const int paid = Progress::shop().currency - before;
    // The video's half goes to the videos.
    const int video = doubled ? paid / 2 : 0;
    ledger.daily += paid - video;
    ledger.videos += video;
    ++ledger.dailyTaken;
    return paid;
}

/// The gallery's free-ruby video, watched while its button is up (three times, then it cools
/// down for hours). The rubies go to the videos.
void FreeRubies(Player& player, PackLedger& ledger) {
    for (int i = 0; i < kFreeRubyVideos && player.Shown("btnRuby"); ++i) {
        const int before = Progress::shop().currency;
        player.Tap("btnRuby");
        player.Steps(30);
        if (Progress::shop().currency == before) break;
        ledger.videos += Progress::shop().currency - before;
    }
}

/// Gadget `slot` of the red car is paid: built, or building on the clock.
bool Paid(const Progress::Shop::CarInfo& car, int slot) {
    return car.boughtGadgets[static_cast<std::size_t>(slot)] || ShopModel::Crafting(slot);
}

/// What the garage policy can buy next: the cheapest upgrade level or unbought gadget that the
/// rubies held pay for, or nothing.
struct Purchase {
    bool gadget = false;
    int index = 0;
    int price = 0;
};
std::optional<Purchase> Cheapest(const ShopModel& model) {
    const int rubies = Progress::shop().currency;
    const Progress::Shop::CarInfo& car = Progress::shop().Cars[0];
    std::optional<Purchase> best;
    const auto consider = [&](Purchase p) {
        if (p.price > 0 && p.price <= rubies && (!best || p.price < best->price)) best = p;
    };
    for (int kind = 0; kind < static_cast<int>(kKinds); ++kind) {
        if (garage::Level(car, kind) < Progress::kMaxUpgradeLevel)
            consider({false, kind, model.NextPrice(kind)});
    }
    const std::vector<int>& gadgets = ShopSettings::GetShopData().gadgetsPrices;
    for (int slot = 0; slot < garage::kGadgets; ++slot) {
        if (!Paid(car, slot)) consider({true, slot, gadgets[static_cast<std::size_t>(slot)]});
    }
    return best;
}

/// The price of the cheapest upgrade level or gadget the red car has not got yet; 0 when it has
/// them all.
int CheapestLeft() {
    const Progress::Shop::CarInfo& car = Progress::shop().Cars[0];
    const ShopSettings::ShopData& table = ShopSettings::GetShopData();
    int cheapest = 0;
    const auto consider = [&cheapest](int price) {
        if (price > 0 && (cheapest == 0 || price < cheapest)) cheapest = price;
    };
    for (int kind = 0; kind < static_cast<int>(kKinds); ++kind) {
        const int level = garage::Level(car, kind);
        const std::vector<int>& row = table.Row(kind);
        if (level < Progress::kMaxUpgradeLevel && level + 1 < static_cast<int>(row.size()))
            consider(row[static_cast<std::size_t>(level + 1)]);
    }
    for (int slot = 0; slot < garage::kGadgets; ++slot) {
        if (!Paid(car, slot)) consider(table.gadgetsPrices[static_cast<std::size_t>(slot)]);
    }
    return cheapest;
}

/// The garage, opened from the gallery (after a race always, else only when `always` is false and
/// something is affordable), the cheapest affordable item bought until none is, closed back to
/// the gallery.
bool Shop(Player& player, PackLedger& ledger, bool always) {
    const int cheapest = CheapestLeft();
    if (!always && (cheapest == 0 || cheapest > Progress::shop().currency)) return true;
    ShopModel* model = OpenGarage(player);
    if (!model) return false;
    // The garage buys for the red car: once the arena prize has given the tank, which the prize
    // selects, the player drives the tank and the red car's rows are not shown.
    while (model->CurrentCar() == 0) {
        const std::optional<Purchase> next = Cheapest(*model);
        if (!next) break;
        const std::optional<int> paid =
            next->gadget ? BuyGadget(player, *model, next->index) : BuyUpgrade(player, *model, next->index);
        if (!paid) return false;
        (next->gadget ? ledger.gadgets : ledger.upgrades) += *paid;
    }
    return CloseGarage(player, *model);
}

/// The wheel from the result window while tickets are held: every ticket spun (Spin once the wheel
/// has rolled in and stands still, Stop a second later, the prize paid at rest), then the window
/// closed with Back. The rubies it paid go to the ledger.
void SpinWheel(Player& player, const char* window, PackLedger& ledger) {
    const std::string button = std::string(window) + "_wheel";
    if (Progress::levels().tickets <= 0 || !player.Tap(button)) return;
    const auto still = [] {
        const FortuneModel* m = Fortune::pInstance.Get();
        const Fortune* wheel = m ? m->fortune.Get() : nullptr;
        return m && wheel && !m->animating && !m->isMoving && !wheel->spinning;
    };
    if (!player.StepUntil([&] { return still() && player.Shown("fortune_start"); }, kWindowFrames)) return;
    // Every prize is rubies or a booster.
    const auto winnings = [] {
        const Progress::Shop& shop = Progress::shop();
        return static_cast<long long>(shop.currency) + shop.healthBost + shop.turboBoost + shop.restoreBoost;
    };
    while (Progress::levels().tickets > 0) {
        const int tickets = Progress::levels().tickets;
        const int before = Progress::shop().currency;
        const long long won = winnings();
        player.Tap("fortune_start");
        player.Steps(kSpinFrames);
        player.Tap("fortune_stop");
        const bool paid = player.StepUntil(
            [&] { return Progress::levels().tickets < tickets && winnings() != won && still(); },
            kRestFrames);
        player.Steps(kSpinFrames);
        if (!paid) {
            std::fprintf(stderr, "racedriver: career: a spin of the wheel paid nothing\n");
            break;
        }
        ledger.wheel += Progress::shop().currency - before;
        ++ledger.spins;
    }
    player.Back();
    const std::string levels = std::string(window) + "_levels";
    player.StepUntil([&] { return !Fortune::IsOpen() && player.Shown(levels); }, kWindowFrames);
    player.Steps(30);
}

/// After a run: the arena's prize part taken, the wheel spun, then the result window's Levels back
/// to the gallery.
bool BackToGallery(Player& player, PackLedger& ledger) {
    static const char* const kWindows[] = {"finish", "arena", "gameover"};
    const char* window = nullptr;
    const auto shown = [&] {
        for (const char* w : kWindows) {
            if (player.Shown(std::string(w) + "_levels")) {
                window = w;
                return true;
            }
        }
        return false;
    };
    // A run that reached the time limit is given up through the pause window's Levels.
    if (Game::p_currentState == Game::gameState::Race && player.Tap("btn_pause")) {
        player.Steps(10);
        if (!player.Tap("btn_levels")) return Fail("the pause window has no Levels button");
        return AwaitGallery(player);
    }
    if (!player.StepUntil(shown, kWindowFrames * 2)) return Fail("no result window came");
    player.Steps(120);
    // The arena window counts the run's distance up on its bar (15 units a frame) before it
    // offers the prize part of an arena won for the first time.
    if (std::string_view(window) == "arena")
        player.StepUntil([&player] { return player.Shown("arena_take"); }, kArenaBarFrames);
    if (player.Shown("arena_take")) {
        player.Tap("arena_take");
        player.Steps(60);
    }
    SpinWheel(player, window, ledger);
    if (!player.Tap(std::string(window) + "_levels")) return Fail("the result window has no Levels button");
    return AwaitGallery(player);
}

/// True when the arena of `pack` stands open on the gallery's strip.
bool ArenaOpen(Player& player, int pack) {
    const engine::SceneObject* o = player.Engine().Find("arena_" + std::to_string(pack), false);
    const CellContainerArena* cell = o ? o->GetComponent<CellContainerArena>() : nullptr;
    return cell && cell->state != CellContainerArena::State::Closed;
}

void Book(PackLedger& ledger, const Outcome& out) {
    ++ledger.starts;
    ledger.pickups += out.pickups;
    ledger.kills += out.killRubies;
    ledger.bonuses += out.bonus;
    ledger.deaths += out.deaths;
    ledger.revives += out.revives;
    ledger.tickets += out.tickets;
}

void Close(PackLedger& ledger) {
    const Progress::Shop::CarInfo& car = Progress::shop().Cars[0];
    for (int kind = 0; kind < static_cast<int>(kKinds); ++kind)
        ledger.levels[static_cast<std::size_t>(kind)] = garage::Level(car, kind);
    ledger.gadgetsOwned = 0;
    for (int slot = 0; slot < garage::kGadgets; ++slot) ledger.gadgetsOwned += Paid(car, slot) ? 1 : 0;
    ledger.held = Progress::shop().currency;
    ledger.cheapestLeft = CheapestLeft();
    ledger.tank = Progress::shop().Cars[1].bought;
    ledger.tankDriven = Progress::shop().activeCar == 1;
}

/// The career's state across the starts of the game.
class Career {
public:
    Career(const CareerPlan& plan, const std::string& dataDir) : plan_(plan), dataDir_(dataDir) {}

    CareerOutcome Run() {
        if (plan_.resume) {
            if (const std::optional<std::int64_t> saved = SavedClock(dataDir_))
                world_.utcMicros = NextSession(*saved / kMicros + 1) * kMicros;
        }
        session_ = std::make_unique<Session>(world_, dataDir_, plan_.seed);
        if (!session_->Ok() || !Launch(*session_, !plan_.resume)) return Stop("the first start");
        // The gallery's hand tutorial starts 1-1 (a resumed career meets it only until it is taken).
        Player& first = session_->player();
        first.Steps(30);
        bool started = false;
        if (!plan_.resume || first.Shown("btn_tutorial")) {
            if (!first.Tap("btn_tutorial")) return Stop("the hand tutorial");
            if (!InScene(first, EntranceScript::kScene, kSceneFrames))
                return Stop("the hand tutorial's start");
            started = true;
        } else if (!Resume()) {
            return Stop("the resumed start");
        }
        for (int pack = 1; pack <= plan_.packs; ++pack) {
            for (int level = 1; level <= game_rules::kLevelsPerPack; ++level) {
                RunPlan run;
                run.pack = pack;
                run.level = level;
                if (plan_.resume && Progress::levels().Pack(pack).Level(level).rewarded) continue;
                if (!PlayLevel(run, started, plan_.tries)) return Stop(Label(run));
                started = false;
                for (int arena = 1; arena <= plan_.packs; ++arena) {
                    if (arenaPlayed_[static_cast<std::size_t>(arena)] ||
                        !ArenaOpen(session_->player(), arena))
                        continue;
                    arenaPlayed_[static_cast<std::size_t>(arena)] = true;
                    if (!PlayArena(arena, arena)) return Stop(Label(ArenaRun(arena)));
                }
            }
            // An arena lost before is tried again at the end of each later pack, with the car
            // that pack's rubies bought, and every lost arena once more at the end of the career.
            const int last = pack == plan_.packs ? pack : pack - 1;
            for (int arena = 1; arena <= last; ++arena) {
                if (arenaPlayed_[static_cast<std::size_t>(arena)] && !ArenaWon(arena) &&
                    !PlayArena(arena, pack))
                    return Stop(Label(ArenaRun(arena)));
            }
            Close(outcome_.packs[static_cast<std::size_t>(pack)]);
            meter::Mark("after pack " + std::to_string(pack));
        }
        outcome_.finished = true;
        End();
        return outcome_;
    }

private:
    PackLedger& Ledger(int pack) { return outcome_.packs[static_cast<std::size_t>(pack)]; }

    static RunPlan ArenaRun(int arena) {
        RunPlan a;
        a.pack = arena;
        a.arena = true;
        return a;
    }
    static bool ArenaWon(int arena) {
        const Progress::Levels& l = Progress::levels();
        const bool won[] = {l.winArena1, l.winArena2, l.winArena3, l.winArena4};
        return won[arena - 1];
    }
    /// The arena of pack `arena`, its runs booked in the ledger of pack `book`: false only when
    /// the game did not go on as a player expects (a lost arena is no failure).
    bool PlayArena(int arena, int book) {
        PlayLevel(ArenaRun(arena), false, plan_.arenaTries, book);
        return failure_.empty();
    }

    /// A resumed career in the gallery: the arenas its records hold as won are not played again;
    /// the daily bonus and the garage come as at any later start of the game.
    bool Resume() {
        Progress::Levels& levels = Progress::levels();
        for (int arena = 1; arena <= game_rules::kPacks; ++arena)
            arenaPlayed_[static_cast<std::size_t>(arena)] = ArenaWon(arena);
        int pack = plan_.packs;
        for (int p = plan_.packs; p >= 1; --p) {
            for (int l = 1; l <= game_rules::kLevelsPerPack; ++l) {
                if (!levels.Pack(p).Level(l).rewarded) pack = p;
            }
        }
        PackLedger& ledger = Ledger(pack);
        TakeDaily(session_->player(), ledger);
        if (!Shop(session_->player(), ledger, false)) {
            failure_ = "the garage";
            return false;
        }
        return true;
    }

    CareerOutcome Stop(const std::string& where) {
        outcome_.stoppedAt = where + (failure_.empty() ? "" : " (" + failure_ + ")");
        End();
        return outcome_;
    }
    /// The game seconds of the running start since the last count go to the pack being played.
    void Account() {
        if (!session_ || pack_ < 1) return;
        Ledger(pack_).playSeconds += session_->Seconds() - counted_;
        counted_ = session_->Seconds();
    }
    void End() {
        Account();
        if (pack_ >= 1 && !outcome_.stoppedAt.empty()) Close(Ledger(pack_));
        session_.reset();
    }

    /// Plays a level (or arena) until it is finished or its tries are used: each start from the
    /// gallery (after a wait when the tank cannot pay), the race, the way back to the gallery, the
    /// daily bonus when it is offered there and the garage. False when it was not finished;
    /// `failure_` is set when the game itself did not go on as a player expects.
    bool PlayLevel(const RunPlan& base, bool alreadyStarted, int tries, int book = 0) {
        RunPlan run = base;
        run.seed = plan_.seed;
        run.limit = plan_.limit;
        run.trace = plan_.trace;
        Account();
        pack_ = book > 0 ? book : run.pack;
        PackLedger& ledger = Ledger(pack_);
        for (int attempt = 0; attempt < tries; ++attempt) {
            // After a lost run the player takes the boosters held into the next start.
            run.boost = attempt > 0;
            if (!(alreadyStarted && attempt == 0)) {
                if (!Prepare(run, ledger)) return false;
            }
            // The race's handlers hold both until its scene is gone: they live with the career.
            out_ = {};
            crossed_ = false;
            const Outcome& out = out_;
            Play(run, session_->player(), out_, crossed_);
            // A run given up at the time limit through the pause window banks nothing.
            if (Game::p_currentState == Game::gameState::Race)
                out_.pickups = out_.killRubies = out_.bonus = 0;
            Book(ledger, out);
            std::printf("career %s\n", Line(run, out).c_str());
            std::fflush(stdout);
            if (!out.finished) ++ledger.lost;
            if (!BackToGallery(session_->player(), ledger)) {
                failure_ = "the way back to the gallery";
                return false;
            }
            TakeDaily(session_->player(), ledger);
            FreeRubies(session_->player(), ledger);
            if (!Shop(session_->player(), ledger, true)) {
                failure_ = "the garage";
                return false;
            }
            if (out.finished) {
                if (run.arena) {
                    Ledger(run.pack).arenaWon = true;
                    Ledger(run.pack).arenaWonIn = pack_;
                }
                return true;
            }
        }
        return false;
    }

    /// In the gallery before a start: the fuel for it (when the tank cannot pay, a wait for a full
    /// tank and a new start of the game, its daily bonus and the garage); then the cell.
    bool Prepare(const RunPlan& run, PackLedger& ledger) {
        const game_rules::RunKind kind = run.arena ? game_rules::RunKind::Arena : game_rules::RunKind::Story;
        if (GameEnergyLogic::GetEnergy() < GameEnergyLogic::StartCost(kind)) {
            if (!WaitForFuel(ledger)) return false;
            TakeDaily(session_->player(), ledger);
            FreeRubies(session_->player(), ledger);
            if (!Shop(session_->player(), ledger, false)) {
                failure_ = "the garage";
                return false;
            }
        }
        session_->player().Steps(10);
        if (!StartFromGallery(run, session_->player())) {
            failure_ = "the start from the gallery";
            return false;
        }
        return true;
    }

    /// The player leaves the game with an empty tank and starts it again at the next session that
    /// finds the tank full.
    bool WaitForFuel(PackLedger& ledger) {
        const int missing = GameEnergyLogic::StartCost(game_rules::RunKind::Story) * kStartsPerTank -
                            GameEnergyLogic::GetEnergy();
        const double refill =
            static_cast<double>(std::max(missing, 1)) * GameEnergyLogic::GetRestoreTime() + 1.0;
        Account();
        counted_ = 0.0;
        session_.reset();
        const std::int64_t left = world_.utcMicros / kMicros;
        const std::int64_t back = NextSession(left + static_cast<std::int64_t>(refill));
        const double wait = static_cast<double>(back - left);
        world_.utcMicros = back * kMicros;
        ++ledger.fuelWaits;
        ledger.waitSeconds += wait;
        session_ =
            std::make_unique<Session>(world_, dataDir_, plan_.seed + static_cast<std::uint64_t>(++starts_));
        if (!session_->Ok() || !Launch(*session_, false)) {
            failure_ = "a start of the game after a fuel wait";
            return false;
        }
        if (!GameEnergyLogic::isEnergyFull()) {
            failure_ = "the tank was not full after the wait";
            return false;
        }
        return true;
    }

    /// The player plays twice a day, from 08:00 and from 20:00 (UTC, the game's local time here),
    /// and comes back at the first of those moments (seconds since 1970) at or after `ready`.
    static std::int64_t NextSession(std::int64_t ready) {
        constexpr std::int64_t kDay = 86400;
        constexpr std::int64_t kHour = 3600;
        const std::int64_t day = ready / kDay * kDay;
        for (const std::int64_t at : {day + 8 * kHour, day + 20 * kHour}) {
            if (at >= ready) return at;
        }
        return day + kDay + 8 * kHour;
    }
    static constexpr std::int64_t kMicros = 1000000;

    /// A full tank pays this many story starts.
    static constexpr int kStartsPerTank = 10;

    const CareerPlan& plan_;
    std::string dataDir_;
    World world_;
    // Declared before the session, so they outlive its engine.
    Outcome out_;
    bool crossed_ = false;
    std::unique_ptr<Session> session_;
    CareerOutcome outcome_;
    std::array<bool, game_rules::kPacks + 1> arenaPlayed_{};
    std::string failure_;
    int pack_ = 0;
    int starts_ = 0;
    double counted_ = 0.0;
};

}  // namespace

CareerOutcome DriveCareer(const CareerPlan& plan, const std::string& dataDir) {
    if (plan.frameLines) Player::afterFrame = FrameLine;
    Career career(plan, dataDir);
    CareerOutcome outcome = career.Run();
    Player::afterFrame = nullptr;
    return outcome;
}

std::string CareerTable(const CareerPlan& plan, const CareerOutcome& outcome) {
    std::string out;
    char line[256];
    const auto row = [&](const char* name, auto value) {
        std::snprintf(line, sizeof line, "%-22s", name);
        out += line;
        for (int p = 1; p <= plan.packs; ++p) {
            std::snprintf(line, sizeof line, " %12s",
                          value(outcome.packs[static_cast<std::size_t>(p)]).c_str());
            out += line;
        }
        out += "\n";
    };
    const auto num = [](int v) { return std::to_string(v); };
    out = "pack                  ";
    for (int p = 1; p <= plan.packs; ++p) {
        std::snprintf(line, sizeof line, " %12d", p);
        out += line;
    }
    out += "\n";
    out += "rubies earned\n";
    row("  pickups", [&](const PackLedger& l) { return num(l.pickups); });
    row("  kills", [&](const PackLedger& l) { return num(l.kills); });
    row("  first-win bonuses", [&](const PackLedger& l) { return num(l.bonuses); });
    row("  daily bonus", [&](const PackLedger& l) { return num(l.daily); });
    row("  wheel", [&](const PackLedger& l) { return num(l.wheel); });
    row("  videos", [&](const PackLedger& l) { return num(l.videos); });
    out += "rubies spent\n";
    row("  upgrades", [&](const PackLedger& l) { return num(l.upgrades); });
    row("  gadgets", [&](const PackLedger& l) { return num(l.gadgets); });
    row("rubies held at the end", [&](const PackLedger& l) { return num(l.held); });
    row("garage levels", [&](const PackLedger& l) {
        std::string s;
        for (std::size_t k = 0; k < kKinds; ++k) s += (k ? "," : "") + std::to_string(l.levels[k]);
        return s;
    });
    row("gadgets paid", [&](const PackLedger& l) { return num(l.gadgetsOwned); });
    row("starts", [&](const PackLedger& l) { return num(l.starts); });
    row("runs lost", [&](const PackLedger& l) { return num(l.lost); });
    row("arena won", [&](const PackLedger& l) {
        if (!l.arenaWon) return std::string("no");
        return l.arenaWonIn == 0 || &l == &outcome.packs[static_cast<std::size_t>(l.arenaWonIn)]
                   ? std::string("yes")
                   : "in pack " + num(l.arenaWonIn);
    });
    row("tank owned", [&](const PackLedger& l) {
        return std::string(l.tank ? (l.tankDriven ? "yes, in use" : "yes") : "no");
    });
    row("deaths", [&](const PackLedger& l) { return num(l.deaths); });
    row("revives", [&](const PackLedger& l) { return num(l.revives); });
    row("tickets / spins", [&](const PackLedger& l) { return num(l.tickets) + " / " + num(l.spins); });
    row("daily bonuses", [&](const PackLedger& l) { return num(l.dailyTaken); });
    row("fuel waits", [&](const PackLedger& l) {
        return num(l.fuelWaits) + " (" + num(static_cast<int>(l.waitSeconds / 60.0 + 0.5)) + " min)";
    });
    row("play time (min)", [&](const PackLedger& l) {
        std::snprintf(line, sizeof line, "%.1f", l.playSeconds / 60.0);
        return std::string(line);
    });
    if (!outcome.finished) out += "stopped at " + outcome.stoppedAt + "\n";
    return out;
}

}  // namespace racedriver
