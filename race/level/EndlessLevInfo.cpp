/*
 * Maps a pack number to that pack's lists and arena distance, and loads the configuration as a
 * whole, handing it out only when the level limits find nothing to refuse.
 */
#include "race/level/EndlessLevInfo.hpp"

#include "core/Configs.hpp"
#include "race/level/LevelLimits.hpp"

namespace endless {
namespace {

// Self is deduced const or not, so one body serves both sets of accessors. The default branch
// casts null to the type of the first case because each return must deduce the same pointer type.
template <class Self>
auto* Pick(Self& self, int pack, auto a, auto b, auto c, auto d) {
    switch (pack) {
        case 1:
            return &(self.*a);
        case 2:
            return &(self.*b);
        case 3:
            return &(self.*c);
        case 4:
            return &(self.*d);
        default:
            return static_cast<decltype(&(self.*a))>(nullptr);
    }
}

using D = EndlessLevInfoData;

}  // namespace

const std::vector<int>* D::ChangePoints(int pack) const {
    return Pick(*this, pack, &D::chengDateInterval, &D::chengDateInterval2, &D::chengDateInterval3,
                &D::chengDateInterval4);
}
const std::vector<int>* D::Spacings(int pack) const {
    return Pick(*this, pack, &D::intervals, &D::intervals2, &D::intervals3, &D::intervals4);
}
const std::vector<CarTypesClass>* D::Kinds(int pack) const {
    return Pick(*this, pack, &D::carTypes, &D::carTypes2, &D::carTypes3, &D::carTypes4);
}
std::vector<int>* D::ChangePoints(int pack) {
    return Pick(*this, pack, &D::chengDateInterval, &D::chengDateInterval2, &D::chengDateInterval3,
                &D::chengDateInterval4);
}
std::vector<int>* D::Spacings(int pack) {
    return Pick(*this, pack, &D::intervals, &D::intervals2, &D::intervals3, &D::intervals4);
}
std::vector<CarTypesClass>* D::Kinds(int pack) {
    return Pick(*this, pack, &D::carTypes, &D::carTypes2, &D::carTypes3, &D::carTypes4);
}

// An unknown pack gives 0, which is also the value of an unset distance, so a caller cannot tell
// the two apart.
int D::ArenaDistance(int pack) const {
    switch (pack) {
        case 1:
            return Arena1;
        case 2:
            return Arena2;
        case 3:
            return Arena3;
        case 4:
            return Arena4;
        default:
            return 0;
    }
}

std::optional<EndlessLevInfoData> D::Load() {
    std::optional<EndlessLevInfoData> info = Configs::Load<EndlessLevInfoData>(kAsset);
    if (!info) return std::nullopt;
    std::vector<std::string> problems;
    // The verdict is read from the list: one entry in it is enough to refuse the whole
    // configuration.
    level_limits::Check(*info, problems);
    if (problems.empty()) return info;
    xmlClassTemplate::LogRefused(kAsset, problems);
    return std::nullopt;
}

}  // namespace endless
