/*
 * Checks the PlayerPrefs store against real SQLite files: values and their kinds, batches, broken
 * or unwritable files, and kills in the middle of writing. PlayerPrefs is reached through static
 * calls, so the open store is shared state, and the fixture closes it around each test. What
 * reached the disk is judged from outside, by separate SQLite connections and by comparing raw
 * file bytes. The damage tests close the store before they alter its file, then open it again and
 * look at the values, the log and the files moved aside. Log listeners and echo are shared as
 * well, so listeners that refer to locals are removed before those locals go.
 */
#include "engine/platform/Prefs.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "TestEngine.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Debug;
using engine::LogType;
using engine::PlayerPrefs;

/// Each test gets its own folder and starts and ends with the store closed.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Close(); }
    // Runs before the members are destroyed, so the store lets go of its file while `tmp_` still
    // exists. Echo is restored here because several tests turn it off and leave it so.
    void TearDown() override {
        PlayerPrefs::Close();
        Debug::SetEcho(true);
    }

    // Members are initialised in the order they are declared, and each of these three is built
    // from the one before it, so the order must stay.
    engine::test::TempDir tmp_;
    const fs::path dir_ = tmp_.Path();
    const fs::path file_ = dir_ / "prefs.sqlite";
};

/// The full integrity check, run by a connection of its own.
std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Without the create flag, a file that does not exist fails to open instead of becoming an
    // empty database that would pass the check.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied into `result` before the
            // statement is finalized. A sound database gives the single row "ok"; otherwise this
            // is the first problem found.
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    // SQLite can hand out a connection even when opening fails, so the close stands outside the
    // `if`. Closing a null one does nothing.
    sqlite3_close(db);
    return result;
}

/// Rows in the store as another connection sees them (committed ones only).
int CommittedRows(const fs::path& file) {
    sqlite3* db = nullptr;
    // Stays -1 when the file cannot be opened or has no such table, which keeps a failure apart
    // from an empty store's 0.
    int rows = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            rows = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are in the file when the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::size_t n, unsigned seed) {
    // A fixed seed gives the same bytes on each run, so a failure with them can be repeated.
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

/// Files the store was moved aside to (not their log or index companions).
std::vector<fs::path> BrokenFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // A log or index moved along with its store carries the same name plus a suffix. Skipping
        // those makes one broken store count as one.
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("prefs.sqlite.broken-") && !companion) out.push_back(entry.path());
    }
    return out;
}

/// A real store of several pages, closed (so everything sits in the main file).
void MakeFullStore(const fs::path& file) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    {
        // The batch turns 300 writes into one commit. The values alone take 30,000 bytes, more
        // than seven pages of 4096, which leaves room to damage one page and spare others.
        PlayerPrefs::Batch batch;
        for (int i = 0; i < 300; ++i)
            PlayerPrefs::SetString("record " + std::to_string(i), std::string(100, 'x'));
    }
    PlayerPrefs::Close();
}

TEST_F(PrefsTest, ValuesRoundTripAndSurviveReopening) {
    // Grows to about 209 KB, so this one value has to span many database pages.
    std::string bigXml = "<Shop>";
    for (int i = 0; i < 5000; ++i)
        bigXml += "<car id=\"" + std::to_string(i) + "\"><bought>true</bought></car>";
    bigXml += "</Shop>";
    // The keys and texts include an empty key, an empty value, quotes, SQL and text outside ASCII.
    // "a\0b" is given its length of 3, as it would otherwise end at the nul.
    const std::pair<std::string, std::string> texts[] = {
        {"plain", "hello"},
        {"empty", ""},
        {"", "under the empty key"},
        {"digits", "12"},
        {"unicode ключ", "Grüße 🚗"},
        {"it's \"quoted\"", "'); DROP TABLE prefs; --"},
        {"with nul", std::string("a\0b", 3)},
        {"Progress+Shop+p_shop", bigXml},
    };
    const std::pair<std::string, int> ints[] = {
        {"zero", 0}, {"one", 1}, {"negative", -42}, {"largest", INT_MAX}, {"smallest", INT_MIN},
    };

    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::File(), file_);
    for (const auto& [key, value] : texts) PlayerPrefs::SetString(key, value);
    for (const auto& [key, value] : ints) PlayerPrefs::SetInt(key, value);

    // Each pass ends by closing and reopening the store, so the first reads in the session that
    // wrote the values and the second reads what the file kept.
    for (const char* pass : {"same session", "after reopening"}) {
        SCOPED_TRACE(pass);
        for (const auto& [key, value] : texts) {
            EXPECT_EQ(PlayerPrefs::GetString(key, "default"), value) << key;
            // This holds for "digits" too: its text "12" is not converted, so the result is 7.
            EXPECT_EQ(PlayerPrefs::GetInt(key, 7), 7)
                << "a text read as an integer gives the default: " << key;
        }
        for (const auto& [key, value] : ints) {
            EXPECT_EQ(PlayerPrefs::GetInt(key, 7), value) << key;
            EXPECT_EQ(PlayerPrefs::GetString(key, "default"), "default") << key;
        }
        EXPECT_EQ(PlayerPrefs::GetString("absent", "default"), "default");
        EXPECT_EQ(PlayerPrefs::GetInt("absent", -1), -1);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file_));
    }
}

