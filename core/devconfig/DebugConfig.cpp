/*
 * Compares the configuration files the game has with those on a server and fetches chosen ones
 * into the data folder. GetLocalConfigs and GetServerConfigs fill two lists, GetAvailableConfigs
 * pairs them by file name, and UpdateFile downloads one file and updates its local entry.
 * GetLocalConfigs must run before UpdateFile and ClearCache, which act only on names in the local
 * list. HasNewVersion leaves both lists aside and looks at the server and the disk. A time that
 * cannot be had is DateTime::MinValue.
 */
#include "core/devconfig/DebugConfig.hpp"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "core/devconfig/ConfigSettings.hpp"
#include "core/devconfig/FtpsTransfer.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// Times are shown two hours ahead of UTC, the developers' own zone.
constexpr std::int64_t kShownOffsetTicks = 2 * 60 * DateTime::TicksPerMinute;

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// True when `root` is the data/ folder the build was made from.
bool IsBuildAssets(const fs::path& root) {
    std::error_code ec;
    // Compares the folders themselves and not their spelling, so a link or a relative path to
    // data/ matches too; a failed comparison counts as false.
    return !root.empty() && fs::equivalent(root, fs::path(BM_DATA_DIR), ec);
}

// Empty without an engine. Callers test for that, since an empty folder joined with a file name
// would point into the working directory.
fs::path DataFolder() {
    return engine::Engine::Exists() ? engine::Engine::Get().DataDir() : fs::path{};
}

/// The "*.xml" files directly in `folder`, by name.
std::vector<fs::path> XmlFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (folder.empty()) return files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        if (it->path().filename().string().ends_with(".xml")) files.push_back(it->path());
    }
    return files;
}

void LogTransferFailure(std::string_view fileName, const devconfig::FtpsTransfer& transfer) {
    if (transfer.Unreachable()) engine::Debug::LogError(DebugConfig::kNoNetwork);
    engine::Debug::LogError("Error loading " + std::string(fileName) + ": " + transfer.Error());
}

}  // namespace

fs::path DebugConfig::BuiltInListFile() {
#ifdef BM_DEBUG_VERSIONS_FILE
    return fs::path(BM_DEBUG_VERSIONS_FILE);
#else
    return {};
#endif
}

std::string DebugConfig::Config::ToString() const {
    // A file written at 23:30 UTC on 31 January shows as "01.02 01:30".
    return lastModified.AddTicks(kShownOffsetTicks).Format("dd.MM HH:mm");
}

std::optional<DebugConfig::AllConfigs> DebugConfig::Deserialize(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return xmlClassTemplate::XML::Deserialize<AllConfigs>(text);
}

// Takes the list from the first source that has one: the text asset, the build's list file, that
// file made again, or a fresh listing in memory. Files in the data folder are then laid over it.
// The result tells only whether the list could be parsed.
bool DebugConfig::GetLocalConfigs() {
    std::optional<std::string> text;
    fs::path assetsRoot;
    if (engine::Engine::Exists()) {
        engine::Assets& assets = engine::Engine::Get().GetAssets();
        assetsRoot = assets.Root();
        text = assets.LoadText(kLocalListAsset);
    }
    // The build's list describes the build's own data/; any other asset folder is listed here.
    const bool buildAssets = IsBuildAssets(assetsRoot);
    if (!text && buildAssets) text = ReadFile(BuiltInListFile());
    if (!text) {
        const fs::path out = buildAssets ? BuiltInListFile() : fs::path{};
        if (!out.empty()) {
            engine::Debug::LogWarning("The built-in configuration list is missing; making it again at " +
                                      out.string());
            if (CreateDebugVersions(assetsRoot, out)) text = ReadFile(out);
        }
        // Also covers a list file that could not be made again, so text holds a value before it is
        // dereferenced below.
        if (!text) text = Serialize(ListConfigFiles(assetsRoot));
    }
    auto list = Deserialize(*text);
    // An unreadable list becomes an empty one, and IsListed then refuses every name.
    localConfigs = list ? std::move(*list) : AllConfigs{};
    for (const fs::path& file : XmlFilesIn(DataFolder())) {
        const std::string name = file.filename().string();
        const DateTime time = FileTimeUtc(file);
        // No break after a match: the list can hold one file name several times, from different
        // folders, and each entry gets the cached copy's time.
        for (Config& local : localConfigs.allConfigs) {
            if (local.fileName != name) continue;
            local.cached = true;
            local.lastModified = time;
        }
    }
    return list.has_value();
}

