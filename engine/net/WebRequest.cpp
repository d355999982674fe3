/*
 * Runs GET requests on one curl multi handle without blocking the caller. WebRequest::Get makes
 * the request and hands it to Transfers, which keeps the curl handle and the growing body while
 * the transfer is active; a frame-begin handler polls and completes what has finished. Finishing,
 * cancelling and shutting down all take the transfer off the list before calling Complete. A
 * request that cannot be set up is completed inside Get, so it may come back already done. Nothing
 * here is locked, so it all belongs on the thread that runs the frames.
 */
#include "engine/net/WebRequest.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/SettingValue.hpp"

namespace engine::net {

namespace {
constexpr int kMaxRedirects = 5;
constexpr long kConnectTimeoutSeconds = 10;
constexpr const char* kUserAgent = "Brumblemaw";
}  // namespace

/// The transfers in flight on one curl multi handle, polled at every frame begin of the engine
/// that is running. When that engine ends, its pending requests fail.
class Transfers {
public:
    static Transfers& Instance() {
        static Transfers transfers;
        return transfers;
    }

    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;

    void Start(const std::shared_ptr<WebRequest>& request, const RequestOptions& options);
    void Cancel(const WebRequest& request, const std::string& reason);
    std::size_t Count() const { return active_.size(); }

private:
    struct Transfer {
        // Owned by hand, since Transfer has no destructor: Take frees it, or Start when setup
        // fails.
        CURL* easy = nullptr;
        std::shared_ptr<WebRequest> request;
        std::string body;
        std::size_t maxBody = 0;
        bool tooLarge = false;
        std::array<char, CURL_ERROR_SIZE> error{};
    };
    /// Lives in the frame-begin handler; the handler goes with its engine, and so do the requests.
    struct Hook {
        // Null once Transfers has been destroyed; the handler and the destructor both test it.
        Transfers* owner;
        explicit Hook(Transfers* o) : owner(o) {}
        Hook(const Hook&) = delete;
        Hook& operator=(const Hook&) = delete;
        ~Hook() {
            if (owner) owner->FailAll("the engine stopped");
        }
    };

    Transfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    ~Transfers() {
        // A hook that outlives this object must not call back into it, so it is disowned first.
        // The easy handles then leave the multi handle before that is cleaned up, as curl
        // requires.
        if (auto hook = hook_.lock()) hook->owner = nullptr;
        FailAll("the program ended");
        curl_multi_cleanup(multi_);
    }

    void EnsureHooked();
    void Poll();
    void FailAll(const std::string& reason);
    std::unique_ptr<Transfer> Take(CURL* easy);
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user);
    static bool Configure(Transfer& t, const std::string& url, const RequestOptions& options);

    CURLM* multi_ = nullptr;
    // Held by pointer because curl keeps the address of each Transfer and of its error buffer,
    // which must not move when the vector grows.
    std::vector<std::unique_ptr<Transfer>> active_;
    std::weak_ptr<Hook> hook_;
};

std::size_t Transfers::OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Tested before appending, so the body never exceeds the limit; one that exactly reaches it
    // passes. With a limit of 1000, 900 bytes held and 200 arriving make 1100, and the transfer
    // ends.
    if (t.body.size() + n > t.maxBody) {
        t.tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t.body.append(data, n);
    return n;
}

// The chain stops at the first option curl refuses and Start then drops the request, so no
// transfer runs with only part of these settings. Curl copies the strings it is given, so the
// temporaries may go.
bool Transfers::Configure(Transfer& t, const std::string& url, const RequestOptions& options) {
    CURL* e = t.easy;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
    // Redirect targets have their own protocol list; limiting the first address alone would leave
    // them open.
    ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    // Asks for the document's time, which Poll reads back; curl reports -1 when it is unknown.
    ok = ok && curl_easy_setopt(e, CURLOPT_FILETIME, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects)) == CURLE_OK;
    // Verification stays on whatever the options say: peer chain and host name.
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!options.caFile.empty()) {
        ok = ok && curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.string().c_str()) == CURLE_OK;
    }
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT, options.timeoutSeconds) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds) == CURLE_OK;
    // Keeps curl from using signals for its timeouts, as those would affect the whole process.
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfers::OnData) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error.data()) == CURLE_OK;
    return ok;
}

void Transfers::Start(const std::shared_ptr<WebRequest>& request, const RequestOptions& options) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBody = options.maxBodyBytes;
    t->easy = curl_easy_init();
    if (!t->easy || !Configure(*t, request->Url(), options)) {
        // The transfer is not on the active list yet, so Take would not find it and the handle is
        // freed here.
        if (t->easy) curl_easy_cleanup(t->easy);
        request->Complete(0, {}, "the request could not be set up");
        return;
    }
    if (curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
        curl_easy_cleanup(t->easy);
        request->Complete(0, {}, "the request could not be started");
        return;
    }
    active_.push_back(std::move(t));
    EnsureHooked();
}

