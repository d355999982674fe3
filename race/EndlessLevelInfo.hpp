#pragma once
// The arena and mission configuration: per pack the enemy schedule of assembled runs, the distance
// an arena run must pass to win, the minutes of the special-mission window per location and the
// mission table; it also decides which mission applies to the player's progress and whether the
// running mission is won. Its values come from the text asset "EndlessLevInfo" through the object
// template of the same name.

#include <utility>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/SceneSingleton.hpp"
#include "race/level/EndlessLevInfo.hpp"

namespace engine {
class Templates;
}

class EndlessLevelInfo : public engine::Component,
                         public endless::EndlessLevInfoData,
                         public engine::SceneSingleton<EndlessLevelInfo> {
public:
    using CarTypesClass = endless::CarTypesClass;
    using MisInLel = endless::MisInLel;
    using mis = endless::mis;

    /// The object template the configuration comes from when the scene has none.
    static constexpr const char* kTemplate = "EndlessLevInfo";

    EndlessLevelInfo() = default;
    explicit EndlessLevelInfo(endless::EndlessLevInfoData values) : EndlessLevInfoData(std::move(values)) {}

    /// Registers the template "EndlessLevInfo": the component with the values of the text asset.
    static void Register(engine::Templates& templates);

    /// The configuration of the scene (instance()): the one found there, else a copy of the template
    /// "EndlessLevInfo" (logged, and empty, when the template is missing).
    static EndlessLevelInfo& MakeSingleton();

    /// The schedule lists of pack 1 to 4; for another pack a logged error and null.
    const std::vector<int>* GetChengDateInterval(int pack) const;
    const std::vector<int>* GetIntervals(int pack) const;
    const std::vector<CarTypesClass>* GetCarTypes(int pack) const;
    /// Minutes of the special-mission window at location `loc` (counted from 1); a location outside
    /// the list is logged and gets the last location's minutes (0 for an empty list).
    int GetTimeForMis(int loc) const;

    /// The player's last open level: (4, 9) once level 9 of pack 4 is open, else the level before
    /// the first closed one of the packs in order ((P - 1, 9) when a pack's first level is closed).
    static std::pair<int, int> MissionFrontier();
    /// Sets the shop record's mission goal and reward from the table entry of the frontier for its
    /// active mission type; logged, and both left as they were, when the table has none.
    void GetMissionInfo() const;
    /// True when the race's counter of the active mission type has reached the shop's goal; false
    /// for `None` and without a race controller.
    bool WinCurrentMission() const;
};