bool DebugConfig::GetServerConfigs() {
    // Cleared first, so a failed fetch leaves an empty list and not the one from an earlier call.
    serverConfigs = AllConfigs{};
    const ConfigSettings& settings = ConfigSettings::Instance();
    if (!settings.HasServer()) {
        engine::Debug::LogError(
            "No configuration server is set: serverFolder in the settings asset ConfigSettings must be an "
            "\"ftp\" address ending in \"/\"");
        return false;
    }
    const auto transfer = settings.CreateRequest(devconfig::FtpMethod::DownloadFile, kServerListFile);
    transfer->Wait();
    if (transfer->Failed()) {
        LogTransferFailure(kServerListFile, *transfer);
        return false;
    }
    auto list = Deserialize(transfer->Body());
    if (!list) return false;
    serverConfigs = std::move(*list);
    return true;
}

// Pairs a server file with the first local entry of its name that is cached or that the server's
// entry exceeds. If the first of two such entries is uncached and not exceeded but the second is
// cached, the second is paired. A name missing on either side gives no pair.
std::vector<DebugConfig::ConfigPair> DebugConfig::GetAvailableConfigs() const {
    std::vector<ConfigPair> pairs;
    for (const Config& server : serverConfigs.allConfigs) {
        // A name the table already holds keeps its first pair.
        const bool known = std::any_of(pairs.begin(), pairs.end(),
                                       [&](const ConfigPair& p) { return p.name == server.fileName; });
        if (known) continue;
        for (const Config& local : localConfigs.allConfigs) {
            if (local.fileName != server.fileName) continue;
            if (local.cached || server > local) {
                pairs.push_back({server.fileName, server, local});
                break;
            }
        }
    }
    return pairs;
}

// The name and callback are taken by value because the coroutine outlives the call; this object
// must stay alive until it ends too. A finished run reports once, if a callback was given: true
// with the file in place, false at the step that failed.
engine::Routine DebugConfig::UpdateFile(std::string fileName, std::function<void(bool)> callback) {
    auto report = [&callback](bool ok) {
        if (callback) callback(ok);
    };
    if (!IsListed(fileName)) {
        engine::Debug::LogError("Refused configuration file name \"" + fileName +
                                "\": only bare names on the built-in list are fetched");
        report(false);
        co_return;
    }
    const ConfigSettings& settings = ConfigSettings::Instance();
    if (!settings.HasServer()) {
        engine::Debug::LogError("No configuration server is set, so " + fileName + " cannot be fetched");
        report(false);
        co_return;
    }
    const auto transfer = settings.CreateRequest(devconfig::FtpMethod::DownloadFile, fileName);
    // One step of the transfer a frame. (A wait holding a capturing lambda as a temporary of the
    // co_await is destroyed twice by g++ 12, so the loop stays plain.)
    while (!transfer->Poll()) co_await engine::NextFrame{};
    if (transfer->Failed()) {
        LogTransferFailure(fileName, *transfer);
        report(false);
        co_return;
    }
    const fs::path file = DataFolder() / fileName;
    if (DataFolder().empty() || !WriteReplacing(file, transfer->Body())) {
        engine::Debug::LogError("Error writing " + file.string());
        report(false);
        co_return;
    }
    const auto local = std::find_if(localConfigs.allConfigs.begin(), localConfigs.allConfigs.end(),
                                    [&](const Config& c) { return c.fileName == fileName; });
    if (local != localConfigs.allConfigs.end()) {
        local->cached = true;
        // This is the time of the write, not the server's: a file changed there at 10:00 and
        // fetched at 12:00 counts as 12:00 here, so only a later change on the server makes it
        // older again.
        local->lastModified = FileTimeUtc(file);
    }
    engine::Debug::Log("Configuration " + fileName + " fetched into the cache");
    report(true);
}

std::size_t DebugConfig::ClearCache() const {
    std::size_t removed = 0;
    // The names are collected before the first removal, so the directory does not change while it
    // is walked. Files off the list stay, and the cached marks stay until GetLocalConfigs runs
    // again.
    for (const fs::path& file : XmlFilesIn(DataFolder())) {
        if (!IsListed(file.filename().string())) continue;
        std::error_code ec;
        if (fs::remove(file, ec)) ++removed;
    }
    return removed;
}

void DebugConfig::Init() {
    GetLocalConfigs();
    GetServerConfigs();
}

