#pragma once
// HTTPS requests without blocking: a GET runs on libcurl's multi interface, which the engine polls
// at the start of every frame, so the result lands on the main thread and a routine can
// `co_await` the request. The server certificate is always verified (chain and host name); a test
// or a private server can only change which certificates are trusted, never switch the check off.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Routine.hpp"

namespace engine::net {

/// How a request is made. The defaults come from the settings asset "Network".
struct RequestOptions {
    /// A PEM file of trusted certificates used in place of the system store; empty keeps the store.
    std::filesystem::path caFile;
    /// The whole transfer may take this long before it fails.
    long timeoutSeconds = 20;
    /// A longer body fails the request, so a broken server cannot fill the memory.
    std::size_t maxBodyBytes = 4u << 20;
};

/// One GET in flight or finished. Once IsDone(), either Error() names the failure or Body() holds
/// the response.
class WebRequest : public AsyncOperation {
public:
    /// Starts a GET of `url` with the options of the "Network" settings.
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// Starts a GET of `url` with the given options.
    static std::shared_ptr<WebRequest> Get(std::string url, const RequestOptions& options);
    /// The options the settings asset "Network" gives (a relative caFile is taken under data/).
    static RequestOptions SettingsOptions();
    /// Requests not yet finished.
    static std::size_t PendingCount();

    /// The address asked for.
    const std::string& Url() const { return url_; }
    /// The address without its query and fragment, safe for a log line (keys travel in queries).
    std::string LogAddress() const;
    /// True once the request has finished with an error.
    bool Failed() const { return !error_.empty(); }
    /// The failure as text (no network, refused certificate, HTTP status, ...); empty on success.
    const std::string& Error() const { return error_; }
    /// The HTTP status of the response; 0 when none arrived.
    long Status() const { return status_; }
    /// The response body of a successful request.
    const std::string& Body() const { return body_; }
    /// The document's last-modified time the server gave (seconds since 1970 UTC); -1 when none.
    std::int64_t LastModified() const { return lastModified_; }

    /// Ends the request now as failed with `reason`; a finished request stays as it is.
    void Abort(const std::string& reason);

    /// Only Get makes requests; public for std::make_shared.
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

private:
    friend class Transfers;
    void Complete(long status, std::string body, std::string error);

    std::string url_;
    std::string error_;
    std::string body_;
    long status_ = 0;
    std::int64_t lastModified_ = -1;
};

}  // namespace engine::net
