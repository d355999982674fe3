/*
 * Builds the one settings object on first use by layering its sources: the member defaults, then
 * the settings asset, then the environment and the developer's file. Callers ask HasServer first
 * and then CreateRequest, which joins address, account and limits into a transfer. Nothing is read
 * again until Reset.
 */
#include "core/devconfig/ConfigSettings.hpp"

#include <cstdlib>
#include <memory>
#include <system_error>

#include <pugixml.hpp>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SettingValue.hpp"

namespace {

// Holds a pointer and not an object, so that Reset can empty it and Instance can tell whether a
// read is due.
std::unique_ptr<ConfigSettings>& Slot() {
    static std::unique_ptr<ConfigSettings> instance;
    return instance;
}

// A variable set to an empty text counts as unset.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

}  // namespace

ConfigSettings& ConfigSettings::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<ConfigSettings>();
        slot->ReadAsset();
        // Must come after ReadAsset, because the developer's file may replace the server folder
        // and the certificate file read there.
        slot->ReadAccount();
    }
    return *slot;
}

void ConfigSettings::Reset() {
    // References handed out by Instance dangle after this.
    Slot().reset();
}

std::filesystem::path ConfigSettings::AccountFile() {
    std::filesystem::path base;
    // A relative XDG_CONFIG_HOME is passed over and HOME is tried next; with neither, the path is
    // empty and ReadAccount skips the file.
    if (const char* xdg = Env("XDG_CONFIG_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = Env("HOME")) {
        base = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return base / "brumblemaw" / "devconfig.xml";
}

void ConfigSettings::ReadAsset() {
    if (!engine::Engine::Exists()) return;
    engine::Assets& assets = engine::Engine::Get().GetAssets();
    const pugi::xml_node root = assets.Settings(kAssetName).document_element();
    // A missing element reads as an empty text, which HasServer then turns down.
    serverFolder = root.child("serverFolder").text().as_string();
    useCache = root.child("useCache").text().as_bool(useCache);
    if (const std::string ca = root.child("caFile").text().as_string(); !ca.empty()) {
        const std::filesystem::path path(ca);
        caFile = path.is_absolute() ? path : assets.PathOf(ca);
    }
    // A transfer waits at most an hour; a file is at most 1 GiB (it is held in memory whole).
    timeoutSeconds = static_cast<long>(engine::SettingWhole(root, "timeoutSeconds", timeoutSeconds, 1, 3600));
    maxFileBytes = static_cast<std::size_t>(
        engine::SettingWhole(root, "maxFileBytes", static_cast<long long>(maxFileBytes), 1, 1LL << 30));
}

void ConfigSettings::ReadAccount() {
    const char* user = Env(kUserVariable);
    const bool fromEnvironment = user != nullptr;
    if (fromEnvironment) {
        username = user;
        // Name and password come from one source as a pair: with a user set but no password
        // variable, the password is empty and the file's is not used.
        const char* pass = Env(kPasswordVariable);
        password = pass ? pass : "";
    }
    const std::filesystem::path file = AccountFile();
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) {
        engine::Debug::LogWarning("The configuration server's account file is not a readable XML file: " +
                                  file.string());
        return;
    }
    const pugi::xml_node root = doc.document_element();
    if (!fromEnvironment) {
        username = root.child("username").text().as_string();
        password = root.child("password").text().as_string();
    }
    // A developer's own server and certificates stand in for the asset's.
    if (const std::string folder = root.child("serverFolder").text().as_string(); !folder.empty()) {
        serverFolder = folder;
    }
    // Taken as written, while a relative path in the asset goes through PathOf.
    if (const std::string ca = root.child("caFile").text().as_string(); !ca.empty()) caFile = ca;
}

devconfig::FtpsOptions ConfigSettings::Options() const {
    devconfig::FtpsOptions options;
    options.caFile = caFile;
    options.timeoutSeconds = timeoutSeconds;
    options.maxBytes = maxFileBytes;
    return options;
}

bool ConfigSettings::HasServer() const {
    const bool scheme = serverFolder.starts_with("ftp://") || serverFolder.starts_with("ftps://");
    return scheme && serverFolder.ends_with("/");
}

std::string ConfigSettings::FileAddress(std::string_view fileName) const {
    std::string address = serverFolder;
    if (address.starts_with("ftps://")) address.replace(0, 4, "ftp");
    return address + std::string(fileName);
}

std::unique_ptr<devconfig::FtpsTransfer> ConfigSettings::CreateRequest(devconfig::FtpMethod method,
                                                                       std::string_view fileName) const {
    return std::make_unique<devconfig::FtpsTransfer>(FileAddress(fileName), Account(), Options(), method);
}