TEST_F(PrefsTest, ReplacingAValueMayChangeItsKind) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    // A key holds one value: each Set replaces both the value and its kind, and the getter for the
    // other kind then falls back to its default.
    PlayerPrefs::SetInt("k", 5);
    PlayerPrefs::SetString("k", "five");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "five");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    PlayerPrefs::SetInt("k", 6);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 6);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
}

TEST_F(PrefsTest, HasDeleteAndDeleteAll) {
    // Compared again at the end, so that deleting a key that was never stored is shown to log no
    // error.
    const int errors = Debug::Count(LogType::Error);
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::SetString("c", "");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c")) << "an empty text is still a value";
    EXPECT_FALSE(PlayerPrefs::HasKey("d"));

    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never stored");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    PlayerPrefs::DeleteAll();
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // A write after DeleteAll must work as usual. After reopening, "a" is 2 and "b" is still gone,
    // so the deletion reached the file as well.
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Save();
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(Debug::Count(LogType::Error), errors);
}

TEST_F(PrefsTest, BatchCommitsAllWritesAtOnceWhenTheOutermostEnds) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    {
        PlayerPrefs::Batch outer;
        for (int i = 0; i < 10; ++i) PlayerPrefs::SetString("record " + std::to_string(i), "<Record/>");
        {
            // The end of this inner batch must not commit: the other connection still counts 0
            // rows after it.
            PlayerPrefs::Batch inner;
            PlayerPrefs::SetInt("n", 1);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("n"), 1) << "reads inside a batch see its writes";
        EXPECT_EQ(CommittedRows(file_), 0) << "nothing is committed before the outermost batch ends";
        // A checkpoint cannot take in writes that are not committed yet, so this request has to
        // wait for the end of `outer`.
        PlayerPrefs::Save();
    }
    // Ten records and "n" make 11 rows.
    EXPECT_EQ(CommittedRows(file_), 11);
    // The log is emptied when its content has moved into the main file. The store is still open
    // here, so the log file is there to be measured.
    EXPECT_EQ(fs::file_size(file_.string() + "-wal"), 0u)
        << "a save asked for inside a batch follows its commit";

    {
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("closed inside", 3);
        // The store closes while `batch` is alive, so the batch's destructor runs with no store
        // open and must cope with that.
        PlayerPrefs::Close();
    }
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetInt("closed inside"), 3) << "closing commits an open batch";
}

TEST_F(PrefsTest, FirstUseOpensTheStoreInTheFolderItWasGiven) {
    PlayerPrefs::UseFolder(dir_ / "given");
    // No Open comes before this; the write itself opens the store in the folder named above.
    PlayerPrefs::SetInt("k", 1);
    EXPECT_EQ(PlayerPrefs::File(), dir_ / "given" / "prefs.sqlite");
    PlayerPrefs::UseFolder(dir_ / "other");
    // The store in "given" is still open when the folder changes, so this read has to switch to
    // the new one instead of using the open store.
    EXPECT_FALSE(PlayerPrefs::HasKey("k")) << "another folder, another store";
    EXPECT_EQ(PlayerPrefs::File(), dir_ / "other" / "prefs.sqlite");
    // The folder setting is shared, so an empty path replaces the one inside this test's temporary
    // folder.
    PlayerPrefs::UseFolder({});
    PlayerPrefs::Close();
    // Neither Save nor Batch was used, so this row shows that a single write commits by itself.
    EXPECT_EQ(CommittedRows(dir_ / "given" / "prefs.sqlite"), 1);
}

