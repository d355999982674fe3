#pragma once
// Where the developer configuration download fetches from. The server folder and the transfer
// limits are the settings asset "ConfigSettings"; the account is never among the game's data: it
// comes from the environment (BM_DEVCONFIG_USER, BM_DEVCONFIG_PASSWORD) or from the developer's own
// file <XDG config home>/brumblemaw/devconfig.xml:
//
//     <devconfig>
//       <username>...</username>
//       <password>...</password>
//     </devconfig>
//
// The account in the environment wins over the file's. The file may also name the developer's own
// <serverFolder> and <caFile> (an absolute path), which then stand in for the asset's.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/devconfig/FtpsTransfer.hpp"

class ConfigSettings {
public:
    /// Address of the server folder holding the configuration files and "DebugVersions.txt": an
    /// "ftp" address ending in "/", so that a file name can be appended.
    std::string serverFolder;
    /// The account on that server; filled from the environment or the developer's file.
    std::string username;
    std::string password;
    /// The cache switch the developer scene's toggle shows; nothing else reads it.
    bool useCache = false;
    /// Trusted certificates in place of the system store (relative paths are taken under data/).
    std::filesystem::path caFile;
    long timeoutSeconds = 20;
    std::size_t maxFileBytes = 4u << 20;

    /// The settings of this run: read on first use from the settings asset "ConfigSettings" and
    /// the account's sources (an instance of defaults when there is no asset).
    static ConfigSettings& Instance();
    /// Forgets the instance, so the next Instance() reads everything again.
    static void Reset();

    /// The developer's account file: <XDG config home>/brumblemaw/devconfig.xml.
    static std::filesystem::path AccountFile();

    devconfig::FtpsAccount Account() const { return {username, password}; }
    devconfig::FtpsOptions Options() const;
    /// True when the server folder is an "ftp" or "ftps" address ending in "/".
    bool HasServer() const;
    /// The address of a file in the server folder, with the scheme "ftp" (TLS is asked for on the
    /// connection); the folder's own port when it names one, FTP's otherwise.
    std::string FileAddress(std::string_view fileName) const;
    /// Starts a transfer of a file in the server folder with the account: passive data
    /// connections, binary type, a connection of its own that closes when it ends.
    std::unique_ptr<devconfig::FtpsTransfer> CreateRequest(devconfig::FtpMethod method,
                                                           std::string_view fileName) const;

    /// One line of a long-format directory listing (core/devconfig/FtpListDetail.hpp).
    struct FTPListDetail;

    static constexpr const char* kAssetName = "ConfigSettings";
    static constexpr const char* kUserVariable = "BM_DEVCONFIG_USER";
    static constexpr const char* kPasswordVariable = "BM_DEVCONFIG_PASSWORD";

private:
    void ReadAsset();
    void ReadAccount();
};
