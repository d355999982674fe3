/*
 * Turns game events into completed achievements and sends scores to the leaderboard. An event
 * method raises its counter in Progress::achievements() where it has one to raise, then Check
 * reads the counters back through CounterOf and CheckAchievement compares them with the
 * thresholds. Thresholds and platform identifiers sit in one static State, filled from the
 * settings on first use and kept from then on. The manager classes at the end supply single
 * instances and events, and the connection handler is subscribed through the same State.
 */
#include "services/games/GameCenter.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "core/Counters.hpp"
#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/platform/GamesService.hpp"

namespace {

using Ach = GameCenter::Ach;

// Rows must stand in enum order: MemberName indexes kTable with the enum's value, although
// CheckAchievement searches by name.
struct Row {
    Ach name;
    const char* memberName;
    std::int32_t threshold;
};

/// The achievement table: name, the member name its identifiers are listed under, threshold.
constexpr std::array<Row, GameCenter::kAchievementCount> kTable{{
    {Ach::CRUSHER, "CRUSHER", 10},
    {Ach::DESTROYER, "DESTROYER", 100},
    {Ach::TORNADO, "TORNADO", 1000},
    {Ach::STRONGMAN, "STRONGMAN", 1},
    {Ach::VALIANT, "VALIANT", 1},
    {Ach::UNSTOPPABLE, "UNSTOPPABLE", 1},
    {Ach::DECUMAN, "DECUMAN", 1},
    {Ach::ROADROLLER, "ROADROLLER", 10},
    {Ach::BULLDOZER, "BULLDOZER", 100},
    {Ach::EXTERMINATOR, "EXTERMINATOR", 1000},
    {Ach::MAGNAT, "MAGNAT", 100},
    {Ach::TYCOON, "TYCOON", 1000},
    {Ach::RICHMAN, "RICHMAN", 10000},
    {Ach::EXPLORER, "EXPLORER", 100},
    {Ach::PRUDENT, "PRUDENT", 20},
    {Ach::MECHANIC1, "MECHANIC1", 10},
    {Ach::MECHANIC2, "MECHANIC2", 20},
    {Ach::MECHANIC3, "MECHANIC3", 30},
    {Ach::NIMBLE, "NIMBLE", 5},
    {Ach::FLIPPER, "FLIPPER", 50},
    {Ach::ACE, "ACE", 500},
    {Ach::SPRINTER, "SPRINTER", 50},
    {Ach::DRIVER, "DRIVER", 500},
    {Ach::MARATHONER, "MARATHONER", 5000},
    {Ach::IMPREGNABLE, "IMPREGNABLE", 20},
    {Ach::TIMEKILLER, "TIMEKILLER", 3},
}};

/// The order of a full check: 0 to 14, 18 to 25, then the three upgrade achievements.
constexpr std::array<int, GameCenter::kAchievementCount> kCheckAllOrder{
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20, 21, 22, 23, 24, 25, 15, 16, 17};

// An empty `table` means the settings have not been read yet, which differs from a table whose
// identifiers are empty.
struct State {
    bool inited = false;
    bool connectionSubscribed = false;
    std::optional<std::vector<GameCenter::Achievement>> table;
    std::string leaderboardId;
};

State& TheState() {
    static State state;
    return state;
}

/// Builds the table with the identifiers of the "GamesService" settings; an achievement without
/// an identifier there is logged and never reported.
void LoadTable(State& s) {
    std::vector<GameCenter::Achievement> table;
    table.reserve(kTable.size());
    pugi::xml_node settings;
    // Without an engine `settings` stays a null node. pugixml answers lookups on a null node with
    // null nodes and empty text, so the table still gets its 26 rows, just without identifiers.
    if (engine::Engine::Exists()) {
        settings = engine::Engine::Get().GetAssets().Settings("GamesService").child("GamesServiceSettings");
    }
    const pugi::xml_node ids = settings.child("achievements");
    for (const Row& row : kTable) {
        GameCenter::Achievement a;
        a.Name = row.name;
        a.Value = row.threshold;
        const pugi::xml_node entry = ids.find_child_by_attribute("Achievement", "name", row.memberName);
        a.Id_android = entry.child("android").text().as_string();
        a.Id_ios = entry.child("ios").text().as_string();
        // Only the Android identifier is tested, because Achievement::Id() returns that one.
        if (a.Id_android.empty()) {
            engine::Debug::LogWarning(std::string("GamesService settings: no identifier for achievement ") +
                                      row.memberName);
        }
        table.push_back(std::move(a));
    }
    s.leaderboardId = settings.child("leaderboardHighscores").text().as_string();
    if (s.leaderboardId.empty())
        engine::Debug::LogWarning("GamesService settings: no leaderboard identifier");
    // Set last, since Loaded takes a filled table as the sign that loading is done.
    s.table = std::move(table);
}

// Loads once and then returns the kept result, so the settings have to be readable by the first
// use of an achievement or the leaderboard.
State& Loaded() {
    State& s = TheState();
    if (!s.table) LoadTable(s);
    return s;
}

// A record with fewer bosses than the index asks for counts as 0, which is below the boss
// threshold of 1.
int BossCount(const Progress::Achievements& a, std::size_t index) {
    return index < a.bossesDestroyed.size() ? a.bossesDestroyed[index] : 0;
}

/// The counter an achievement is compared with. The days count adds today when it is missing.
int CounterOf(Ach achievement) {
    // Not const, because asking for the total days may add today to the record.
    Progress::Achievements& a = Progress::achievements();
    switch (achievement) {
        case Ach::CRUSHER:
        case Ach::DESTROYER:
        case Ach::TORNADO:
            return a.obstaclesDestroyed;
        case Ach::STRONGMAN:
            return BossCount(a, 0);
        case Ach::VALIANT:
            return BossCount(a, 1);
        case Ach::UNSTOPPABLE:
            return BossCount(a, 2);
        case Ach::DECUMAN:
            return BossCount(a, 3);
        case Ach::ROADROLLER:
        case Ach::BULLDOZER:
        case Ach::EXTERMINATOR:
            return a.enemiesDestroyed;
        case Ach::MAGNAT:
        case Ach::TYCOON:
        case Ach::RICHMAN:
            return a.earnedRubies;
        case Ach::EXPLORER:
            return a.collectedBoxes();
        case Ach::PRUDENT:
            return a.usedBoosters;
        case Ach::MECHANIC1:
        case Ach::MECHANIC2:
        case Ach::MECHANIC3:
            return a.purchasedUpgrades();
        case Ach::NIMBLE:
        case Ach::FLIPPER:
        case Ach::ACE:
            return a.flipsDone;
        case Ach::SPRINTER:
        case Ach::DRIVER:
        case Ach::MARATHONER:
            return a.fuelSpend;
        case Ach::IMPREGNABLE:
            return a.levelStarts;
        case Ach::TIMEKILLER:
            return a.getTotalDaysInGame();
    }
    // Reached only by a value outside the enumeration; 0 is below the lowest threshold, 1, so
    // nothing would be reported.
    return 0;
}

// Achievements that share a counter are tested one by one. With 100 obstacles destroyed, CRUSHER
// (10) and DESTROYER (100) are reported and TORNADO (1000) is not.
void Check(std::initializer_list<Ach> list) {
    for (Ach a : list) GameCenter::CheckAchievement(a, CounterOf(a));
}

}  // namespace

