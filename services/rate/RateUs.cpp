/*
 * Forwards to the rating window and its settings without keeping state beyond one reference taken
 * at construction. The text getters re-read RateUsSettings on each call, while Init checks the SDL
 * platform name before passing the call on to the window.
 */
#include "services/rate/RateUs.hpp"

#include <string_view>

#include <SDL.h>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "services/rate/RateUsSettings.hpp"
#include "services/rate/RateUsWindow.hpp"

namespace {

std::string_view PlatformName() {
    return SDL_GetPlatform();
}

bool OnPhone() {
    const std::string_view platform = PlatformName();
    return platform == "iOS" || platform == "Android";
}

}  // namespace

RateUs::RateUs() {
    // Looked up once, here. With no engine or no window the reference stays null, and Init,
    // Rate_Android and Rate_IOS then do nothing.
    if (engine::Engine::Exists()) rate = engine::FindObjectOfType<RateUsWindow>(true);
}

std::string RateUs::r_title() const {
    return RateUsSettings::Instance().title;
}

std::string RateUs::r_message() const {
    return RateUsSettings::Instance().message;
}

std::string RateUs::r_rate() const {
    return RateUsSettings::Instance().rate;
}

std::string RateUs::r_later() const {
    return RateUsSettings::Instance().later;
}

std::string RateUs::r_no() const {
    return RateUsSettings::Instance().no;
}

std::string RateUs::r_url() const {
    const RateUsSettings settings = RateUsSettings::Instance();
    // Only "iOS" picks the iOS page; "Android", "Windows" or "Linux" all get the Android one.
    return PlatformName() == "iOS" ? settings.url_ios : settings.url_android;
}

void RateUs::Init() {
    if (!OnPhone()) {
        engine::Debug::Log("No rate implement into " + std::string(PlatformName()));
        return;
    }
    if (RateUsWindow* window = rate.Get()) window->Init();
}

void RateUs::Rate_Android() {
    if (RateUsWindow* window = rate.Get()) window->Init();
}

void RateUs::Rate_IOS() {
    if (RateUsWindow* window = rate.Get()) window->Init();
}

void RateUs::RateApp(int /*everyCount*/) {}

void RateUs::ShowToastNotification(const std::string& /*message*/) {}
