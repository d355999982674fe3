#pragma once
// The values of the arena and mission configuration, the text asset "EndlessLevInfo": per pack
// the enemy schedule of assembled runs, the distance an arena run must pass to win, the minutes
// of the special-mission window per location and the mission table. The level tool writes it;
// the game's configuration component reads it.

#include <optional>
#include <vector>

#include "core/Progress.hpp"
#include "core/Xml.hpp"

namespace endless {

/// Enemy car kinds to pick from (1 to 4; above 3 a boss).
struct CarTypesClass {
    static constexpr const char* kXmlName = "CarTypesClass";
    std::vector<int> tcarTupe;
    static void Fields(auto& r, auto& v) { v("tcarTupe", r.tcarTupe); }
};

/// One special mission: its kind, goal and reward in rubies.
struct mis {
    static constexpr const char* kXmlName = "mis";
    Progress::MissionType Type = Progress::MissionType::None;
    int Num = 0;
    int Revard = 0;
    static void Fields(auto& r, auto& v) {
        v("Type", r.Type);
        v("Num", r.Num);
        v("Revard", r.Revard);
    }
};

/// The missions offered at one frontier of the player's progress.
struct MisInLel {
    static constexpr const char* kXmlName = "MisInLel";
    int Pack = 0;
    int Level = 0;
    std::vector<mis> Missions;
    static void Fields(auto& r, auto& v) {
        v("Pack", r.Pack);
        v("Level", r.Level);
        v("Missions", r.Missions);
    }
};

/// The configuration's values, in the component's field order.
struct EndlessLevInfoData {
    static constexpr const char* kXmlName = "EndlessLevelInfo";
    /// The asset's path in the built-in asset store.
    static constexpr const char* kAsset = "EndlessLevInfo";

    std::vector<int> chengDateInterval;
    std::vector<int> intervals;
    std::vector<CarTypesClass> carTypes;
    std::vector<int> chengDateInterval2;
    std::vector<int> intervals2;
    std::vector<CarTypesClass> carTypes2;
    std::vector<int> chengDateInterval3;
    std::vector<int> intervals3;
    std::vector<CarTypesClass> carTypes3;
    std::vector<int> chengDateInterval4;
    std::vector<int> intervals4;
    std::vector<CarTypesClass> carTypes4;
    int Arena1 = 0;
    int Arena2 = 0;
    int Arena3 = 0;
    int Arena4 = 0;
    std::vector<int> TimeToMisForLocInMinutes;
    std::vector<MisInLel> MissionsConfig;

    /// The schedule lists of pack 1 to 4; null for another pack.
    const std::vector<int>* ChangePoints(int pack) const;
    const std::vector<int>* Spacings(int pack) const;
    const std::vector<CarTypesClass>* Kinds(int pack) const;
    std::vector<int>* ChangePoints(int pack);
    std::vector<int>* Spacings(int pack);
    std::vector<CarTypesClass>* Kinds(int pack);
    /// The arena distance of pack 1 to 4; 0 for another.
    int ArenaDistance(int pack) const;

    /// Reads the asset; nothing (logged) when it is missing, broken, or holds a value outside the
    /// level limits (each logged by element and field).
    static std::optional<EndlessLevInfoData> Load();

    static void Fields(auto& r, auto& v) {
        v("chengDateInterval", r.chengDateInterval);
        v("intervals", r.intervals);
        v("carTypes", r.carTypes);
        v("chengDateInterval2", r.chengDateInterval2);
        v("intervals2", r.intervals2);
        v("carTypes2", r.carTypes2);
        v("chengDateInterval3", r.chengDateInterval3);
        v("intervals3", r.intervals3);
        v("carTypes3", r.carTypes3);
        v("chengDateInterval4", r.chengDateInterval4);
        v("intervals4", r.intervals4);
        v("carTypes4", r.carTypes4);
        v("Arena1", r.Arena1);
        v("Arena2", r.Arena2);
        v("Arena3", r.Arena3);
        v("Arena4", r.Arena4);
        v("TimeToMisForLocInMinutes", r.TimeToMisForLocInMinutes);
        v("MissionsConfig", r.MissionsConfig);
    }
};

}  // namespace endless
