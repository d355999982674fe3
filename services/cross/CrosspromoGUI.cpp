/*
 * Shows a random pair of promotion buttons on each enable, and turns a press into an analytics
 * event followed by the opening of a store page. The three press handlers differ just in key and
 * address and share one helper; the addresses come from the link settings.
 */
#include "services/cross/CrosspromoGUI.hpp"

#include <string>

#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Browser.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/cross/CrossPromoGames.hpp"
#include "services/cross/LinkToBrumblemaw2.hpp"

namespace {

void Promote(const char* key, const std::string& link) {
    AnalyticsManager::LogEvent(EventCategoty::crosspromo, EventAction::result,
                               CrossPromoGames::instance().LabelOf(key), 0);
    engine::platform::OpenUrl(link);
}

void Show(const engine::Ref<engine::SceneObject>& item, bool shown) {
    if (engine::SceneObject* o = item.Get()) o->SetActive(shown);
}

}  // namespace

void CrosspromoGUI::OnEnable() {
    // Everything is hidden first, since the pair from the last enable may still be active.
    for (const auto& item : items) Show(item, false);
    const int count = static_cast<int>(items.size());
    if (count == 0) return;
    const int i = engine::Random::Range(0, count);
    Show(items[static_cast<std::size_t>(i)], true);
    // A second, different item exists only with two or more; redrawing until it differs would
    // never end with one.
    if (count < 2) return;
    // With three items and i = 2, a draw of 2 is thrown away and a following 0 shows items 2 and
    // 0.
    int j = engine::Random::Range(0, count);
    while (j == i) j = engine::Random::Range(0, count);
    Show(items[static_cast<std::size_t>(j)], true);
}

void CrosspromoGUI::PressPromo1() {
    Promote("QBX3", LinkToBrumblemaw2::instance().link.QBX3_Link_Android);
}

void CrosspromoGUI::PressPromo2() {
    Promote("QBX2", LinkToBrumblemaw2::instance().link.Link_Android);
}

void CrosspromoGUI::PressPromo3() {
    Promote("QBX4", LinkToBrumblemaw2::instance().link.QBX4_Link_Android);
}