TEST_F(PrefsTest, FirstUseOpensTheStoreInTheEngineDataFolder) {
    for (const char* folder : {"first", "second"}) {
        SCOPED_TRACE(folder);
        engine::EngineOptions options;
        options.dataDir = dir_ / folder;
        // The store is not closed between the rounds, so the second engine must turn PlayerPrefs
        // away from the first one's store. Finding no "k" shows that it did.
        engine::Engine eng(std::move(options));
        EXPECT_FALSE(PlayerPrefs::HasKey("k")) << "each engine's folder has a store of its own";
        PlayerPrefs::SetInt("k", 1);
        EXPECT_EQ(PlayerPrefs::File(), dir_ / folder / "prefs.sqlite");
    }
    PlayerPrefs::Close();
    EXPECT_EQ(CommittedRows(dir_ / "first" / "prefs.sqlite"), 1);
}

TEST_F(PrefsTest, UnreadableStoreIsKeptAsideAndAFreshOneStartsWithWhatStillReads) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool partlyReadable;  // some of the 300 records must come back
    };
    const Damage damages[] = {
        {"garbage bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(65536, 1)); }, false},
        {"a text file", [](const fs::path& f) { WriteBytes(f, "<Shop><coins>100</coins></Shop>\n"); }, false},
        {"a valid header over garbage",
         [](const fs::path& f) {
             // The literal has 15 visible characters and a nul; the length of 16 keeps that nul,
             // which is part of SQLite's file header.
             WriteBytes(f, std::string("SQLite format 3\0", 16) + RandomBytes(8192, 2));
         },
         false},
        {"a damaged page",
         [](const fs::path& f) {
             MakeFullStore(f);
             std::string bytes = ReadBytes(f);
             // The next step overwrites bytes 8192 to 12287, the third page. A file longer than
             // three pages keeps that inside the file and leaves later pages whole.
             ASSERT_GT(bytes.size(), 3u * 4096u);
             bytes.replace(2 * 4096, 4096, RandomBytes(4096, 3));
             WriteBytes(f, bytes);
         },
         true},
        {"a truncated store",
         [](const fs::path& f) {
             MakeFullStore(f);
             // The header survives but the later pages are cut off, so only part of the records
             // can be read.
             fs::resize_file(f, fs::file_size(f) / 2);
         },
         true},
        {"another program's table",
         [](const fs::path& f) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
             // This is a sound database whose `prefs` table has other columns, so it is the layout
             // and not the bytes that makes it unusable as a store.
             sqlite3_exec(db, "CREATE TABLE prefs (id INTEGER); INSERT INTO prefs VALUES (1);", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         },
         false}};

    Debug::SetEcho(false);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Each case starts in an empty folder, so that the count of broken files below belongs to
        // this case alone. The store was closed at the end of the round before.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        d.make(file_);
        // Read before Open, which moves this file aside and puts a new one under its name.
        const std::string original = ReadBytes(file_);
        const int errors = Debug::Count(LogType::Error);

        // Open succeeds even on a broken store, because a fresh one takes its place; the error in
        // the log is what tells of the loss.
        EXPECT_TRUE(PlayerPrefs::Open(file_));
        EXPECT_GT(Debug::Count(LogType::Error), errors) << "the broken store is logged as an error";
        int back = 0;
        for (int i = 0; i < 300; ++i) {
            const std::string key = "record " + std::to_string(i);
            if (!PlayerPrefs::HasKey(key)) continue;
            ++back;
            EXPECT_EQ(PlayerPrefs::GetString(key), std::string(100, 'x')) << key;
        }
        if (d.partlyReadable) {
            EXPECT_GT(back, 0) << "records on undamaged pages come back";
            // Getting all 300 back would mean that the damage touched no record, and the case
            // would show nothing.
            EXPECT_LT(back, 300);
        } else {
            EXPECT_EQ(back, 0);
        }
        PlayerPrefs::SetInt("fresh", 1);
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        PlayerPrefs::Close();

        const std::vector<fs::path> broken = BrokenFiles(dir_);
        ASSERT_EQ(broken.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files.
        EXPECT_TRUE(ReadBytes(broken[0]) == original) << "the broken file is kept as it was";
        EXPECT_EQ(IntegrityCheck(file_), "ok");
    }
}

