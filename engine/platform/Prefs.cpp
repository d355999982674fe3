#include "engine/platform/Prefs.hpp"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Log.hpp"
#include "engine/platform/Paths.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = PlayerPrefs::StoredValue::Kind;

constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kInMemory = ":memory:";
// A second copy of the game holding the file open makes writes wait this long before failing.
constexpr int kBusyTimeoutMs = 2000;
// Names tried for a broken file before giving up (the same second can see several).
constexpr int kMaxAsideNames = 100;
// Keys looked for in a broken file at most (each value is read by walking to its place); a damaged
// tree cannot keep the salvage running.
constexpr std::size_t kMaxSalvagedKeys = 10000;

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
    bool readOnly = false;
};

struct State {
    std::unique_ptr<Store> store;
    std::uint64_t sessions = 0;
    fs::path folder;         // the folder asked for by UseFolder (empty: the user's data folder)
    bool isDefault = false;  // opened on first use rather than by Open()
    fs::path openedFolder;   // the folder asked for when the default store was opened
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
    void Bind(int index, const PlayerPrefs::StoredValue& v) {
        switch (v.kind) {
            case Kind::Text:
                Bind(index, std::string_view(v.bytes));
                return;
            case Kind::Integer: {
                sqlite3_int64 n = 0;
                std::from_chars(v.bytes.data(), v.bytes.data() + v.bytes.size(), n);
                sqlite3_bind_int64(s_, index, n);
                return;
            }
            case Kind::Real:
                sqlite3_bind_double(s_, index, std::strtod(v.bytes.c_str(), nullptr));
                return;
            case Kind::Blob:
                sqlite3_bind_blob64(s_, index, v.bytes.data(), v.bytes.size(), SQLITE_STATIC);
                return;
            case Kind::Null:
                sqlite3_bind_null(s_, index);
                return;
        }
    }
    int Step() { return sqlite3_step(s_); }
    sqlite3_stmt* Get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

/// Column `col` of the current row as the value it is stored as.
PlayerPrefs::StoredValue ColumnValue(sqlite3_stmt* s, int col) {
    PlayerPrefs::StoredValue v;
    switch (sqlite3_column_type(s, col)) {
        case SQLITE_INTEGER:
            v.kind = Kind::Integer;
            v.bytes = std::to_string(sqlite3_column_int64(s, col));
            break;
        case SQLITE_FLOAT: {
            v.kind = Kind::Real;
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", sqlite3_column_double(s, col));
            v.bytes = text;
            break;
        }
        case SQLITE_BLOB: {
            v.kind = Kind::Blob;
            const auto* data = static_cast<const char*>(sqlite3_column_blob(s, col));
            if (data) v.bytes.assign(data, static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
            break;
        }
        case SQLITE_NULL:
            v.kind = Kind::Null;
            break;
        default: {
            v.kind = Kind::Text;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
            if (text) v.bytes.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
            break;
        }
    }
    return v;
}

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

/// How a file is opened: for writing (checked and set up), for reading, or for reading a file in a
/// folder where not even SQLite's shared-memory index can be made.
enum class Access { Write, Read, ReadImmutable };

/// The name SQLite opens a file by; an immutable file needs the URI form, with the characters that
/// mean something in a URI escaped.
std::string OpenName(const std::string& location, Access access) {
    if (access != Access::ReadImmutable) return location;
    std::string uri = "file:";
    for (const char c : location) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

int OpenFlags(Access access) {
    switch (access) {
        case Access::Write:
            return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        case Access::Read:
            return SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
        case Access::ReadImmutable:
            return SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    }
    return SQLITE_OPEN_READONLY;
}

/// Opens a connection with the usual settings; null with `error` set when it cannot.
DbPtr Connect(const std::string& location, Access access, OpenError& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(OpenName(location, access).c_str(), &raw, OpenFlags(access), nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        error.code = rc;
        error.message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

/// Opens and checks a store at `location` (a file name or ":memory:"); null with `error` set when
/// the file is not a sound store of ours, or when it was opened for writing but can only be read.
std::unique_ptr<Store> MakeStore(const std::string& location, Access access, OpenError& error) {
    auto store = std::make_unique<Store>();
    store->db = Connect(location, access, error);
    if (!store->db) return nullptr;
    sqlite3* raw = store->db.get();
    const auto fail = [&](int code, std::string message) -> std::unique_ptr<Store> {
        error.code = code;
        error.message = std::move(message);
        return nullptr;
    };
    const auto failSql = [&](int code) { return fail(code, sqlite3_errmsg(raw)); };
    int rc = SQLITE_OK;
    if (access != Access::Write) {
        // A store opened for reading is read as it is: no check, no set-up, nothing written.
        if ((rc = PrepareAll(*store)) != SQLITE_OK) return failSql(rc);
        store->readOnly = true;
        store->file = location;
        return store;
    }
    if (sqlite3_db_readonly(raw, "main") == 1) return fail(SQLITE_READONLY, "no write access to it");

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

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

/// What lies at `path` when it is something other than a regular file ("a FIFO", "a folder"...);
/// empty when it is a regular file or nothing.
std::string NotAFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);  // through symbolic links
    switch (st.type()) {
        case fs::file_type::none:
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return {};
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        case fs::file_type::directory:
            return "a folder";
        default:
            return "not a regular file";
    }
}

/// Why the store cannot be opened at `file` at all: the file, or one SQLite keeps beside it, is no
/// regular file. Opening a FIFO would block for ever, and a device or a folder is not ours to use.
/// Empty when nothing stands in the way.
std::string Unusable(const fs::path& file) {
    for (const char* side : {"", "-wal", "-shm", "-journal"}) {
        const fs::path path = file.string() + side;
        if (const std::string what = NotAFile(path); !what.empty()) return path.string() + " is " + what;
    }
    return {};
}

/// Opens a store file for reading without leaving anything beside it. With no changes waiting in
/// its write-ahead log the file is read as immutable (so SQLite makes no log or index files);
/// otherwise the log is read too, unless the folder lets SQLite make no index, in which case those
/// newest changes are missed.
std::unique_ptr<Store> OpenForReading(const fs::path& file, OpenError& error) {
    std::error_code ec;
    const fs::path wal = file.string() + "-wal";
    const bool walHasChanges = Exists(wal) && fs::file_size(wal, ec) > 0;
    const Access first = walHasChanges ? Access::Read : Access::ReadImmutable;
    const Access second = walHasChanges ? Access::ReadImmutable : Access::Read;
    if (auto store = MakeStore(file.string(), first, error)) return store;
    OpenError secondError;
    auto store = MakeStore(file.string(), second, secondError);
    if (store && walHasChanges) {
        Debug::LogWarning("PlayerPrefs: the newest changes of " + file.string() + " (in " + wal.string() +
                          ") cannot be read in this folder");
    }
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

/// What could still be read from a broken store.
struct Salvage {
    std::vector<std::pair<std::string, PlayerPrefs::StoredValue>> rows;
    std::vector<std::string> unreadable;  // keys found whose value did not read
    bool keysMissed = false;              // the key scan met damage, so some keys were not even found
};

/// The keys in key order, one direction, read until the scan meets damage or a key found from the
/// other end. False when it stopped on damage.
bool ScanKeys(sqlite3* db, bool descending, std::vector<std::string>& keys,
              const std::set<std::string>& seen) {
    sqlite3_stmt* raw = nullptr;
    const char* sql = descending ? "SELECT \"key\" FROM prefs ORDER BY \"key\" DESC"
                                 : "SELECT \"key\" FROM prefs ORDER BY \"key\"";
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return false;
    const StmtPtr stmt(raw);
    int rc = SQLITE_OK;
    while (keys.size() < kMaxSalvagedKeys && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        if (seen.contains(key)) return true;
        keys.push_back(std::move(key));
    }
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

/// Reads the values of the keys one scan found, each by its place in that scan's order. A lookup
/// by key would not do: finding a key compares it with its neighbours' whole cells, so one damaged
/// value would hide every key whose search passes it.
void ReadValues(sqlite3* db, bool descending, const std::vector<std::string>& keys, Salvage& out) {
    sqlite3_stmt* raw = nullptr;
    const char* sql = descending ? "SELECT \"key\", value FROM prefs ORDER BY \"key\" DESC LIMIT 1 OFFSET ?1"
                                 : "SELECT \"key\", value FROM prefs ORDER BY \"key\" LIMIT 1 OFFSET ?1";
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        out.unreadable.insert(out.unreadable.end(), keys.begin(), keys.end());
        return;
    }
    const StmtPtr stmt(raw);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        StmtUse use(raw);
        sqlite3_bind_int64(raw, 1, static_cast<sqlite3_int64>(i));
        const bool read =
            use.Step() == SQLITE_ROW && sqlite3_column_type(raw, 0) == SQLITE_TEXT &&
            keys[i] == std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        if (read) {
            out.rows.emplace_back(keys[i], ColumnValue(raw, 1));
        } else {
            out.unreadable.push_back(keys[i]);
        }
    }
}

/// Every key of a broken store whose value can still be read, each read on its own: damage to one
/// value, or to one page of the key tree, costs only what lies on it.
Salvage SalvageRows(const fs::path& file) {
    Salvage out;
    OpenError error;
    DbPtr db = Connect(file.string(), Access::Read, error);
    if (!db) return out;
    // Lets SQLite read a file shorter than its header says (a truncated store); it writes nothing.
    RunFixed(db.get(), "PRAGMA writable_schema=ON");
    std::vector<std::string> forward;
    std::vector<std::string> backward;
    // A scan stopped by damage goes on from the other end, so the keys beyond the damage come back.
    if (!ScanKeys(db.get(), false, forward, {})) {
        const std::set<std::string> seen(forward.begin(), forward.end());
        out.keysMissed = !ScanKeys(db.get(), true, backward, seen);
    }
    ReadValues(db.get(), false, forward, out);
    ReadValues(db.get(), true, backward, out);
    return out;
}

std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& k : keys) text += (text.empty() ? "" : ", ") + k;
    return text;
}

/// Writes the salvaged rows into a fresh store in one transaction and says what came back.
void CarryOver(Store& s, const Salvage& salvage) {
    if (!salvage.rows.empty()) {
        RunFixed(s.db.get(), "BEGIN IMMEDIATE");
        for (const auto& [key, value] : salvage.rows) {
            StmtUse set(s.set.get());
            set.Bind(1, std::string_view(key));
            set.Bind(2, value);
            if (set.Step() != SQLITE_DONE)
                Debug::LogError("PlayerPrefs: could not carry over \"" + key + "\"");
        }
        RunFixed(s.db.get(), "COMMIT");
    }
    std::vector<std::string> back;
    back.reserve(salvage.rows.size());
    for (const auto& row : salvage.rows) back.push_back(row.first);
    std::string text =
        "PlayerPrefs: carried over " + std::to_string(back.size()) + " keys from the broken store";
    if (!back.empty()) text += ": " + JoinKeys(back);
    if (!salvage.unreadable.empty())
        text += "; could not read the values of: " + JoinKeys(salvage.unreadable);
    if (salvage.keysMissed) text += "; keys on its damaged pages could not be found";
    if (salvage.unreadable.empty() && !salvage.keysMissed) {
        Debug::Log(text);
    } else {
        Debug::LogWarning(text);
    }
}

/// Says once, as the store opens, that nothing will be written to it.
void ReportReadOnly(const fs::path& file, const std::string& why) {
    Debug::LogWarning("PlayerPrefs: " + file.string() + " can only be read (" + why +
                      "); the saved progress is loaded but will not be saved");
}

bool LooksReadOnly(int primary) {
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

/// Opens the store file. A file that can only be read is opened for reading; a broken one is moved
/// aside for a fresh store holding what could be read from it. Null if no file store works, with
/// `salvage` holding what the broken file still gave.
std::unique_ptr<Store> OpenFile(const fs::path& file, Salvage& salvage) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    OpenError error;
    if (auto store = MakeStore(file.string(), Access::Write, error)) return store;

    const int primary = error.code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || !Exists(file)) {
        Debug::LogError("PlayerPrefs: cannot open " + file.string() + " (" + error.message + ")");
        return nullptr;
    }
    if (LooksReadOnly(primary)) {
        OpenError readError;
        if (auto store = OpenForReading(file, readError)) {
            ReportReadOnly(file, error.message);
            return store;
        }
    }
    salvage = SalvageRows(file);
    const std::optional<fs::path> aside = MoveAside(file);
    if (!aside) {
        Debug::LogError("PlayerPrefs: " + file.string() + " cannot be read (" + error.message +
                        ") and cannot be moved aside");
        return nullptr;
    }
    Debug::LogError("PlayerPrefs: " + file.string() + " cannot be read (" + error.message + "); kept it as " +
                    aside->string() + " and started a fresh store");
    OpenError again;
    if (auto store = MakeStore(file.string(), Access::Write, again)) return store;
    Debug::LogError("PlayerPrefs: cannot make a fresh store at " + file.string() + " (" + again.message +
                    ")");
    return nullptr;
}

void Checkpoint(Store& s) {
    if (s.readOnly) return;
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

void Adopt(State& st, std::unique_ptr<Store> store) {
    st.store = std::move(store);
    if (st.store) st.store->session = ++st.sessions;
}

/// A store in memory, the last resort, holding what a broken file still gave.
void OpenInMemory(State& st, const Salvage& salvage) {
    Debug::LogError("PlayerPrefs: preferences are kept in memory only until the next start");
    OpenError error;
    Adopt(st, MakeStore(kInMemory, Access::Write, error));
    if (st.store && !salvage.rows.empty()) CarryOver(*st.store, salvage);
}

/// The store for a file that cannot be used: empty, in memory and read-only, so the game goes on
/// with default progress and saves nothing, as in a folder it cannot write to.
void RefuseFile(State& st, const std::string& why) {
    Debug::LogError("PlayerPrefs: " + why +
                    ", not a store file; it is left alone and the game goes on "
                    "with default progress, which will not be saved");
    OpenError error;
    Adopt(st, MakeStore(kInMemory, Access::Write, error));
    if (st.store) st.store->readOnly = true;
}

void OpenStore(State& st, const fs::path& file) {
    if (const std::string why = Unusable(file); !why.empty()) {
        RefuseFile(st, why);
        return;
    }
    Salvage salvage;
    Adopt(st, OpenFile(file, salvage));
    if (!st.store) {
        OpenInMemory(st, salvage);
        return;
    }
    if (!salvage.rows.empty() || !salvage.unreadable.empty() || salvage.keysMissed)
        CarryOver(*st.store, salvage);
}

/// The store in use, opening the folder's store on first use (or when the folder changed); null
/// only when not even a store in memory can be had.
Store* Current() {
    State& st = GetState();
    if (st.store && st.isDefault && st.store->batchDepth == 0 && st.openedFolder != st.folder) CloseStore(st);
    if (!st.store) {
        st.isDefault = true;
        st.openedFolder = st.folder;
        OpenStore(st, (st.folder.empty() ? DefaultDataDir() : st.folder) / kFileName);
    }
    return st.store.get();
}

/// The store to write to; null (and nothing written) when there is none or it can only be read.
Store* Writable() {
    Store* s = Current();
    return s && !s->readOnly ? s : nullptr;
}

void LogWriteError(const Store& s, std::string_view what, std::string_view key) {
    Debug::LogError("PlayerPrefs: could not " + std::string(what) + " \"" + std::string(key) +
                    "\": " + sqlite3_errmsg(s.db.get()));
}

template <class Value>
void Write(std::string_view key, const Value& value) {
    Store* s = Writable();
    if (!s) return;
    StmtUse set(s->set.get());
    set.Bind(1, key);
    set.Bind(2, value);
    if (set.Step() != SQLITE_DONE) LogWriteError(*s, "write", key);
}

}  // namespace

std::string PlayerPrefs::StoredValue::Describe() const {
    switch (kind) {
        case Kind::Text:
            return "a text of " + std::to_string(bytes.size()) + " bytes";
        case Kind::Integer:
            return "the integer " + bytes;
        case Kind::Real:
            return "the real number " + bytes;
        case Kind::Blob:
            return "a BLOB of " + std::to_string(bytes.size()) + " bytes";
        case Kind::Null:
            return "a null value";
    }
    return "a value";
}

PlayerPrefs::Batch::Batch() {
    Store* s = Current();
    session_ = s ? s->session : 0;
    if (!s || s->batchDepth++ > 0 || s->readOnly) return;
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

void PlayerPrefs::SetStored(std::string_view key, const StoredValue& value) {
    Write(key, value);
}

std::optional<PlayerPrefs::StoredValue> PlayerPrefs::GetStored(std::string_view key) {
    Store* s = Current();
    if (!s) return std::nullopt;
    StmtUse get(s->get.get());
    get.Bind(1, key);
    const int rc = get.Step();
    if (rc == SQLITE_ROW) return ColumnValue(get.Get(), 0);
    if (rc != SQLITE_DONE) LogWriteError(*s, "read", key);
    return std::nullopt;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::optional<StoredValue> v = GetStored(key);
    return v && v->kind == Kind::Text ? v->bytes : std::string(defaultValue);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const std::optional<StoredValue> v = GetStored(key);
    if (!v || v->kind != Kind::Integer) return defaultValue;
    long long value = 0;
    std::from_chars(v->bytes.data(), v->bytes.data() + v->bytes.size(), value);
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
    Store* s = Writable();
    if (!s) return;
    StmtUse erase(s->erase.get());
    erase.Bind(1, key);
    if (erase.Step() != SQLITE_DONE) LogWriteError(*s, "delete", key);
}

void PlayerPrefs::DeleteAll() {
    Store* s = Writable();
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

void PlayerPrefs::UseFolder(const std::filesystem::path& folder) {
    State& st = GetState();
    st.folder = folder;
    if (st.store && st.isDefault && st.store->batchDepth == 0 && st.openedFolder != folder) CloseStore(st);
}

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    State& st = GetState();
    CloseStore(st);
    st.isDefault = false;
    OpenStore(st, file);
    return st.store && !st.store->file.empty();
}

bool PlayerPrefs::OpenReadOnly(const std::filesystem::path& file) {
    State& st = GetState();
    CloseStore(st);
    st.isDefault = false;
    if (const std::string why = Unusable(file); !why.empty()) {
        RefuseFile(st, why);
        return false;
    }
    OpenError error;
    Adopt(st, OpenForReading(file, error));
    if (st.store) return true;
    Debug::LogError("PlayerPrefs: cannot read " + file.string() + " (" + error.message + ")");
    OpenInMemory(st, {});
    return false;
}

void PlayerPrefs::Close() {
    CloseStore(GetState());
}

std::filesystem::path PlayerPrefs::File() {
    const Store* s = GetState().store.get();
    return s ? s->file : std::filesystem::path();
}

bool PlayerPrefs::IsReadOnly() {
    const Store* s = Current();
    return s && s->readOnly;
}

}  // namespace engine
