#pragma once
// The phone services the consent flow talks to: the device's browser and the consent-management
// SDK with its consent form. On desktop the browser request is a log line and the consent form is
// never required, so it is dismissed at once without an error.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace consent {

class ConsentPlatform {
public:
    /// Called when the consent form was dismissed, with the form's error message if it had one.
    using Dismissed = std::function<void(const std::optional<std::string>& error)>;

    virtual ~ConsentPlatform() = default;
    /// Opens an address in the device's browser.
    virtual void OpenUrl(const std::string& url) = 0;
    /// Loads the consent form and shows it when the user's region needs it; `done` runs when it is
    /// dismissed (or at once when it is not needed).
    virtual void LoadAndShowConsentFormIfRequired(Dismissed done) = 0;
};

/// The service in use; the desktop one until another is installed.
ConsentPlatform& Platform();
/// Installs a service (tests put a recording fake here); null puts the desktop one back.
void SetPlatform(std::unique_ptr<ConsentPlatform> platform);
/// Opens an address through the service in use; an empty one (a missing setting) is logged instead.
void OpenAddress(const std::string& url);

}  // namespace consent
