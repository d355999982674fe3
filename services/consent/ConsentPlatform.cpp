#include "services/consent/ConsentPlatform.hpp"

#include "engine/Log.hpp"

namespace consent {
namespace {

/// Desktop: no browser is opened from the game, and no region needs the consent form.
class DesktopConsentPlatform final : public ConsentPlatform {
public:
    void OpenUrl(const std::string& url) override { engine::Debug::Log("Consent: open in browser " + url); }
    void LoadAndShowConsentFormIfRequired(Dismissed done) override {
        if (done) done(std::nullopt);
    }
};

std::unique_ptr<ConsentPlatform>& Slot() {
    static std::unique_ptr<ConsentPlatform> platform = std::make_unique<DesktopConsentPlatform>();
    return platform;
}

}  // namespace

ConsentPlatform& Platform() {
    return *Slot();
}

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
