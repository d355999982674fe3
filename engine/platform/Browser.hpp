#pragma once
// Opening a web page, a store page or a mail draft in the system's handler. A window hands the
// address to SDL (which starts the desktop's opener directly, never through a shell); a headless run
// has nobody to show it to, so it records the address instead: a log line and one line appended to
// "opened-urls.txt" in the running engine's data folder.

#include <memory>
#include <string>

namespace engine::platform {

class BrowserService {
public:
    virtual ~BrowserService() = default;
    /// Opens the address; failures are logged, never thrown.
    virtual void Open(const std::string& url) = 0;
};

/// The desktop service described above.
std::unique_ptr<BrowserService> MakeDesktopBrowser();

/// The service in use; the desktop one until another is installed.
BrowserService& Browser();
/// Installs a service (tests put a recording fake here); null puts the desktop one back.
void SetBrowser(std::unique_ptr<BrowserService> service);

/// Shorthand for Browser().Open(url).
void OpenUrl(const std::string& url);

}  // namespace engine::platform
