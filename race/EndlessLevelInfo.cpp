/*
 * Holds the lookups for the endless mode's configuration and the rules of its special missions.
 * The configuration comes from a registered template, or stays at its defaults if that can't be
 * made. GetMissionInfo() finds the player's furthest open level and copies the matching mission's
 * target and reward into the shared shop progress, where WinCurrentMission() later compares the
 * target with the race's count.
 */
#include "race/EndlessLevelInfo.hpp"

#include <string>

#include "core/GameRules.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "race/level/RaceLogicCalls.hpp"

namespace {

using game_rules::kPacks;
constexpr int kLevels = game_rules::kLevelsPerPack;

// Passes the list through unchanged and logs an error when it is null. The null still reaches the
// caller, who has to check for it.
template <class T>
const T* Logged(const T* list, const char* what, int pack) {
    if (!list)
        engine::Debug::LogError(std::string("!!!!!! VYK ERROR!!!!!! ") + what +
                                " pack = " + std::to_string(pack));
    return list;
}

}  // namespace

// Returns a usable object in either case: the template's copy if it carries the component,
// otherwise a new object with a default configuration.
EndlessLevelInfo& EndlessLevelInfo::MakeSingleton() {
    engine::SceneObject* copy = engine::Engine::Get().GetTemplates().Instantiate(kTemplate, nullptr, true);
    if (EndlessLevelInfo* made = copy ? copy->GetComponent<EndlessLevelInfo>() : nullptr) return *made;
    engine::Debug::LogError(std::string("Error loading ") + kTemplate +
                            ": no configuration; runs have no enemies");
    return engine::CreateObject(kTemplate).AddComponent<EndlessLevelInfo>();
}

void EndlessLevelInfo::Register(engine::Templates& templates) {
    templates.Register(kTemplate, [](engine::SceneObject& root) {
        // A missing or broken asset is logged by the loader; the configuration is then empty.
        root.AddComponent<EndlessLevelInfo>(EndlessLevInfoData::Load().value_or(EndlessLevInfoData{}));
    });
}

const std::vector<int>* EndlessLevelInfo::GetChengDateInterval(int pack) const {
    return Logged(ChangePoints(pack), "chengDateInterval", pack);
}

const std::vector<int>* EndlessLevelInfo::GetIntervals(int pack) const {
    return Logged(Spacings(pack), "intervals", pack);
}

const std::vector<EndlessLevelInfo::CarTypesClass>* EndlessLevelInfo::GetCarTypes(int pack) const {
    return Logged(Kinds(pack), "carTypes", pack);
}

// Locations count from 1. With three entries, location 2 reads index 1, while 7 is out of range
// and gets the third entry with a warning. An empty list gives 0.
int EndlessLevelInfo::GetTimeForMis(int loc) const {
    const std::size_t count = TimeToMisForLocInMinutes.size();
    // The test for 1 comes before the cast, because a negative value would wrap to a huge unsigned
    // one.
    if (loc >= 1 && static_cast<std::size_t>(loc) <= count)
        return TimeToMisForLocInMinutes[static_cast<std::size_t>(loc - 1)];
    if (count == 0) {
        engine::Debug::LogError("No special-mission time for location " + std::to_string(loc) +
                                ": no locations");
        return 0;
    }
    engine::Debug::LogWarning("No special-mission time for location " + std::to_string(loc) + " (" +
                              std::to_string(count) + " locations): the last one's is used");
    return TimeToMisForLocInMinutes.back();
}

// Finds the last open level before the first closed one, walking the packs in order.
std::pair<int, int> EndlessLevelInfo::MissionFrontier() {
    Progress::Levels& levels = Progress::levels();
    // An open final level settles the answer without looking at the levels before it.
    if (levels.Pack(kPacks).Level(kLevels).isOpen) return {kPacks, kLevels};
    for (int p = 1; p <= kPacks; ++p) {
        for (int n = 1; n <= kLevels; ++n) {
            if (levels.Pack(p).Level(n).isOpen) continue;
            // If level 5 of pack 2 is the first closed one, the result is pack 2, level 4; if it
            // is level 1 of pack 3, the result is the last level of pack 2.
            return n == 1 ? std::pair{p - 1, kLevels} : std::pair{p, n - 1};
        }
    }
    // Not reached: with every level open, level 9 of pack 4 is open too.
    return {kPacks, kLevels};
}

// Needs ActiveMissionType to be set beforehand. The first mission of that type at the frontier
// level wins; without a match the shop's target and reward keep their earlier values and an error
// is logged.
void EndlessLevelInfo::GetMissionInfo() const {
    const auto [pack, level] = MissionFrontier();
    Progress::Shop& shop = Progress::shop();
    for (const MisInLel& entry : MissionsConfig) {
        if (entry.Pack != pack || entry.Level != level) continue;
        for (const mis& m : entry.Missions) {
            if (m.Type != shop.ActiveMissionType) continue;
            shop.MissionNumToAnd = m.Num;
            shop.MissionReward = m.Revard;
            return;
        }
    }
    engine::Debug::LogError("VYK!  ERROR!!! NOT CORRECT CONFIG endlessLevel! Pack " + std::to_string(pack) +
                            " | level " + std::to_string(level));
}

// The target is the one GetMissionInfo() stored, so that must have run for the active mission.
// Without an active mission or a running race nothing is won.
bool EndlessLevelInfo::WinCurrentMission() const {
    const Progress::Shop& shop = Progress::shop();
    if (shop.ActiveMissionType == Progress::MissionType::None) return false;
    const RaceLogicCalls* race = RaceLogicCalls::Get();
    if (!race) return false;
    // Reaching the target is enough: with a target of 5, counts of 5 and 6 both win.
    return race->MissionCount(shop.ActiveMissionType) >= shop.MissionNumToAnd;
}
