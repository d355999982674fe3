/*
 * Holds the one consent service that the rest of the consent code calls through, with a desktop
 * version as the default. Installing, fetching and opening an address all go through the same
 * owned pointer in Slot.
 */
#include "services/consent/ConsentPlatform.hpp"

#include "engine/Log.hpp"
#include "engine/platform/Browser.hpp"

namespace consent {
namespace {

/// Desktop: pages open in the system's browser, and no region needs the consent form.
class DesktopConsentPlatform final : public ConsentPlatform {
public:
    void OpenUrl(const std::string& url) override { engine::platform::OpenUrl(url); }
    void LoadAndShowConsentFormIfRequired(Dismissed done) override {
        if (done) done(std::nullopt);
    }
};

// Created on first call, so it does not depend on the order of static initialisation. It is not
// left null, because SetPlatform replaces null with a desktop service.
std::unique_ptr<ConsentPlatform>& Slot() {
    static std::unique_ptr<ConsentPlatform> platform = std::make_unique<DesktopConsentPlatform>();
    return platform;
}

}  // namespace

ConsentPlatform& Platform() {
    return *Slot();
}

// The previous service is destroyed here, so a reference obtained from Platform() must not be kept
// across this call.
void SetPlatform(std::unique_ptr<ConsentPlatform> platform) {
    Slot() = platform ? std::move(platform) : std::make_unique<DesktopConsentPlatform>();
}

void OpenAddress(const std::string& url) {
    if (url.empty()) {
        engine::Debug::LogWarning("Consent: no address set for this link");
        return;
    }
    Platform().OpenUrl(url);
}

}  // namespace consent
