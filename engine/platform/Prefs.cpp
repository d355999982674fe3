#include "engine/platform/Prefs.hpp"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/platform/Paths.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kInMemory = ":memory:";
// A second copy of the game holding the file open makes writes wait this long before failing.
constexpr int kBusyTimeoutMs = 2000;
// Names tried for a broken file before giving up (the same second can see several).
constexpr int kMaxAsideNames = 100;

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

/// An open store: the connection and its prepared statements (finalised before the connection,
/// since members are destroyed in reverse order).
struct Store {
    DbPtr db;
    StmtPtr get, set, has, erase, eraseAll, begin, commit, rollback;
    fs::path file;  // empty for a store in memory
    std::uint64_t session = 0;
    int batchDepth = 0;
    bool inTransaction = false;
    bool saveDue = false;
};

struct State {
    std::unique_ptr<Store> store;
    std::uint64_t sessions = 0;
    bool isDefault = false;  // opened on first use rather than by Open()
    fs::path defaultDir;     // the folder a default store was opened in
};

State& GetState() {
    static State state;
    return state;
}

/// Runs one step of a statement and leaves it reset with no bindings, ready for the next call.
class StmtUse {
public:
    explicit StmtUse(sqlite3_stmt* s) : s_(s) {}
    ~StmtUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;

