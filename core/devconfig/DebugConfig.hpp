#pragma once
// The developer configuration download: the built-in list of configuration files and their times
// (the text asset "DebugVersions", made at build time from data/), the server's list
// "DebugVersions.txt", which files are worth fetching, the downloads into the persistent data
// folder and the clearing of that cache. Configs::LoadCached reads the cache; no load of the game
// does, so a download never changes what the game plays.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.hpp"
#include "core/Xml.hpp"
#include "engine/Routine.hpp"

class DebugConfig {
public:
    /// One configuration file: its name with extension and its last write time (UTC).
    struct Config {
        static constexpr const char* kXmlName = "Config";
        std::string fileName;
        DateTime lastModified;
        bool cached = false;
        static void Fields(auto& r, auto& v) {
            v("fileName", r.fileName);
            v("lastModified", r.lastModified);
            v("cached", r.cached);
        }
        /// The time as shown to the developer: two hours ahead of UTC, "dd.MM HH:mm".
        std::string ToString() const;
        /// Entries compare by time alone: later is greater.
        friend bool operator==(const Config& a, const Config& b) { return a.lastModified == b.lastModified; }
        friend auto operator<=>(const Config& a, const Config& b) {
            return a.lastModified <=> b.lastModified;
        }
    };

    /// A version list, the root of every list document.
    struct AllConfigs {
        static constexpr const char* kXmlName = "AllConfigs";
        std::vector<Config> allConfigs;
        static void Fields(auto& r, auto& v) { v("allConfigs", r.allConfigs); }
    };

    /// A server entry and the local entry it was matched with.
    struct ConfigPair {
        std::string name;
        Config server;
        Config local;
    };

    AllConfigs localConfigs;
    AllConfigs serverConfigs;

    /// Reads the built-in list (made first when it is missing) and marks the entries that have a
    /// cached copy with that copy's time. False when the list cannot be read.
    bool GetLocalConfigs();
    /// Fetches and reads the server's list; on any failure the list is empty, the reason logged
    /// ("Network is not reachable" when the server cannot be reached) and the result false.
    bool GetServerConfigs();
    /// The files worth listing, in the server list's order: a server entry pairs with the first
    /// local entry of its name that is cached, or whose time is earlier than the server's.
    std::vector<ConfigPair> GetAvailableConfigs() const;
    /// Fetches one file into the persistent data folder and calls `callback` with whether it
    /// worked. Only a bare name on the built-in list is fetched; a failed transfer writes nothing.
    engine::Routine UpdateFile(std::string fileName, std::function<void(bool)> callback);
    /// Deletes the cached copies: the files of the built-in list's names directly in the data folder.
    /// Returns how many went.
    std::size_t ClearCache() const;
    /// GetLocalConfigs, then GetServerConfigs.
    void Init();

    /// Whether the cache holds a copy of the file.
    static bool HasLocalVersion(std::string_view fileName);
    /// Whether the server's time is later than the cached copy's; `serverTime` and `localTime`
    /// receive both (a missing copy counts as the minimum time). Asks the server, blocking.
    static bool HasNewVersion(std::string_view fileName, DateTime* serverTime = nullptr,
                              DateTime* localTime = nullptr);
    /// The server's modification time of the file (FTP's MDTM), blocking; the minimum time when
    /// the server gives none.
    static DateTime LastModifiedOnServer(std::string_view fileName);
    /// The cached copy's last write time (UTC); the minimum time when there is none.
    static DateTime LastModifiedLocal(std::string_view fileName);

    /// The built-in list of every "*.xml" file under `assetsRoot` and its subfolders.
    static AllConfigs ListConfigFiles(const std::filesystem::path& assetsRoot);
    /// Writes ListConfigFiles(assetsRoot) as XML to `out` (through a temporary file); false on failure.
    static bool CreateDebugVersions(const std::filesystem::path& assetsRoot,
                                    const std::filesystem::path& out);

    /// Where the build wrote the built-in list (empty when the build names no such place).
    static std::filesystem::path BuiltInListFile();

    /// True when `fileName` is a bare file name: not empty, no folder in it, no "..".
    static bool IsBareName(std::string_view fileName);
    /// True when the name is a bare name that the built-in list holds.
    bool IsListed(std::string_view fileName) const;
    /// A file's last write time in UTC.
    static DateTime FileTimeUtc(const std::filesystem::path& file);
    /// Writes `bytes` to `file` through a temporary file beside it and a rename; on failure the old
    /// file stays as it was and nothing else is left behind.
    static bool WriteReplacing(const std::filesystem::path& file, std::string_view bytes);

    static std::string Serialize(const AllConfigs& list) { return xmlClassTemplate::XML::Serialize(list); }
    static std::optional<AllConfigs> Deserialize(std::string_view text);

    /// The built-in list's asset name and the server list's file name.
    static constexpr const char* kLocalListAsset = "DebugVersions";
    static constexpr const char* kServerListFile = "DebugVersions.txt";
    static constexpr const char* kNoNetwork = "Network is not reachable";
};