TEST_F(PrefsTest, OneDamagedValueCostsOnlyItsOwnKey) {
    // Values longer than a page spill onto pages of their own; zeroing one of those pages breaks
    // exactly one value.
    const auto value = [](int i) {
        // The letter depends on the key, 'a' + 7 = 'h' for key 7, so a page's content tells whose
        // value it holds. The ending shows that a value came back to its last byte.
        return std::string(6000, static_cast<char>('a' + i)) + "end " + std::to_string(i);
    };
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    for (int i = 0; i < 10; ++i) PlayerPrefs::SetString("key " + std::to_string(i), value(i));
    PlayerPrefs::SetInt("number", 7);
    PlayerPrefs::Close();
    std::string bytes = ReadBytes(file_);
    // A page that holds nothing but the value of key 7 after its link to the next page.
    std::size_t page = 1;
    // `page` counts from 0 and starts at 1, past the page with the file header. The size test
    // comes first so that the compare stays within the file. The first 4 bytes of such a page link
    // to the next one, which leaves 4092 for the value.
    while ((page + 1) * 4096 <= bytes.size() &&
           bytes.compare(page * 4096 + 4, 4092, std::string(4092, 'h')) != 0)
        ++page;
    // Fails if the search ran off the end, so the test cannot go on without a page to damage.
    ASSERT_LE((page + 1) * 4096, bytes.size());
    bytes.replace(page * 4096, 4096, std::string(4096, '\0'));
    WriteBytes(file_, bytes);

    std::vector<std::string> lines;
    Debug::SetEcho(false);
    // Registered before Open because the rescue is reported while the store opens, and removed
    // right after it.
    const auto id = Debug::OnLog().Add([&lines](const std::string& l, LogType) { lines.push_back(l); });
    EXPECT_TRUE(PlayerPrefs::Open(file_));
    Debug::OnLog().Remove(id);
    for (int i = 0; i < 10; ++i) {
        const std::string key = "key " + std::to_string(i);
        if (i == 7) {
            EXPECT_FALSE(PlayerPrefs::HasKey(key));
        } else {
            EXPECT_EQ(PlayerPrefs::GetString(key), value(i)) << key;
        }
    }
    EXPECT_EQ(PlayerPrefs::GetInt("number"), 7) << "an integer comes back as an integer";
    // The 10 keys are the nine undamaged texts and "number".
    const auto carried = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("carried over 10 keys from the broken store") != std::string::npos;
    });
    std::string all;
    // Lines are cut to 300 characters, since they may be long and serve here only as the failure
    // message.
    for (const auto& l : lines) all += l.substr(0, 300) + "\n";
    ASSERT_NE(carried, lines.end()) << all;
    EXPECT_NE(carried->find("could not read the values of: key 7"), std::string::npos) << *carried;
    EXPECT_NE(carried->find("key 6"), std::string::npos) << *carried;
}

TEST_F(PrefsTest, ValuesOfEveryKindReadAsTheyAreStored) {
    using Stored = PlayerPrefs::StoredValue;
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    PlayerPrefs::SetString("text", "<Shop/>");
    // Closed so that the rows added next come from a plain SQLite connection, not through
    // PlayerPrefs.
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('blob', x'3c53686f702f3e00ff'), ('real', 2.5), "
                           "('null', NULL), ('int', 12)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ASSERT_TRUE(PlayerPrefs::Open(file_));
    // Integers and reals are given as their text, such as "2.5", and NULL as an empty text. The
    // BLOB's length is explicit because it holds a nul: 7 characters and 2 more bytes make 9.
    const std::pair<const char*, Stored> cases[] = {
        {"text", {Stored::Kind::Text, "<Shop/>"}},
        {"blob", {Stored::Kind::Blob, std::string("<Shop/>\0\xff", 9)}},
        {"real", {Stored::Kind::Real, "2.5"}},
        {"null", {Stored::Kind::Null, ""}},
        {"int", {Stored::Kind::Integer, "12"}},
    };
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(key);
        const auto stored = PlayerPrefs::GetStored(key);
        // A NULL row still counts as a stored value; only an absent key, checked at the end, gives
        // nothing.
        ASSERT_TRUE(stored.has_value());
        EXPECT_TRUE(*stored == expected) << stored->Describe();
        // Writes the value under a second key and reads it back, so that a BLOB or real turned
        // into text on the way would show.
        PlayerPrefs::SetStored(std::string(key) + " copy", *stored);
        EXPECT_TRUE(PlayerPrefs::GetStored(std::string(key) + " copy") == expected)
            << "a copy keeps its kind";
    }
    EXPECT_EQ(PlayerPrefs::GetString("blob", "none"), "none") << "only a text reads as a text";
    EXPECT_EQ(PlayerPrefs::GetStored("blob")->Describe(), "a BLOB of 9 bytes");
    EXPECT_FALSE(PlayerPrefs::GetStored("absent").has_value());
}