bool DebugConfig::HasLocalVersion(std::string_view fileName) {
    std::error_code ec;
    return IsBareName(fileName) && !DataFolder().empty() && fs::is_regular_file(DataFolder() / fileName, ec);
}

// A file missing here has MinValue, so a later time from the server makes it new; when the server
// gives none, the answer is false. The call waits for the server's reply.
bool DebugConfig::HasNewVersion(std::string_view fileName, DateTime* serverTime, DateTime* localTime) {
    const DateTime server = LastModifiedOnServer(fileName);
    const DateTime local = LastModifiedLocal(fileName);
    if (serverTime) *serverTime = server;
    if (localTime) *localTime = local;
    return server > local;
}

DateTime DebugConfig::LastModifiedOnServer(std::string_view fileName) {
    const ConfigSettings& settings = ConfigSettings::Instance();
    if (!IsBareName(fileName) || !settings.HasServer()) return DateTime::MinValue();
    const auto transfer = settings.CreateRequest(devconfig::FtpMethod::GetDateTimestamp, fileName);
    transfer->Wait();
    if (transfer->Failed()) {
        LogTransferFailure(fileName, *transfer);
        return DateTime::MinValue();
    }
    // A negative time is treated as none. Otherwise it counts seconds: 86400 becomes
    // 86,400,000,000 microseconds, 2 January 1970.
    if (transfer->FileTime() < 0) return DateTime::MinValue();
    return DateTime::FromUnixMicros(transfer->FileTime() * 1'000'000, DateTimeKind::Utc);
}

DateTime DebugConfig::LastModifiedLocal(std::string_view fileName) {
    return HasLocalVersion(fileName) ? FileTimeUtc(DataFolder() / fileName) : DateTime::MinValue();
}

// Walks the subfolders too but keeps bare file names, so two files of one name give two entries. A
// root that cannot be opened gives an empty list.
DebugConfig::AllConfigs DebugConfig::ListConfigFiles(const fs::path& assetsRoot) {
    AllConfigs list;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(assetsRoot, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_regular_file(typeEc) && it->path().extension() == ".xml") files.push_back(it->path());
    }
    // Directory order differs between machines; the list does not.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        list.allConfigs.push_back({file.filename().string(), FileTimeUtc(file), false});
    return list;
}

bool DebugConfig::CreateDebugVersions(const fs::path& assetsRoot, const fs::path& out) {
    std::error_code ec;
    // Without this test a missing folder would be written out as an empty list over the one
    // already there.
    if (!fs::is_directory(assetsRoot, ec)) {
        engine::Debug::LogError("No asset folder at " + assetsRoot.string());
        return false;
    }
    if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
    return WriteReplacing(out, Serialize(ListConfigFiles(assetsRoot)));
}

// Accepts "a.xml"; refuses "sub/a.xml" and a name containing "..", even "a..b.xml". A zero byte is
// refused because calls taking C strings would cut the name there.
bool DebugConfig::IsBareName(std::string_view fileName) {
    if (fileName.empty() || fileName == ".") return false;
    if (fileName.find_first_of("/\\") != std::string_view::npos) return false;
    if (fileName.find('\0') != std::string_view::npos) return false;
    return fileName.find("..") == std::string_view::npos;
}

bool DebugConfig::IsListed(std::string_view fileName) const {
    // The list is parsed from a text that may hold other names, so being on it does not prove a
    // name bare.
    if (!IsBareName(fileName)) return false;
    return std::any_of(localConfigs.allConfigs.begin(), localConfigs.allConfigs.end(),
                       [&](const Config& c) { return c.fileName == fileName; });
}

DateTime DebugConfig::FileTimeUtc(const fs::path& file) {
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(file, ec);
    if (ec) return DateTime::MinValue();
    // file_clock may count from another epoch, so the time goes through to_sys before it is read
    // as Unix time.
    const auto since = std::chrono::file_clock::to_sys(written).time_since_epoch();
    return DateTime::FromUnixMicros(std::chrono::duration_cast<std::chrono::microseconds>(since).count(),
                                    DateTimeKind::Utc);
}

// Writes beside the target and then renames, so a failed write leaves the old file as it was. The
// temporary shares the target's folder because a rename cannot cross file systems; "a.xml" is
// first written as ".a.xml.download".
bool DebugConfig::WriteReplacing(const fs::path& file, std::string_view bytes) {
    // The temporary name does not end in ".xml", so a half-written file never counts as cached.
    const fs::path temp = file.parent_path() / ("." + file.filename().string() + ".download");
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out now, so that a full disk shows in the test below and not
        // at the unchecked close.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}