void Transfers::EnsureHooked() {
    // An expired hook means no engine holds the handler, so the engine running now gets a new one.
    // Only a weak reference is kept here; the handler's copy then decides when the hook dies.
    if (!hook_.expired()) return;
    auto hook = std::make_shared<Hook>(this);
    hook_ = hook;
    Engine::Get().onFrameBegin.Add([hook] {
        if (hook->owner) hook->owner->Poll();
    });
}

// Gives up ownership of the transfer and ends its curl handle, which must leave the multi handle
// before it is cleaned up. Returns null for a handle that is not active.
std::unique_ptr<Transfers::Transfer> Transfers::Take(CURL* easy) {
    const auto it =
        std::find_if(active_.begin(), active_.end(), [easy](const auto& t) { return t->easy == easy; });
    if (it == active_.end()) return nullptr;
    std::unique_ptr<Transfer> t = std::move(*it);
    active_.erase(it);
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
    return t;
}

void Transfers::Poll() {
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // All that is needed from the message is copied before Take, because removing the handle
        // makes the message invalid.
        const CURLcode result = msg->data.result;
        long status = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t modified = -1;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_FILETIME_T, &modified);
        std::unique_ptr<Transfer> t = Take(msg->easy_handle);
        if (!t) continue;
        // Set before Complete, so it is in place when the request counts as done.
        t->request->lastModified_ = static_cast<std::int64_t>(modified);
        std::string error;
        // The size flag is tested first because curl reports that case only as a write error. Curl
        // counts a 404 as a successful transfer, so the status needs its own test: the error
        // becomes "the server answered HTTP 404", the status stays 404 and the body is dropped.
        if (t->tooLarge) {
            error = "the response is longer than allowed";
        } else if (result != CURLE_OK) {
            // The buffer starts zeroed, so an empty first byte means curl left no detail and the
            // general text is used.
            error = t->error[0] != '\0' ? std::string(t->error.data()) : curl_easy_strerror(result);
        } else if (status >= 400) {
            error = "the server answered HTTP " + std::to_string(status);
        }
        t->request->Complete(status, error.empty() ? std::move(t->body) : std::string{}, error);
    }
}

void Transfers::Cancel(const WebRequest& request, const std::string& reason) {
    const auto it = std::find_if(active_.begin(), active_.end(),
                                 [&request](const auto& t) { return t->request.get() == &request; });
    if (it == active_.end()) return;
    std::unique_ptr<Transfer> t = Take((*it)->easy);
    t->request->Complete(0, {}, reason);
}

void Transfers::FailAll(const std::string& reason) {
    // Takes from the back until nothing is left instead of iterating, so no iterator can go stale
    // if the list changes during Complete.
    while (!active_.empty()) {
        std::unique_ptr<Transfer> t = Take(active_.back()->easy);
        t->request->Complete(0, {}, reason);
    }
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Get(std::move(url), SettingsOptions());
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, const RequestOptions& options) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    if (request->Url().empty()) {
        request->Complete(0, {}, "no address is set");
    } else {
        Transfers::Instance().Start(request, options);
    }
    return request;
}

RequestOptions WebRequest::SettingsOptions() {
    RequestOptions options;
    Assets& assets = Engine::Get().GetAssets();
    const pugi::xml_node root = assets.Settings("Network").document_element();
    // A missing element reads as an empty string in pugixml, which leaves caFile empty and the
    // system store in use.
    const std::string caFile = root.child("caFile").text().as_string();
    if (!caFile.empty()) {
        const std::filesystem::path path(caFile);
        options.caFile = path.is_absolute() ? path : assets.PathOf(caFile);
    }
    // Requests of the game are small: a minute is long, ten are the most any may wait.
    options.timeoutSeconds =
        static_cast<long>(SettingWhole(root, "timeoutSeconds", options.timeoutSeconds, 1, 600));
    return options;
}

std::size_t WebRequest::PendingCount() {
    return Transfers::Instance().Count();
}

std::string WebRequest::LogAddress() const {
    // With neither mark present the search gives npos and the whole address is kept; "/a?k=1"
    // becomes "/a".
    return url_.substr(0, url_.find_first_of("?#"));
}

void WebRequest::Abort(const std::string& reason) {
    if (!IsDone()) Transfers::Instance().Cancel(*this, reason);
}

void WebRequest::Complete(long status, std::string body, std::string error) {
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
    // Comes last, so the status, body and error are in place before the operation is marked
    // finished.
    Finish();
}

}  // namespace engine::net
