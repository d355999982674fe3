#pragma once
// One file fetched from the developers' configuration server over FTP with TLS. The control and
// data connections must both be encrypted (AUTH TLS on an "ftp" address), and the server's
// certificate chain and host name are always verified; only the trusted certificates can change.
// The account travels in the FTP login, never in the address, and is never logged.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

typedef void CURL;
typedef void CURLM;

namespace devconfig {

/// The login on the configuration server.
struct FtpsAccount {
    std::string username;
    std::string password;
};

/// How a transfer is made; ConfigSettings fills it from its settings asset.
struct FtpsOptions {
    /// A PEM file of trusted certificates used in place of the system store; empty keeps the store.
    std::filesystem::path caFile;
    /// The whole transfer may take this long before it fails.
    long timeoutSeconds = 20;
    /// A longer file fails the transfer, so a broken server cannot fill the memory.
    std::size_t maxBytes = 4u << 20;
};

/// What a transfer asks of the server.
enum class FtpMethod {
    /// RETR: the file's bytes.
    DownloadFile,
    /// MDTM: the file's modification time only.
    GetDateTimestamp,
};

/// A download in flight or finished. Poll() moves it on without blocking; Wait() blocks until it ends.
/// Once Done(), either Error() names the failure or Body() holds the whole file.
class FtpsTransfer {
public:
    FtpsTransfer(const std::string& url, const FtpsAccount& account, const FtpsOptions& options,
                 FtpMethod method = FtpMethod::DownloadFile);
    ~FtpsTransfer();
    FtpsTransfer(const FtpsTransfer&) = delete;
    FtpsTransfer& operator=(const FtpsTransfer&) = delete;

    /// Moves the transfer on as far as it can go without waiting; true once it has ended.
    bool Poll();
    /// Blocks until the transfer has ended (bounded by the options' timeout).
    void Wait();

    bool Done() const { return done_; }
    bool Failed() const { return done_ && !error_.empty(); }
    /// The failure as text (refused certificate, no TLS, unknown file, ...); empty on success.
    const std::string& Error() const { return error_; }
    /// True when the failure was reaching the server at all (no route, refused, unknown host).
    bool Unreachable() const { return unreachable_; }
    /// The file's bytes after a successful download.
    const std::string& Body() const { return body_; }
    /// The file's modification time in seconds since 1970 (UTC) after a successful GetDateTimestamp;
    /// -1 when the server gave none.
    long long FileTime() const { return fileTime_; }

private:
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user);
    bool Configure(const std::string& url, const FtpsAccount& account, const FtpsOptions& options,
                   FtpMethod method);
    void End(std::string error);

    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    std::string body_;
    std::string error_;
    std::size_t maxBytes_ = 0;
    long long fileTime_ = -1;
    bool tooLarge_ = false;
    bool done_ = false;
    bool unreachable_ = false;
    std::array<char, 256> errorText_{};
};

}  // namespace devconfig
