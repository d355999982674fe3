#include "core/devconfig/FtpsTransfer.hpp"

#include <curl/curl.h>

namespace devconfig {

namespace {

static_assert(CURL_ERROR_SIZE <= 256, "the error text buffer must hold curl's longest message");

constexpr long kConnectTimeoutSeconds = 10;
constexpr int kWaitSliceMs = 100;

void InitCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

bool IsUnreachable(CURLcode code) {
    return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT ||
           code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_OPERATION_TIMEDOUT;
}

}  // namespace

FtpsTransfer::FtpsTransfer(const std::string& url, const FtpsAccount& account, const FtpsOptions& options,
                           FtpMethod method)
    : maxBytes_(options.maxBytes) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
    if (!multi_ || !easy_ || !Configure(url, account, options, method)) {
        End("the transfer could not be set up");
        return;
    }
    if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) End("the transfer could not be started");
}

FtpsTransfer::~FtpsTransfer() {
    if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
    if (easy_) curl_easy_cleanup(easy_);
    if (multi_) curl_multi_cleanup(multi_);
}

std::size_t FtpsTransfer::OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<FtpsTransfer*>(user);
    const std::size_t n = size * count;
    if (t.body_.size() + n > t.maxBytes_) {
        t.tooLarge_ = true;
        return 0;  // ends the transfer with a write error
    }
    t.body_.append(data, n);
    return n;
}

bool FtpsTransfer::Configure(const std::string& url, const FtpsAccount& account, const FtpsOptions& options,
                             FtpMethod method) {
    CURL* e = easy_;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp,ftps") == CURLE_OK;
    // Both connections encrypted, or no transfer at all: a server that refuses AUTH TLS fails.
    ok = ok && curl_easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!options.caFile.empty()) {
        ok = ok && curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.string().c_str()) == CURLE_OK;
    }
    if (!account.username.empty()) {
        ok = ok && curl_easy_setopt(e, CURLOPT_USERNAME, account.username.c_str()) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_PASSWORD, account.password.c_str()) == CURLE_OK;
    }
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT, options.timeoutSeconds) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &FtpsTransfer::OnData) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, this) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText_.data()) == CURLE_OK;
    if (method == FtpMethod::GetDateTimestamp) {
        // No body, only the time: curl asks MDTM and transfers nothing.
        ok = ok && curl_easy_setopt(e, CURLOPT_NOBODY, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_FILETIME, 1L) == CURLE_OK;
    }
    return ok;
}

bool FtpsTransfer::Poll() {
    if (done_) return true;
    int running = 0;
    if (curl_multi_perform(multi_, &running) != CURLM_OK) {
        End("the transfer broke off");
        return true;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE || msg->easy_handle != easy_) continue;
        const CURLcode result = msg->data.result;
        if (tooLarge_) {
            End("the file is longer than allowed");
        } else if (result != CURLE_OK) {
            unreachable_ = IsUnreachable(result);
            End(errorText_[0] != '\0' ? std::string(errorText_.data()) : curl_easy_strerror(result));
        } else {
            curl_off_t time = -1;
            if (curl_easy_getinfo(easy_, CURLINFO_FILETIME_T, &time) == CURLE_OK) fileTime_ = time;
            End({});
        }
    }
    return done_;
}

void FtpsTransfer::Wait() {
    while (!Poll()) curl_multi_poll(multi_, nullptr, 0, kWaitSliceMs, nullptr);
}

void FtpsTransfer::End(std::string error) {
    done_ = true;
    error_ = std::move(error);
    if (!error_.empty()) body_.clear();
}

}  // namespace devconfig
