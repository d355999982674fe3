/*
 * Answers the plug-in calls on desktop with log lines. Nothing is kept between calls, so they may
 * come in any order, and the two strings given to Init are looked at only for being empty.
 */
#include "services/cross/CrossPromoPlugin.hpp"

#include "engine/Log.hpp"

void DesktopCrossPromoPlugin::Init(const std::string& idVideo, const std::string& idPercent) {
    // Only whether the addresses are set is logged: they may carry keys.
    engine::Debug::Log(std::string("Cross-promotion plug-in: none on desktop (video configuration ") +
                       (idVideo.empty() ? "not set" : "set") + ", percentages " +
                       (idPercent.empty() ? "not set" : "set") + ")");
}

void DesktopCrossPromoPlugin::Call() {
    engine::Debug::Log("Cross-promotion plug-in: no promotion to show on desktop");
}

void DesktopCrossPromoPlugin::Load() {
    engine::Debug::Log("Cross-promotion plug-in: nothing to prepare on desktop");
}
