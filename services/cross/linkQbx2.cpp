/*
 * Hooks a store button while its component is enabled; a press logs the global level and then
 * opens the store page, with one flag choosing both the event name and the address.
 */
#include "services/cross/linkQbx2.hpp"

#include <string>

#include "core/GameRules.hpp"
#include "core/Progress.hpp"
#include "engine/platform/Browser.hpp"
#include "engine/ui/Selectable.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/cross/LinkToBrumblemaw2.hpp"

void linkQbx2::OnEnable() {
    if (engine::Button* b = _btn_QBX2.Get()) b->onClick.Add([this] { OpenStore(); });
}

void linkQbx2::OnDisable() {
    // Undoes the Add of OnEnable; without it each further enable would make one press run
    // OpenStore once more.
    if (engine::Button* b = _btn_QBX2.Get()) b->onClick.RemoveAll();
}

void linkQbx2::OpenStore() {
    const Progress::Levels& levels = Progress::levels();
    const int globalLevel = game_rules::GlobalLevel(levels.active_level, levels.active_pack);
    AnalyticsManager::LogEvent(EventCategoty::crosspromo, qbx3 ? "brumblemaw3" : "brumblemaw2",
                               std::to_string(globalLevel), 0);
    const LinkToBrumblemaw2::Link& link = LinkToBrumblemaw2::instance().link;
    engine::platform::OpenUrl(qbx3 ? link.QBX3_Link_Android : link.Link_Android);
}