    void Bind(int index, std::string_view text) {
        // A null pointer would bind SQL NULL; an empty text must stay a text.
        const char* data = text.data() ? text.data() : "";
        sqlite3_bind_text64(s_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    void Bind(int index, int value) { sqlite3_bind_int64(s_, index, value); }
    int Step() { return sqlite3_step(s_); }
    sqlite3_stmt* Get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

/// Why a store could not be opened.
struct OpenError {
    int code = SQLITE_OK;
    std::string message;
};

/// Runs a fixed statement to the end; `firstText` receives the first column of the first row.
int RunFixed(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const StmtPtr stmt(raw);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW && firstText) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        *firstText = text ? text : "";
    }
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Prepare(sqlite3* db, const char* sql, StmtPtr& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
}

int PrepareAll(Store& s) {
    sqlite3* db = s.db.get();
    const std::pair<StmtPtr*, const char*> statements[] = {
        {&s.get, "SELECT value FROM prefs WHERE \"key\" = ?1"},
        {&s.set,
         "INSERT INTO prefs (\"key\", value) VALUES (?1, ?2) "
         "ON CONFLICT (\"key\") DO UPDATE SET value = excluded.value"},
        {&s.has, "SELECT 1 FROM prefs WHERE \"key\" = ?1"},
        {&s.erase, "DELETE FROM prefs WHERE \"key\" = ?1"},
        {&s.eraseAll, "DELETE FROM prefs"},
        {&s.begin, "BEGIN IMMEDIATE"},
        {&s.commit, "COMMIT"},
        {&s.rollback, "ROLLBACK"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (const int rc = Prepare(db, sql, *stmt); rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

/// Opens and checks a store at `location` (a file name or ":memory:"); null with `error` set when
/// the file is not a sound store of ours.
std::unique_ptr<Store> MakeStore(const std::string& location, OpenError& error) {
    auto store = std::make_unique<Store>();
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(location.c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    store->db.reset(raw);
    const auto fail = [&](int code, std::string message) -> std::unique_ptr<Store> {
        error.code = code;
        error.message = std::move(message);
        return nullptr;
    };
    const auto failSql = [&](int code) {
        return fail(code, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code));
    };
    if (rc != SQLITE_OK) return failSql(rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // The checks come before the journal mode is set, so a file that is not ours is left as it was.
    std::string check;
    if ((rc = RunFixed(raw, "PRAGMA quick_check(1)", &check)) != SQLITE_OK) return failSql(rc);
    if (check != "ok") return fail(SQLITE_CORRUPT, "quick check: " + check);
    rc = RunFixed(
        raw, "CREATE TABLE IF NOT EXISTS prefs (\"key\" TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    if (rc != SQLITE_OK) return failSql(rc);
    if ((rc = PrepareAll(*store)) != SQLITE_OK) return failSql(rc);
    std::string mode;
    if ((rc = RunFixed(raw, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return failSql(rc);
    if (mode != "wal" && location != kInMemory) {
        Debug::LogWarning("PlayerPrefs: write-ahead log unavailable, journal mode is " + mode);
    }
    if ((rc = RunFixed(raw, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failSql(rc);
    if (location != kInMemory) store->file = location;
    return store;
}

/// UTC wall time as YYYYMMDD-HHMMSS, for the name of a file kept aside. The real clock on purpose:
/// the name tells a person when the file was found broken.
std::string FileStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

/// Renames a broken store (and its log and index files) to a new "<file>.broken-<time>" name.
std::optional<fs::path> MoveAside(const fs::path& file) {
    const std::string base = file.string() + ".broken-" + FileStamp();
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const fs::path target = n == 1 ? base : base + "-" + std::to_string(n);
        if (Exists(target) || Exists(target.string() + "-wal")) continue;
        std::error_code ec;
        fs::rename(file, target, ec);
        if (ec) return std::nullopt;
        // A stale log left beside a fresh store would be replayed into it.
        for (const char* side : {"-wal", "-shm"}) {
            const fs::path from = file.string() + side;
            if (!Exists(from)) continue;
            fs::rename(from, target.string() + side, ec);
            if (ec)
                Debug::LogWarning("PlayerPrefs: could not move " + from.string() + " aside: " + ec.message());
        }
        return target;
    }
    return std::nullopt;
}

/// Opens the store file, replacing a broken one with a fresh store; null if no file store works.
std::unique_ptr<Store> OpenFile(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    OpenError error;
    if (auto store = MakeStore(file.string(), error)) return store;

    const int primary = error.code & 0xff;
    const bool lockedByOther = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    if (lockedByOther || !Exists(file)) {
        Debug::LogError("PlayerPrefs: cannot open " + file.string() + " (" + error.message + ")");
        return nullptr;
    }
    const std::optional<fs::path> aside = MoveAside(file);
    if (!aside) {
        Debug::LogError("PlayerPrefs: " + file.string() + " cannot be read (" + error.message +
                        ") and cannot be moved aside");
        return nullptr;
    }
    Debug::LogError("PlayerPrefs: " + file.string() + " cannot be read (" + error.message + "); kept it as " +
                    aside->string() + " and started a fresh store");
    OpenError again;
    if (auto store = MakeStore(file.string(), again)) return store;
    Debug::LogError("PlayerPrefs: cannot make a fresh store at " + file.string() + " (" + again.message +
                    ")");
    return nullptr;
}

void Checkpoint(Store& s) {
    const int rc =
        sqlite3_wal_checkpoint_v2(s.db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Debug::LogWarning(std::string("PlayerPrefs: save incomplete: ") + sqlite3_errmsg(s.db.get()));
}

void EndTransaction(Store& s) {
    if (!s.inTransaction) return;
    s.inTransaction = false;
    StmtUse commit(s.commit.get());
    if (commit.Step() != SQLITE_DONE) {
        Debug::LogError(std::string("PlayerPrefs: could not commit a batch: ") + sqlite3_errmsg(s.db.get()));
        StmtUse rollback(s.rollback.get());
        rollback.Step();
    }
    if (s.saveDue) {
        s.saveDue = false;
        Checkpoint(s);
    }
}

void CloseStore(State& st) {
    if (st.store) EndTransaction(*st.store);
    st.store.reset();
}

void OpenStore(State& st, const fs::path& file) {
    st.store = OpenFile(file);
    if (!st.store) {
        Debug::LogError("PlayerPrefs: preferences are kept in memory only until the next start");
        OpenError error;
        st.store = MakeStore(kInMemory, error);
    }
    if (st.store) st.store->session = ++st.sessions;
}

fs::path DefaultDir() {
    if (Engine::Exists() && !Engine::Get().DataDir().empty()) return Engine::Get().DataDir();
    return DefaultDataDir();
}

/// The store in use, opening the default one on first use (or when a new engine has another data
/// folder); null only when not even a store in memory can be had.
Store* Current() {
    State& st = GetState();
    if (st.store && st.isDefault && st.store->batchDepth == 0 && Engine::Exists()) {
        const fs::path& dir = Engine::Get().DataDir();
        if (!dir.empty() && dir != st.defaultDir) CloseStore(st);
    }
    if (!st.store) {
        st.defaultDir = DefaultDir();
        st.isDefault = true;
        OpenStore(st, st.defaultDir / kFileName);
    }
    return st.store.get();
}

void LogWriteError(const Store& s, std::string_view what, std::string_view key) {
    Debug::LogError("PlayerPrefs: could not " + std::string(what) + " \"" + std::string(key) +
                    "\": " + sqlite3_errmsg(s.db.get()));
}

template <class Value>
void Write(std::string_view key, const Value& value) {
    Store* s = Current();
    if (!s) return;
    StmtUse set(s->set.get());
    set.Bind(1, key);
    set.Bind(2, value);
    if (set.Step() != SQLITE_DONE) LogWriteError(*s, "write", key);
}

}  // namespace

PlayerPrefs::Batch::Batch() {
    Store* s = Current();
    session_ = s ? s->session : 0;
    if (!s || s->batchDepth++ > 0) return;
    StmtUse begin(s->begin.get());
    if (begin.Step() == SQLITE_DONE) {
        s->inTransaction = true;
    } else {
        Debug::LogError(std::string("PlayerPrefs: could not begin a batch: ") + sqlite3_errmsg(s->db.get()));
    }
}

PlayerPrefs::Batch::~Batch() {
    // The store may have been closed or replaced meanwhile; then this batch has nothing left to end.
    Store* s = GetState().store.get();
    if (!s || s->session != session_) return;
    if (--s->batchDepth == 0) EndTransaction(*s);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write(key, value);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Write(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store* s = Current();
    if (!s) return std::string(defaultValue);
    StmtUse get(s->get.get());
    get.Bind(1, key);
    if (get.Step() != SQLITE_ROW || sqlite3_column_type(get.Get(), 0) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get.Get(), 0));
    const int bytes = sqlite3_column_bytes(get.Get(), 0);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string(defaultValue);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    Store* s = Current();
    if (!s) return defaultValue;
    StmtUse get(s->get.get());
    get.Bind(1, key);
    if (get.Step() != SQLITE_ROW || sqlite3_column_type(get.Get(), 0) != SQLITE_INTEGER) return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(get.Get(), 0);
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(value) : defaultValue;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store* s = Current();
    if (!s) return false;
    StmtUse has(s->has.get());
    has.Bind(1, key);
    return has.Step() == SQLITE_ROW;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store* s = Current();
    if (!s) return;
    StmtUse erase(s->erase.get());
    erase.Bind(1, key);
    if (erase.Step() != SQLITE_DONE) LogWriteError(*s, "delete", key);
}

void PlayerPrefs::DeleteAll() {
    Store* s = Current();
    if (!s) return;
    StmtUse eraseAll(s->eraseAll.get());
    if (eraseAll.Step() != SQLITE_DONE) {
        Debug::LogError(std::string("PlayerPrefs: could not delete all keys: ") +
                        sqlite3_errmsg(s->db.get()));
    }
}

void PlayerPrefs::Save() {
    Store* s = GetState().store.get();
    if (!s) return;  // nothing was written since the store was last closed
    if (s->inTransaction) {
        s->saveDue = true;  // a checkpoint cannot run inside a transaction; it follows the commit
        return;
    }
    Checkpoint(*s);
}

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    State& st = GetState();
    CloseStore(st);
    st.isDefault = false;
    OpenStore(st, file);
    return st.store && !st.store->file.empty();
}

void PlayerPrefs::Close() {
    CloseStore(GetState());
}

std::filesystem::path PlayerPrefs::File() {
    const Store* s = GetState().store.get();
    return s ? s->file : std::filesystem::path();
}

}  // namespace engine