// Loaded fills the optional before it is dereferenced. The reference holds until ResetForTests
// replaces the state.
const std::vector<GameCenter::Achievement>& GameCenter::achievements() {
    return *Loaded().table;
}

const std::string& GameCenter::LEADERBOARD_HIGHSCORES_ID() {
    return Loaded().leaderboardId;
}

bool GameCenter::isInited() {
    return TheState().inited;
}

void GameCenter::Init() {
    TheState().inited = true;
    ScoreManager::Init();
    AchievementsManager::Connect();
}

void GameCenter::ShowAchievements() {
    if (!isInited()) Init();
    engine::platform::Games().ShowAchievements();
}

void GameCenter::ShowLeaderBoards() {
    if (!isInited()) Init();
    engine::platform::Games().ShowLeaderboard();
}

void GameCenter::SubmitScore(int score) {
    const std::string& id = LEADERBOARD_HIGHSCORES_ID();
    // Without an identifier there is no leaderboard to address, so the score is dropped; LoadTable
    // has already logged the gap.
    if (id.empty()) return;
    engine::platform::Games().ReportScore(id, static_cast<std::int64_t>(score), {});
}

void GameCenter::ResetAllLeaderboards() {
    SubmitScore(0);
}

void GameCenter::ResetAllAchievements() {
    AchievementsManager::ResetAllAchievements();
}

// Reaching the threshold exactly is enough. No report is remembered here, so an achievement
// already reached is sent again at each later check: the 11th obstacle reports CRUSHER once more.
void GameCenter::CheckAchievement(Ach achievement, int value) {
    for (const Achievement& a : achievements()) {
        if (a.Name != achievement) continue;
        if (value < a.Value || a.Id().empty()) return;
        engine::platform::Games().ReportProgress(a.Id(), 100.0, {});
        return;
    }
}

