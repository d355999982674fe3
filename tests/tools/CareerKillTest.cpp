// A career killed with SIGKILL again and again keeps everything a window showed as the player's.
// The test driver plays the career in a child process on one data folder, holding the game after
// every frame with a line "racedriver: frame N PHASE" until the test lets it go on. Each kill aims
// at one of the phases a player passes through (the menus, the gallery, the garage, the daily bonus,
// a race, its result window, the wheel, a scene change): it comes a random number of frame lines
// into that phase, so it lands at the same frame however fast or loaded the machine is. The game
// logs "Stored and shown: ..." whenever a window shows a purchase, banked rubies or an opened level
// as done; after each kill the store must open, every record must read, and every such line must
// still hold in the records. The driver then resumes the career from the same folder, until it ends
// and a new one begins.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "core/Progress.hpp"
#include "engine/platform/Prefs.hpp"
#include "garage/GarageRules.hpp"

namespace {

namespace fs = std::filesystem;

/// Kills in a run of the test: BM_CAREER_KILLS in the environment, else the build's count.
int Kills() {
    const char* env = std::getenv("BM_CAREER_KILLS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : BM_CAREER_KILLS;
}

constexpr const char* kFrameLine = "racedriver: frame ";
constexpr const char* kShownLine = "Stored and shown: ";

/// The phases a kill aims at, and how many frame lines into a phase it comes at most (a phase
/// that ends sooner is counted on at its next turn in the same start of the game).
struct Phase {
    const char* name;
    int frames;
};
constexpr std::array<Phase, 8> kPhases = {{{"menu", 600},
                                           {"gallery", 150},
                                           {"garage", 150},
                                           {"daily", 100},
                                           {"race", 3500},
                                           {"result", 200},
                                           {"wheel", 1000},
                                           {"scene-change", 2}}};

/// The driver in a child process: its stdout and stderr read line by line, its stdin the go-ahead
/// after each frame.
class Child {
public:
    Child(const fs::path& data, int seed) {
        int out[2];
        int in[2];
        if (pipe(out) != 0 || pipe(in) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDERR_FILENO);
            dup2(out[1], STDOUT_FILENO);
            for (const int fd : {out[0], out[1], in[0], in[1]}) close(fd);
            const std::string s = std::to_string(seed);
            execl(BM_RACEDRIVER, BM_RACEDRIVER, "--career", "--resume", "--frame-lines", "--seed", s.c_str(),
                  "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        close(in[0]);
        go_ = in[1];
        in_ = fdopen(out[0], "r");
    }
    ~Child() {
        Kill();
        if (in_) std::fclose(in_);
        if (go_ >= 0) close(go_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    std::optional<std::string> Line() {
        if (!in_) return std::nullopt;
        std::string l;
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), in_)) {
            l += buf.data();
            if (l.back() == '\n') {
                l.pop_back();
                return l;
            }
        }
        if (l.empty()) return std::nullopt;
        return l;
    }
    /// Lets the game run its next frame.
    void Go() {
        const char c = 1;
        if (go_ >= 0 && write(go_, &c, 1) != 1) {
            close(go_);
            go_ = -1;
        }
    }
    /// SIGKILL and the wait for it; true when the signal ended it (not an exit of its own).
    bool Kill() {
        if (pid_ <= 0) return false;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int go_ = -1;
    FILE* in_ = nullptr;
};

/// The two records the shown lines speak of, as stored.
struct Stored {
    bool store = false;
    Progress::Shop shop;
    Progress::Levels levels;
};

template <class R>
bool ReadRecord(const char* field, R& out) {
    const std::optional<engine::PlayerPrefs::StoredValue> v =
        engine::PlayerPrefs::GetStored(Progress::Key<R>(field));
    if (!v) return true;  // Never saved: the defaults, as the game would load it.
    std::optional<R> r = Progress::Deserialize<R>(v->bytes);
    if (!r) return false;
    out = std::move(*r);
    return true;
}

/// Opens the store as the game does at start (recovering what the kill left in its journal).
Stored ReadStored(const fs::path& data, std::string& error) {
    Stored s;
    if (!fs::exists(data / "prefs.sqlite")) return s;
    if (!engine::PlayerPrefs::Open(data / "prefs.sqlite")) {
        error = "the store does not open";
        return s;
    }
    s.store = true;
    if (!ReadRecord("p_shop", s.shop)) error = "the shop record does not read";
    if (!ReadRecord("p_levels", s.levels)) error = "the levels record does not read";
    engine::PlayerPrefs::Close();
    return s;
}

/// The records tool's reading of the folder: its exit and what it wrote.
std::pair<int, std::string> RecordsTool(const fs::path& data) {
    std::string text;
    const std::string command = std::string(BM_RECORDS) + " --data-dir '" + data.string() + "' 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return {-1, text};
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) text += buf.data();
    return {pclose(p), text};
}

bool GadgetPaid(Progress::Shop shop, int slot) {
    const DateTime* start = garage::CraftStart(shop, slot);
    return shop.Cars[0].boughtGadgets[static_cast<std::size_t>(slot)] ||
           (start && *start != DateTime::MinValue());
}

/// Everything the shown lines of one career said is the player's: it must all be in the store.
struct Shown {
    std::array<int, garage::kUpgradeKinds> upgrades{};
    std::array<bool, garage::kGadgets> paid{};
    std::array<bool, garage::kGadgets> built{};
    std::vector<std::pair<int, int>> won;
    std::vector<std::pair<int, int>> open;
    std::array<bool, 5> arenas{};
    /// The last daily bonus's day, and the rubies the last shown line showed (-1: none yet), both
    /// of this start of the game only: the streak starts again after two days without a take.
    int dailyDay = 0;
    int rubies = -1;
    int lines = 0;

    void Read(const std::string& line) {
        static const std::regex upgrade(R"(upgrade ([0-9]) at level ([0-9]))");
        static const std::regex gadget(R"(gadget ([0-9]) (paid|built))");
        static const std::regex level(R"(level ([0-9])-([0-9]) (won|open))");
        static const std::regex arena(R"(arena ([0-9]) won)");
        static const std::regex daily(R"(daily bonus [0-9]+, day ([0-9]+))");
        static const std::regex rubiesAtEnd(R"(; rubies ([0-9]+)$)");
        ++lines;
        std::smatch m;
        if (std::regex_search(line, m, upgrade)) {
            int& u = upgrades[static_cast<std::size_t>(std::stoi(m[1]))];
            u = std::max(u, std::stoi(m[2]));
        }
        if (std::regex_search(line, m, gadget)) {
            (m[2] == "paid" ? paid : built)[static_cast<std::size_t>(std::stoi(m[1]))] = true;
        }
        for (auto it = std::sregex_iterator(line.begin(), line.end(), level); it != std::sregex_iterator();
             ++it) {
            ((*it)[3] == "won" ? won : open).emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
        }
        if (std::regex_search(line, m, arena)) arenas[static_cast<std::size_t>(std::stoi(m[1]))] = true;
        if (std::regex_search(line, m, daily)) dailyDay = std::max(dailyDay, std::stoi(m[1]));
        if (std::regex_search(line, m, rubiesAtEnd)) rubies = std::stoi(m[1]);
    }
};

/// What of `shown` the stored records lost, or nothing. `owned` is what the garage held as the
/// start of the game began plus every purchase shown since: fewer rubies than the last shown line
/// are only right when the store holds a purchase beyond it (paid, but killed before it showed).
std::string Lost(const Shown& shown, const Stored& s, const Shown& owned) {
    const Progress::Shop::CarInfo& car = s.shop.Cars[0];
    bool beyond = false;
    for (int k = 0; k < garage::kUpgradeKinds; ++k) {
        const int level = garage::Level(car, k);
        if (level < shown.upgrades[static_cast<std::size_t>(k)])
            return "upgrade " + std::to_string(k) + " level";
        beyond = beyond || level > owned.upgrades[static_cast<std::size_t>(k)];
    }
    for (int g = 0; g < garage::kGadgets; ++g) {
        const auto i = static_cast<std::size_t>(g);
        if (shown.paid[i] && !GadgetPaid(s.shop, g)) return "gadget " + std::to_string(g) + " paid";
        if (shown.built[i] && !car.boughtGadgets[i]) return "gadget " + std::to_string(g) + " built";
        beyond = beyond || (GadgetPaid(s.shop, g) && !owned.paid[i] && !owned.built[i]);
    }
    Progress::Levels levels = s.levels;
    for (const auto& [p, l] : shown.won) {
        if (!levels.Pack(p).Level(l).rewarded)
            return "level " + std::to_string(p) + "-" + std::to_string(l) + " won";
    }
    for (const auto& [p, l] : shown.open) {
        if (!levels.Pack(p).Level(l).isOpen)
            return "level " + std::to_string(p) + "-" + std::to_string(l) + " open";
    }
    const std::array<bool, 5> arenas = {false, levels.winArena1, levels.winArena2, levels.winArena3,
                                        levels.winArena4};
    for (std::size_t a = 1; a < arenas.size(); ++a) {
        if (shown.arenas[a] && !arenas[a]) return "arena " + std::to_string(a) + " won";
    }
    if (levels.dayEnded < shown.dailyDay) return "daily bonus day " + std::to_string(shown.dailyDay);
    if (shown.rubies >= 0 && s.shop.currency < shown.rubies && !beyond)
        return "rubies: " + std::to_string(s.shop.currency) + " stored, " + std::to_string(shown.rubies) +
               " shown";
    return {};
}

/// What the garage holds in the store, as a shown record.
Shown Owned(const Stored& s) {
    Shown o;
    for (int k = 0; k < garage::kUpgradeKinds; ++k)
        o.upgrades[static_cast<std::size_t>(k)] = garage::Level(s.shop.Cars[0], k);
    for (int g = 0; g < garage::kGadgets; ++g) o.paid[static_cast<std::size_t>(g)] = GadgetPaid(s.shop, g);
    return o;
}

TEST(CareerKillTest, AKilledCareerKeepsEverythingAWindowShowedAsDone) {
    const int kills = Kills();
    const fs::path data = fs::temp_directory_path() / ("bm-career-kill-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(data, ec);
    std::mt19937 rng(3701);
    std::map<std::string, int> killedIn;
    int careers = 0;
    int killed = 0;
    int starts = 0;
    int afterShown = 0;
    int shownLines = 0;
    Shown career;
    bool fresh = true;
    while (killed < kills) {
        SCOPED_TRACE("kill " + std::to_string(killed) + ", start " + std::to_string(starts));
        if (fresh) {
            fs::remove_all(data, ec);
            fs::create_directories(data);
            career = {};
            ++careers;
            fresh = false;
        }
        std::string error;
        const Stored before = ReadStored(data, error);
        ASSERT_TRUE(error.empty()) << error;
        Shown owned = Owned(before);
        const std::size_t target = std::uniform_int_distribution<std::size_t>(0, kPhases.size() - 1)(rng);
        const int at = std::uniform_int_distribution<int>(1, kPhases[target].frames)(rng);
        // Half the kills come while the game waits after the frame, half as it runs the next one.
        const bool running = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
        ++starts;
        Child child(data, 1 + careers);
        ASSERT_GT(child.Pid(), 0);
        int inPhase = 0;
        std::string phase = "menu";
        career.rubies = -1;
        career.dailyDay = 0;
        std::vector<std::string> tail;
        bool kill = false;
        const auto take = [&](const std::string& line) {
            if (line.starts_with(kFrameLine)) {
                phase = line.substr(line.rfind(' ') + 1);
                return true;
            }
            if (tail.size() == 8) tail.erase(tail.begin());
            tail.push_back(line);
            if (line.starts_with(kShownLine)) {
                career.Read(line);
                owned.Read(line);
            }
            return false;
        };
        while (const std::optional<std::string> line = child.Line()) {
            if (!take(*line)) continue;
            if (phase == kPhases[target].name && ++inPhase >= at) {
                kill = true;
                break;
            }
            child.Go();
        }
        if (!kill) {
            // The career ended on its own (done, or stopped at a level it could not win).
            ASSERT_FALSE(child.Kill()) << "the driver was killed by something else";
            std::printf("a career ended after %d starts:\n", starts);
            for (const std::string& l : tail) std::printf("  %s\n", l.c_str());
            fresh = true;
        } else {
            if (running) child.Go();
            ASSERT_TRUE(child.Kill()) << "the game ended before its kill";
            // What the game wrote before it died counts too.
            while (const std::optional<std::string> line = child.Line()) take(*line);
            ++killed;
            ++killedIn[phase];
            if (career.rubies >= 0) ++afterShown;
        }
        const Stored after = ReadStored(data, error);
        ASSERT_TRUE(error.empty()) << error;
        if (!after.store) {
            EXPECT_EQ(career.lines, 0) << "lines showed things as stored, and no store was made";
            continue;
        }
        const auto [status, text] = RecordsTool(data);
        ASSERT_EQ(status, 0) << text;
        // A record that does not read is reported as a warning, a broken store as an error.
        EXPECT_EQ(text.find("[warning]"), std::string::npos) << text;
        EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
        const std::string lost = Lost(career, after, owned);
        EXPECT_TRUE(lost.empty()) << "killed in " << phase << ": lost " << lost;
        shownLines = std::max(shownLines, career.lines);
    }
    fs::remove_all(data, ec);
    std::printf("%d kills over %d starts of the game in %d careers:", killed, starts, careers);
    for (const auto& [name, n] : killedIn) std::printf(" %s %d", name.c_str(), n);
    std::printf("; %d after a shown line of their start\n", afterShown);
    // Every phase was hit once the count is big enough for it.
    if (kills >= 100) {
        for (const Phase& p : kPhases) EXPECT_GT(killedIn[p.name], 0) << p.name;
    }
    EXPECT_GT(afterShown, kills / 4);
}

}  // namespace