TEST_F(PrefsTest, AStoreThatCanOnlyBeReadLoadsAndDropsWrites) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    PlayerPrefs::SetString("Progress+Shop+p_shop", "<Shop><currency>9999</currency></Shop>");
    PlayerPrefs::Close();
    const std::string original = ReadBytes(file_);

    // Each failed check returns a number of its own, so `result` tells which one failed; 0 means
    // that all held.
    const int result = engine::test::RunWithoutWriteAccess(dir_, [this] {
        Debug::SetEcho(false);
        const int warnings = Debug::Count(LogType::Warning);
        const int errors = Debug::Count(LogType::Error);
        if (!PlayerPrefs::Open(file_) || !PlayerPrefs::IsReadOnly()) return 1;
        if (PlayerPrefs::GetString("Progress+Shop+p_shop") != "<Shop><currency>9999</currency></Shop>")
            return 2;
        {
            // A replacement and a deletion inside a batch, then a Save: all three must be dropped
            // quietly, and the key must still be there afterwards.
            PlayerPrefs::Batch batch;
            PlayerPrefs::SetString("Progress+Shop+p_shop", "<Shop/>");
            PlayerPrefs::DeleteKey("Progress+Shop+p_shop");
        }
        PlayerPrefs::Save();
        if (!PlayerPrefs::HasKey("Progress+Shop+p_shop")) return 3;
        PlayerPrefs::Close();
        // One line says so as the store opens; the dropped writes add none.
        if (Debug::Count(LogType::Warning) != warnings + 1 || Debug::Count(LogType::Error) != errors)
            return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(ReadBytes(file_) == original);
    EXPECT_TRUE(BrokenFiles(dir_).empty()) << "a store that can only be read is not moved aside";
}

TEST_F(PrefsTest, AStorePathThatIsNoFileIsRefusedWithoutWaitingAndWithoutWrites) {
    struct Case {
        const char* name;  // the file made into something else
        const char* says;
        std::function<void(const fs::path&)> make;
    };
    // A plain open of a FIFO for reading waits until some writer turns up, so the test would hang
    // if the store opened the path without checking its type.
    const auto fifo = [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); };
    const Case cases[] = {
        {"prefs.sqlite", "prefs.sqlite is a FIFO, not a store file", fifo},
        {"prefs.sqlite-wal", "prefs.sqlite-wal is a FIFO, not a store file", fifo},
        {"prefs.sqlite", "prefs.sqlite is a folder, not a store file",
         [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const Case& c : cases) {
        // Each way in: the first use in a folder, opening for writing, opening for reading.
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(std::string(c.name) + ", way " + std::to_string(way));
            const engine::test::TempDir tmp;
            const fs::path file = tmp.Path() / "prefs.sqlite";
            // For the log file's case a real store is made first, and its log, if one is left,
            // makes way for the FIFO. "kept" is then a value that must not be shown.
            if (std::string_view(c.name) != "prefs.sqlite") {
                ASSERT_TRUE(PlayerPrefs::Open(file));
                PlayerPrefs::SetString("kept", "as it was");
                PlayerPrefs::Close();
                fs::remove(tmp.Path() / c.name);
            }
            c.make(tmp.Path() / c.name);
            std::vector<std::string> errors;
            Debug::SetEcho(false);
            const auto id = Debug::OnLog().Add([&errors](const std::string& l, LogType type) {
                if (type == LogType::Error) errors.push_back(l);
            });
            bool opened = false;
            // This way opens nothing yet: the SetString below is the first use, and `opened` stays
            // false.
            if (way == 0) PlayerPrefs::UseFolder(tmp.Path());
            if (way == 1) opened = PlayerPrefs::Open(file);
            if (way == 2) opened = PlayerPrefs::OpenReadOnly(file);
            PlayerPrefs::SetString("new", "value");
            // The results are gathered first and checked only after the store is closed and the
            // listener removed. The ASSERT below may leave the test early, and `errors` lives for
            // one round only.
            const bool stored = PlayerPrefs::HasKey("new") || PlayerPrefs::HasKey("kept");
            const bool readOnly = PlayerPrefs::IsReadOnly();
            PlayerPrefs::Close();
            PlayerPrefs::UseFolder({});
            Debug::OnLog().Remove(id);
            Debug::SetEcho(true);
            EXPECT_FALSE(opened) << "no file store is in use";
            EXPECT_TRUE(readOnly) << "writes are dropped";
            EXPECT_FALSE(stored) << "the store starts empty";
            // Exactly one error, although a write and two lookups follow the refusal: neither they
            // nor a repeated attempt to open add another.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find("will not be saved"), std::string::npos) << errors[0];
            for (const auto& entry : fs::directory_iterator(tmp.Path()))
                EXPECT_EQ(entry.path().string().find("broken"), std::string::npos)
                    << "nothing is moved aside";
            fs::remove_all(tmp.Path() / c.name);
        }
    }
}

TEST_F(PrefsTest, OpenReadOnlyLeavesTheFolderAsItWas) {
    MakeFullStore(file_);
    const std::string original = ReadBytes(file_);
    ASSERT_TRUE(PlayerPrefs::OpenReadOnly(file_));
    EXPECT_TRUE(PlayerPrefs::IsReadOnly());
    EXPECT_EQ(PlayerPrefs::GetString("record 5"), std::string(100, 'x'));
    PlayerPrefs::SetString("record 5", "changed");
    // Even a deletion of everything must leave the file's bytes as they were.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
    EXPECT_TRUE(ReadBytes(file_) == original);
    // Listed after Close, so a log or index file made for reading would be found here if it stayed
    // behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.sqlite"}) << "no log or index file is left beside it";

    Debug::SetEcho(false);
    EXPECT_FALSE(PlayerPrefs::OpenReadOnly(dir_ / "missing.sqlite"));
    EXPECT_FALSE(fs::exists(dir_ / "missing.sqlite")) << "reading makes no file";
}

TEST_F(PrefsTest, StoresBrokenWithinTheSameSecondAreAllKept) {
    Debug::SetEcho(false);
    for (unsigned i = 0; i < 3; ++i) {
        // The fresh store from the round before is still open and must be closed before its file
        // is overwritten.
        PlayerPrefs::Close();
        WriteBytes(file_, RandomBytes(4096, i));
        EXPECT_TRUE(PlayerPrefs::Open(file_));
    }
    // The three rounds follow each other at once. If two broken stores got the same name, one
    // would replace the other and the count would be below 3.
    EXPECT_EQ(BrokenFiles(dir_).size(), 3u);
}

// The child commits the same counter under every key in one batch, then reports it on the pipe;
// it runs until killed.
constexpr const char* kCrashKeys[] = {"Progress+Shop+p_shop", "Progress+Levels+p_levels", "gp_connect",
                                      "TutorialLevels", "currentlyLanguageCode"};

[[noreturn]] void WriteUntilKilled(const fs::path& file, int reportFd, int first) {
    // _exit ends the forked child without running the test program's exit handlers or destructors.
    // The codes 3 and 4 tell a failed open from a failed report.
    if (!PlayerPrefs::Open(file)) _exit(3);
    for (int counter = first;; ++counter) {
        {
            // This block ends before the counter is written to the pipe, so a reported counter has
            // already been committed.
            PlayerPrefs::Batch batch;
            for (const char* key : kCrashKeys) PlayerPrefs::SetInt(key, counter);
            PlayerPrefs::SetString("counter text", std::to_string(counter));
        }
        if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(4);
        if (counter % 32 == 0) PlayerPrefs::Save();  // kills also land inside checkpoints
    }
}

/// A folder in memory where the machine has one (else under `fallback`). A kill leaves the page
/// cache intact, so a device under the files adds time to the crash test but nothing to what it shows.
class MemoryFolder {
public:
    explicit MemoryFolder(const fs::path& fallback) {
        std::error_code ec;
        path_ = fs::path("/dev/shm") / ("bm-prefs-" + std::to_string(::getpid()));
        // False also when the folder already exists, so one left under the same name is not
        // reused: its store would start with a counter this test does not expect.
        if (!fs::create_directories(path_, ec)) {
            path_ = fallback / "crash";
            fs::create_directories(path_, ec);
        }
    }
    ~MemoryFolder() {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do. The forked children end by a kill or _exit, so only the parent gets here.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

TEST_F(PrefsTest, CommittedWritesSurviveAKillAtAnyMoment) {
    constexpr int kRuns = 200;
    const MemoryFolder folder(dir_);
    const fs::path file = folder.Path() / "prefs.sqlite";
    // The seed repeats the choices of count and delay, but where a kill really lands still varies
    // with the machine.
    std::mt19937 rng(611);
    std::uniform_int_distribution<int> furtherCommits(1, 4);
    std::uniform_int_distribution<int> delayMicros(0, 2000);
    const int errors = Debug::Count(LogType::Error);
    int stored = 0;  // what the store held before the run; each child counts on from there

    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The parent has no store open here, as SetUp and the end of each round close it. A SQLite
        // connection must not be carried across a fork.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteUntilKilled(file, fds[1], stored + 1);
        }
        // The parent gives up its writing end; otherwise the reads would never see the end of the
        // pipe once the child is dead.
        close(fds[1]);
        // Holds if the child is killed before it reports anything.
        int reported = stored;
        // Most kills land in the write loop, a random number of commits after the child's first;
        // every eighth may land while the child opens the store. The kill comes a moment later
        // still, so that it also falls inside a commit or a checkpoint: how long that moment is
        // changes where it lands, never what must hold.
        if (run % 8 != 0) {
            // Waits for 2 to 5 reports. A read that comes up short means the child has ended, and
            // the status check below then explains it.
            for (int n = 1 + furtherCommits(rng); n > 0; --n) {
                if (read(fds[0], &reported, sizeof reported) != sizeof reported) break;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that its file locks are released before the
        // parent opens the store.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped early: " << status;
        // Takes the reports still in the pipe, so that `reported` is the last one the child
        // managed to send.
        for (int value = 0; read(fds[0], &value, sizeof value) == sizeof value;) reported = value;
        close(fds[0]);

        // Killed before its first open made the file, a child leaves nothing behind.
        ASSERT_TRUE(fs::exists(file) || reported == 0) << "the store file is gone";
        ASSERT_TRUE(PlayerPrefs::Open(file));
        ASSERT_TRUE(BrokenFiles(folder.Path()).empty()) << "the store was found broken";
        // Checked while the store is open, so this second connection does not checkpoint as it closes.
        ASSERT_EQ(IntegrityCheck(file), "ok");
        const int value = PlayerPrefs::GetInt(kCrashKeys[0]);
        // The child may die between a commit and its report. With 17 reported, the store may hold
        // 17 or 18: less would be a lost commit, and more cannot be, as 19 starts only after 18 is
        // reported.
        EXPECT_TRUE(value == reported || value == reported + 1)
            << "reported " << reported << ", stored " << value;
        // All keys were written in one batch, so differing counters would mean that half a commit
        // survived.
        for (const char* key : kCrashKeys) EXPECT_EQ(PlayerPrefs::GetInt(key), value) << key;
        EXPECT_EQ(PlayerPrefs::GetString("counter text"), value == 0 ? "" : std::to_string(value));
        PlayerPrefs::Close();
        // The next child counts on from what the store really holds, which may be one more than
        // was reported.
        stored = value;
    }
    // 175 of the 200 runs wait for at least 2 commits, so the counter should reach 350 or more.
    EXPECT_GT(stored, kRuns) << "the children made progress";
    EXPECT_EQ(Debug::Count(LogType::Error), errors);
}

}  // namespace