void GameCenter::OnObstacleDestroy() {
    // Raised before the check, because CounterOf reads the record: at 9 obstacles this call makes
    // 10 and reports CRUSHER itself.
    AddSaturated(Progress::achievements().obstaclesDestroyed, 1);
    Check({Ach::CRUSHER, Ach::DESTROYER, Ach::TORNADO});
}

void GameCenter::OnBossDestroy(int pack) {
    std::vector<int>& bosses = Progress::achievements().bossesDestroyed;
    // Packs count from 1 and the vector from 0: pack 2 raises bosses[1], the entry VALIANT reads.
    // The bounds keep pack 0 and numbers past the vector from indexing it.
    if (pack >= 1 && pack <= static_cast<int>(bosses.size()))
        AddSaturated(bosses[static_cast<std::size_t>(pack - 1)], 1);
    Check({Ach::STRONGMAN, Ach::VALIANT, Ach::UNSTOPPABLE, Ach::DECUMAN});
}

void GameCenter::OnDestroyEnemy() {
    AddSaturated(Progress::achievements().enemiesDestroyed, 1);
    Check({Ach::ROADROLLER, Ach::BULLDOZER, Ach::EXTERMINATOR});
}

void GameCenter::OnRubiesEarned(int amount) {
    AddSaturated(Progress::achievements().earnedRubies, amount);
    Check({Ach::MAGNAT, Ach::TYCOON, Ach::RICHMAN});
}

// Raises nothing itself: the number comes from collectedBoxes(), so a box has to be recorded
// before this call to count in it.
void GameCenter::OnBoxCollect() {
    Check({Ach::EXPLORER});
}

void GameCenter::OnUseBooster() {
    AddSaturated(Progress::achievements().usedBoosters, 1);
    Check({Ach::PRUDENT});
}

void GameCenter::OnFlip() {
    AddSaturated(Progress::achievements().flipsDone, 1);
    Check({Ach::NIMBLE, Ach::FLIPPER, Ach::ACE});
}

void GameCenter::OnSpendFuel(int amount) {
    AddSaturated(Progress::achievements().fuelSpend, amount);
    Check({Ach::SPRINTER, Ach::DRIVER, Ach::MARATHONER});
}

void GameCenter::OnStartLevel() {
    AddSaturated(Progress::achievements().levelStarts, 1);
    Check({Ach::IMPREGNABLE});
}

// As with boxes, purchasedUpgrades() supplies the number, so the purchase has to be recorded
// first.
void GameCenter::OnPurchaseUpgrade() {
    Check({Ach::MECHANIC1, Ach::MECHANIC2, Ach::MECHANIC3});
}

void GameCenter::CheckTimeKiller() {
    Check({Ach::TIMEKILLER});
}

void GameCenter::CheckAllAchievements() {
    // The indices are enum values, so a new achievement needs an entry here as well as a row in
    // kTable; otherwise the full check would pass it over.
    for (int index : kCheckAllOrder) {
        const auto a = static_cast<Ach>(index);
        CheckAchievement(a, CounterOf(a));
    }
}

void GameCenter::ResetForTests() {
    // This also clears connectionSubscribed, so the event is emptied with it; a handler left there
    // would be joined by a second one at the next subscribe.
    TheState() = State{};
    ScoreManager::OnConnection().Clear();
    AchievementsManager::OnGPConnected().Clear();
    AchievementsManager::OnAchievementsLoaded().Clear();
}

const char* GameCenter::MemberName(Ach achievement) {
    // A negative value becomes a huge unsigned number in the cast, so the one comparison below
    // turns away both ends of the range.
    const auto index = static_cast<std::size_t>(achievement);
    return index < kTable.size() ? kTable[index].memberName : "";
}

AchievementsManager& AchievementsManager::Instance() {
    static AchievementsManager manager;
    return manager;
}

engine::Event<>& AchievementsManager::OnGPConnected() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& AchievementsManager::OnAchievementsLoaded() {
    static engine::Event<> event;
    return event;
}

ScoreManager& ScoreManager::Instance() {
    static ScoreManager manager;
    return manager;
}

engine::Event<bool>& ScoreManager::OnConnection() {
    static engine::Event<bool> event;
    return event;
}

void ScoreManager::SubscribeOnConnectionChanged() {
    State& s = TheState();
    // Repeated calls stop here; otherwise one raise of OnConnection would run the handler several
    // times.
    if (s.connectionSubscribed) return;
    s.connectionSubscribed = true;
    OnConnection().Add(Game::OnGPConnectionChanged);
}

bool ScoreManager::Init() {
    // The call is made for its side effect: the first use constructs the manager.
    Instance();
    return true;
}
