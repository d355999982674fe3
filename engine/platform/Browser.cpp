/*
 * Keeps one replaceable service behind free functions: OpenUrl goes through Browser() to whatever
 * service the slot holds. The desktop service picks its route anew on each call, from the display
 * that is current at that moment.
 */
#include "engine/platform/Browser.hpp"

#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/ServiceSlot.hpp"

namespace engine::platform {
namespace {

constexpr const char* kRecordFile = "opened-urls.txt";

class DesktopBrowser final : public BrowserService {
public:
    void Open(const std::string& url) override {
        if (url.empty()) {
            Debug::LogWarning("Open URL: no address given");
            return;
        }
        const Display* display = Display::Current();
        // No current display counts as headless, so an address opened before App::Run sets one, or
        // after that display is destroyed, is recorded and starts no opener.
        if (display == nullptr || display->Headless()) {
            Record(url);
            return;
        }
        if (SDL_OpenURL(url.c_str()) != 0) Debug::LogWarning("Could not open " + url + ": " + SDL_GetError());
    }

private:
    static void Record(const std::string& url) {
        Debug::Log("Open URL: " + url);
        // The data folder comes from the engine, so without one the log line is the only record.
        if (!Engine::Exists()) return;
        const std::filesystem::path file = Engine::Get().DataDir() / kRecordFile;
        std::error_code ec;
        // The error code overload reports failure without throwing. The code goes unread because a
        // folder that could not be made also fails the open below, which the stream check then
        // logs.
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::app);
        out << url << '\n';
        if (!out) Debug::LogWarning("Open URL: could not append to " + file.string());
    }
};

using Slot = ServiceSlot<BrowserService, MakeDesktopBrowser>;

}  // namespace

std::unique_ptr<BrowserService> MakeDesktopBrowser() {
    return std::make_unique<DesktopBrowser>();
}

BrowserService& Browser() {
    return Slot::Get();
}

void SetBrowser(std::unique_ptr<BrowserService> service) {
    Slot::Set(std::move(service));
}

void OpenUrl(const std::string& url) {
    Browser().Open(url);
}

}  // namespace engine::platform
