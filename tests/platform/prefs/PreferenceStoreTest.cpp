/*
 * Tests a key-value preference store that lives in memory, is loaded from a SQLite file by Open
 * and is written back by Save and Close. A shared fixture gives each test a fresh folder, and a
 * second, raw SQLite connection inspects or prepares the file while the store does not hold it.
 * Later tests bring about trouble from outside: ruined files, a rival writer, file-size limits and
 * SIGKILL. Those that limit or kill a process do so in a forked child, which answers by exit code
 * or pipe, and the parent then opens the same folder to see what survived. The store is
 * process-wide, so the order of Close, Open and fork matters throughout.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::PreferenceStore;
using testsupport::LogCapture;

// A file that cannot be opened reads as an empty string, because the iterators of a failed stream
// meet the end at once.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the former contents. The length comes from the string's size, so zero bytes inside it
// are written too.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A connection of our own to the store's file, to see what really is on disk
// and to play the part of another process.
class RawDatabase {
public:
    // CREATE lets a test lay down its own table before the store has ever opened the folder, as
    // the test of skipped rows does. While the store has the file open, point this at a copy
    // instead.
    explicit RawDatabase(const fs::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    // Releases SQLite's locks, which is why the tests wrap this object in a block that ends before
    // the store opens the same file.
    ~RawDatabase() { sqlite3_close_v2(db_); }
    // A copy would hold the same handle and close it a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Returns SQLite's result code for the caller to compare with SQLITE_OK. Rows the statement
    // yields are dropped.
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

    // key -> "type=value" for every row, values rendered as SQLite's text.
    std::map<std::string, std::string> Rows() {
        std::map<std::string, std::string> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) {
            // ADD_FAILURE rather than ASSERT, since ASSERT needs a function that returns void. The
            // caller gets an empty map and goes on.
            ADD_FAILURE() << "cannot read the prefs table: " << sqlite3_errmsg(db_);
            return rows;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // An SQL NULL gives a null pointer here, which is shown as NULL. Key and type are used
            // without such a check, so the table read must have neither of them NULL. Text is
            // taken as a C string, so a value with a zero byte inside shows only the part before
            // it.
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))) + "=" +
                (value != nullptr ? value : "NULL");
        }
        sqlite3_finalize(statement);
        return rows;
    }

    // Gives the first column of the first row as an int, or -1 if the SQL does not compile or
    // yields no row. A query whose true answer may be -1 cannot be told from a failure.
    int QueryInt(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        int result = -1;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = sqlite3_column_int(statement, 0);
        }
        // Also reached when preparing failed; finalizing a null statement does nothing.
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

// Compares representation, not number: -0.0f and 0.0f differ here although == calls them equal,
// and a NaN matches a NaN with the same bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The index check comes first because std::get throws when the variant holds another type. Floats
// then go by their bits, and the rest by ordinary equality.
bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (std::holds_alternative<float>(a)) return SameBits(std::get<float>(a), std::get<float>(b));
    return a == b;
}

// Keeps the order of the entries, so comparing the result with a list checks the sorting as well
// as the set of keys.
std::vector<std::string> KeysOf(const std::vector<PreferenceStore::Entry>& entries) {
    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.push_back(entry.key);
    return keys;
}

// Each test gets its own folder and leaves the process-wide store closed and empty.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false, false);
        // mkdtemp replaces the six X's in this string in place, so it has to be a writable copy,
        // and folder can be taken from it only after the call succeeded.
        std::string pattern = (fs::temp_directory_path() / "storerun-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // Close has to come first: from then on the store is memory only, so the DeleteAll and
        // Save below empty it for the next test without touching a file.
        PreferenceStore::Close();
        store().DeleteAll();
        store().Save();
        // With an error code, a folder that cannot be removed is passed over instead of throwing
        // out of the teardown.
        std::error_code ec;
        fs::remove_all(folder, ec);
        platform::Log::SetEcho(true, false);
    }

    static PreferenceStore& store() { return PreferenceStore::Current(); }
    fs::path file() const { return folder / PreferenceStore::FileName; }

    // Close (which saves) and open again: what a relaunch sees.
    void Relaunch() {
        // A failing ASSERT leaves only this helper. The test that called it carries on with the
        // failure recorded.
        PreferenceStore::Close();
        ASSERT_TRUE(PreferenceStore::Open(folder));
    }

    // What is on disk now, as a process that died at this moment would leave
    // it: the database and its journal copied aside (the store holds the
    // file exclusively while open, so it cannot be read in place).
    fs::path OnDiskCopy() const {
        const fs::path copy = folder / "on-disk";
        // Removing the earlier copy matters when no journal exists this time: an old -wal left
        // beside the new database would be read as if it belonged to it.
        fs::remove_all(copy);
        fs::create_directories(copy);
        // The empty suffix stands for the database itself. Commits not yet folded in are found
        // only in the -wal file, so the copy needs both.
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = folder / (std::string(PreferenceStore::FileName) + suffix);
            // The names are kept because SQLite finds a journal by the database's own name plus
            // "-wal".
            if (fs::exists(from)) fs::copy_file(from, copy / from.filename());
        }
        return copy / PreferenceStore::FileName;
    }

    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> moved;
        const std::string prefix = std::string(PreferenceStore::FileName) + ".corrupt-";
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with(prefix)) moved.push_back(entry.path());
        }
        // Sorting puts a database ahead of its journal, because a name sorts before the same name
        // with "-wal" added. Callers rely on the first element being the database.
        std::sort(moved.begin(), moved.end());
        return moved;
    }

    fs::path folder;
};

TEST_F(PreferenceStoreTest, ValuesOfEveryTypeSurviveARelaunchExactly) {
    // Each value sits at an edge where a conversion could lose something. The UTF-8 literal is
    // split before "e" since that letter would otherwise be read as part of the hex escape. The
    // length 12 counts the zero byte: 6 for "before", 1, and 5 for "after". The empty key is a
    // valid key like the others.
    const std::vector<PreferenceStore::Entry> cases = {
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.zero", 0},
        {"float.fraction", 3.14159274f},
        {"float.negativeZero", -0.0f},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.lowest", std::numeric_limits<float>::lowest()},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"string.empty", std::string()},
        {"string.utf8", std::string("Gr\xC3\xBC\xC3\x9F" "e \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x9B\x92")},
        {"string.embeddedNul", std::string("before\0after", 12)},
        {"string.sql", std::string("x'); DROP TABLE prefs; --")},
        {"string.long", std::string(70000, 'q')},
        {"key with 'quotes\"; DELETE FROM prefs; --", std::string("still here")},
        {"", 17},
    };
    ASSERT_TRUE(PreferenceStore::Open(folder));
    for (const auto& entry : cases) {
        // get_if gives null for a type the variant does not hold, so exactly one of these three
        // setters runs for an entry.
        if (const auto* i = std::get_if<std::int32_t>(&entry.value)) store().SetInt(entry.key, *i);
        if (const auto* f = std::get_if<float>(&entry.value)) store().SetFloat(entry.key, *f);
        if (const auto* s = std::get_if<std::string>(&entry.value)) store().SetString(entry.key, *s);
    }
    // NaN stays out of the table because SameValue would demand identical bits. It is checked with
    // isnan instead, and the default of 1.0f there shows up if the value was lost.
    store().SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
    Relaunch();

    for (const auto& entry : cases) {
        SCOPED_TRACE("key '" + entry.key + "'");
        const auto loaded = store().Get(entry.key);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_TRUE(SameValue(*loaded, entry.value));
    }
    EXPECT_TRUE(std::isnan(store().GetFloat("float.nan", 1.0f)));
    // The extra one is float.nan, which is not in the table.
    EXPECT_EQ(store().Entries().size(), cases.size() + 1);

    // One row per key, typed by name, so the file reads plainly in any SQLite tool.
    PreferenceStore::Close();
    RawDatabase raw(file());
    const auto rows = raw.Rows();
    EXPECT_EQ(rows.at("int.min"), "int=-2147483648");
    // Only the first 11 characters are compared, "float=" and "3.141", because the float is
    // widened to a double and the digits after those depend on how SQLite prints it.
    EXPECT_EQ(rows.at("float.fraction").substr(0, 11), "float=3.141");
    EXPECT_EQ(rows.at("string.sql"), "string=x'); DROP TABLE prefs; --");
    EXPECT_EQ(raw.QueryInt("SELECT count(*) FROM prefs"), static_cast<int>(cases.size()) + 1);
    // The signature is 15 characters and a zero byte, so the length has to be given for the zero
    // to be part of the expected string.
    EXPECT_EQ(ReadBytes(file()).substr(0, 16), std::string("SQLite format 3\0", 16));
}

// A getter does not convert between types: a key that holds an int is, for GetFloat and GetString,
// the same as a missing one. Relaunching first shows that the stored type name survives too.
TEST_F(PreferenceStoreTest, GettersGiveTheDefaultForMissingKeysAndOtherTypes) {
    ASSERT_TRUE(PreferenceStore::Open(folder));
    store().SetInt("i", 5);
    store().SetFloat("f", 2.5f);
    store().SetString("s", "text");
    // A key changes type when written with another setter.
    store().SetString("changed", "first");
    store().SetInt("changed", 9);
    Relaunch();

    struct Case {
        const char* key;
        std::int32_t intValue;
        float floatValue;
        std::string stringValue;
    };
    // Each row lists what the three getters give for one key. "i" holds the int 5, so GetInt gives
    // 5 while the others fall back to -1.5 and "fallback". The defaults differ from all stored
    // values, so a fallback cannot pass for a hit.
    const Case cases[] = {
        {"missing", -1, -1.5f, "fallback"},
        {"i", 5, -1.5f, "fallback"},
        {"f", -1, 2.5f, "fallback"},
        {"s", -1, -1.5f, "text"},
        {"changed", 9, -1.5f, "fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store().GetInt(c.key, -1), c.intValue);
        EXPECT_EQ(store().GetFloat(c.key, -1.5f), c.floatValue);
        EXPECT_EQ(store().GetString(c.key, "fallback"), c.stringValue);
    }
    // Without a default argument the getters fall back to zero or an empty string.
    EXPECT_EQ(store().GetInt("missing"), 0);
    EXPECT_EQ(store().GetFloat("missing"), 0.0f);
    EXPECT_EQ(store().GetString("missing"), "");
    EXPECT_FALSE(store().HasKey("missing"));
    EXPECT_FALSE(store().Get("missing").has_value());
    EXPECT_TRUE(store().HasKey("f"));
}

TEST_F(PreferenceStoreTest, ChangesReachTheFileOnlyAtSave) {
    ASSERT_TRUE(PreferenceStore::Open(folder));
    store().SetInt("kept", 1);
    store().SetString("edited", "saved");
    store().SetInt("doomed", 3);
    store().Save();

    // One pending change of each sort: two overwrites, a new key and a deletion. None may show in
    // the file until the next Save.
    store().SetInt("kept", 2);
    store().SetString("edited", "unsaved");
    store().SetFloat("added", 1.0f);
    store().DeleteKey("doomed");
    {
        RawDatabase raw(OnDiskCopy());
        // The whole map is compared, so "added" turning up early would fail the test just as a
        // changed value would.
        const std::map<std::string, std::string> expected = {
            {"kept", "int=1"}, {"edited", "string=saved"}, {"doomed", "int=3"}};
        EXPECT_EQ(raw.Rows(), expected);
    }

    // Opening again drops what was never saved.
    ASSERT_TRUE(PreferenceStore::Open(folder));
    // The store was opened again without a Close, because Close would have saved the pending
    // changes and hidden what is tested here.
    EXPECT_EQ(store().GetInt("kept"), 1);
    EXPECT_EQ(store().GetString("edited"), "saved");
    EXPECT_EQ(store().GetInt("doomed"), 3);
    EXPECT_FALSE(store().HasKey("added"));
}

TEST_F(PreferenceStoreTest, DeletingOneKeyIsPersistedBySave) {
    ASSERT_TRUE(PreferenceStore::Open(folder));
    store().SetInt("a", 1);
    store().SetInt("b", 2);
    store().SetInt("c", 3);
    store().Save();

    store().DeleteKey("b");
    // Deleting a key that does not exist must be harmless, and must not disturb the deletion of
    // "b" in the same Save.
    store().DeleteKey("never-there");
    EXPECT_FALSE(store().HasKey("b"));
    store().Save();
    // Opening without Close proves that Save alone put the deletion in the file.
    ASSERT_TRUE(PreferenceStore::Open(folder));
    EXPECT_EQ(KeysOf(store().Entries()), (std::vector<std::string>{"a", "c"}));

    // Deleted and written again before a Save: the write wins.
    store().DeleteKey("a");
    store().SetInt("a", 10);
    store().Save();
    ASSERT_TRUE(PreferenceStore::Open(folder));
    // If the pending deletion were applied after the write, the key would be gone and this would
    // read 0.
    EXPECT_EQ(store().GetInt("a"), 10);
}

TEST_F(PreferenceStoreTest, DeleteAllIsPersistedBySaveAndKeepsLaterWrites) {
    ASSERT_TRUE(PreferenceStore::Open(folder));
    store().SetInt("a", 1);
    store().SetString("b", "two");
    store().Save();

    store().DeleteAll();
    EXPECT_TRUE(store().Entries().empty());
    // Reopening without a Save brings both entries back, so DeleteAll had emptied only the memory.
    ASSERT_TRUE(PreferenceStore::Open(folder));
    EXPECT_EQ(store().Entries().size(), 2u) << "DeleteAll reached the file without a Save";

    // The clearing has to be applied to the file before the later write. In the other order
    // "after" would be wiped, and without the clearing "a" and "b" would remain.
    store().DeleteAll();
    store().SetInt("after", 7);
    store().Save();
    ASSERT_TRUE(PreferenceStore::Open(folder));
    ASSERT_EQ(KeysOf(store().Entries()), std::vector<std::string>{"after"});
    EXPECT_EQ(store().GetInt("after"), 7);
}

TEST_F(PreferenceStoreTest, EntriesAreSortedByKeyBeforeAndAfterARelaunch) {
    // The order expected is by byte, not by language or number: 10, 9, A, B, _, a, a.b, aa, b, and
    // last the two-byte UTF-8 key, whose first byte is above all ASCII.
    const std::vector<std::string> keys = {"b", "a", "B", "aa", "a.b", "\xC3\xA4", "_", "10", "9", "A"};
    ASSERT_TRUE(PreferenceStore::Open(folder));
    for (std::size_t i = 0; i < keys.size(); ++i) store().SetInt(keys[i], static_cast<std::int32_t>(i));
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());

    EXPECT_EQ(KeysOf(store().Entries()), sorted);
    Relaunch();
    const auto entries = store().Entries();
    EXPECT_EQ(KeysOf(entries), sorted);
    for (const auto& entry : entries) {
        // Each key was stored with its position in the unsorted list, so "aa" must still hold 3.
        // This catches values that were sorted apart from their keys.
        const auto at = std::find(keys.begin(), keys.end(), entry.key) - keys.begin();
        EXPECT_EQ(std::get<std::int32_t>(entry.value), at) << entry.key;
    }
}

TEST_F(PreferenceStoreTest, TheCurrentStoreKeepsToMemoryUnlessOpen) {
    // The store is already closed here, so this also checks that a Close with nothing open does no
    // harm.
    PreferenceStore::Close();
    EXPECT_FALSE(store().IsPersistent());
    EXPECT_TRUE(store().DatabasePath().empty());
    store().SetInt("memory", 4);
    // With no file behind the store, Save must neither fail nor drop the value.
    store().Save();
    EXPECT_EQ(store().GetInt("memory"), 4);

    // Open replaces the contents with the file's.
    const fs::path nested = folder / "not" / "yet" / "there";
    // None of the three nested folders exists yet, so Open has to create the whole path.
    ASSERT_TRUE(PreferenceStore::Open(nested));
    EXPECT_TRUE(store().IsPersistent());
    EXPECT_EQ(store().DatabasePath(), nested / PreferenceStore::FileName);
    EXPECT_FALSE(store().HasKey("memory"));
    store().SetInt("disk", 1);

    // Close saves; what is written afterwards stays in memory.
    PreferenceStore::Close();
    EXPECT_FALSE(store().IsPersistent());
    store().SetInt("afterClose", 2);
    store().Save();
    ASSERT_TRUE(PreferenceStore::Open(nested));
    // No Save was called for "disk"; it is in the file only because Close saves.
    EXPECT_EQ(store().GetInt("disk"), 1);
    EXPECT_FALSE(store().HasKey("afterClose"));
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeCreatedLeavesAMemoryStoreWithOneWarning) {
    // A plain file in the middle of the path makes creating the folder fail for every user, root
    // included, which a folder with tightened permissions would not.
    WriteBytes(folder / "plain-file", "x");
    LogCapture log;
    EXPECT_FALSE(PreferenceStore::Open(folder / "plain-file" / "prefs"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].starts_with("[Prefs] ")) << log.lines[0];
    EXPECT_FALSE(store().IsPersistent());
    // The store stays usable after a failed Open, just without a file.
    store().SetInt("still", 1);
    EXPECT_EQ(store().GetInt("still"), 1);
}

TEST_F(PreferenceStoreTest, AFailedSaveWarnsOnceAndKeepsTheChangesForTheNextSave) {
    // The store owns its file exclusively, so a failing write comes from the
    // disk: a child process whose file-size limit stops the journal growing.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child tells its outcome by exit code, since checks recorded in its copy of the test
        // runner would never reach the parent. It leaves with _exit so that neither the remaining
        // tests nor the runner's exit handlers run twice.
        int code = 0;
        if (!PreferenceStore::Open(folder)) _exit(10);
        store().SetInt("before", 1);
        store().Save();
        // By default this signal ends a process that writes past its limit. Ignored, the write
        // fails with an error that SQLite can pass on.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit original = limit;
        // The limit is the journal's present size, so the next commit, which has to append, cannot
        // fit. Only the soft limit is lowered, because a process may raise that again up to its
        // hard limit.
        limit.rlim_cur = static_cast<rlim_t>(fs::file_size(folder / (std::string(PreferenceStore::FileName) + "-wal")));
        setrlimit(RLIMIT_FSIZE, &limit);
        store().SetInt("before", 2);
        // At 64 KB the value needs many pages, so this Save cannot do without a longer journal.
        store().SetString("new", std::string(64 * 1024, 'v'));
        {
            LogCapture log;
            store().Save();
            if (log.lines.size() != 1 || !log.lines[0].starts_with("[Prefs] saving to " + file().string())) code = 11;
        }
        setrlimit(RLIMIT_FSIZE, &original);
        {
            LogCapture log;
            // Nothing was set since the failure, so whatever this Save writes are the changes kept
            // from the failed one.
            store().Save();
            if (!log.lines.empty()) code = 12;
        }
        PreferenceStore::Close();
        _exit(code);
    }
    int status = 0;
    // The parent opens the folder only after the child is gone, since two processes cannot hold
    // the store's file at once.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no open, 11: no single warning on the failed save, 12: the retry warned";
    ASSERT_TRUE(PreferenceStore::Open(folder));
    EXPECT_EQ(store().GetInt("before"), 2) << "the changes were kept for the next Save";
    EXPECT_EQ(store().GetString("new").size(), 64u * 1024u);
}

TEST_F(PreferenceStoreTest, ATriggerAbortIsReportedWithItsOwnMessage) {
    // Opening and closing once creates the prefs table that the trigger below is attached to.
    ASSERT_TRUE(PreferenceStore::Open(folder));
    PreferenceStore::Close();
    {
        RawDatabase raw(file());
        ASSERT_EQ(raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'quota reached'); END"),
                  SQLITE_OK);
    }
    ASSERT_TRUE(PreferenceStore::Open(folder));
    store().SetInt("blocked", 1);
    // Capturing starts after Open, so the line counted below comes from the Save.
    LogCapture log;
    store().Save();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("quota reached"), std::string::npos) << log.lines[0];
    // "not an error" is SQLite's text for success. It would appear if the message were fetched
    // only after a later call, such as a rollback, had replaced the real one.
    EXPECT_EQ(log.lines[0].find("not an error"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(store().HasUnsavedChanges());
    EXPECT_FALSE(PreferenceStore::Close()) << "Close must say the last save failed";
}

TEST_F(PreferenceStoreTest, EachRunOfFailedSavesWarnsOnceAndCloseTellsWhetherTheLastOneFailed) {
    // Saves that fail under a file-size limit, then succeed, then fail again.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!PreferenceStore::Open(folder)) _exit(10);
        signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit full = original;
        // A one-byte limit stops practically any write to a file, while the files already there
        // keep their length.
        full.rlim_cur = 1;
        std::vector<std::size_t> warningsPerRun;
        LogCapture log;
        // Each run fails 50 times and then succeeds once, which ends the run of failures and lets
        // the next one warn again.
        for (int run = 0; run < 2; ++run) {
            setrlimit(RLIMIT_FSIZE, &full);
            for (int i = 0; i < 50; ++i) {
                // The first run writes 0 to 49 and the second 100 to 149, so 149 is the last value
                // that a Save carried to the file.
                store().SetInt("counter", run * 100 + i);
                store().Save();
            }
            if (!store().HasUnsavedChanges()) _exit(11);
            // The log is never cleared, so this is a running total: 1 after the first run and 2
            // after the second.
            warningsPerRun.push_back(log.lines.size());
            setrlimit(RLIMIT_FSIZE, &original);
            // Saves with the limit lifted and no new change, so it is a plain retry of the latest
            // value.
            store().Save();
            if (store().HasUnsavedChanges()) _exit(12);
        }
        if (warningsPerRun != std::vector<std::size_t>{1, 2}) _exit(13);
        setrlimit(RLIMIT_FSIZE, &full);
        // This value must not reach the file: Close tries to save it, fails and has to return
        // false. The parent therefore still finds 149.
        store().SetInt("counter", -1);
        const bool closedClean = PreferenceStore::Close();
        _exit(closedClean ? 14 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "11: a failed save left nothing unsaved, 12: the retry did not save, "
                                         "13: not one warning a run of failures, 14: Close hid the failed last save";
    ASSERT_TRUE(PreferenceStore::Open(folder));
    EXPECT_EQ(store().GetInt("counter"), 149) << "the last successful save holds the latest value";
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenIsReadAndKeepsItsChangesAsUnsaved) {
    ASSERT_TRUE(PreferenceStore::Open(folder));
    store().SetInt("progress", 7);
    PreferenceStore::Close();
    // Taken after Close, which folds the journal in, so these bytes hold the whole store and can
    // be compared at the end.
    const std::string bytes = ReadBytes(file());
    // Something in the journal's place: the file cannot be opened for writing.
    fs::create_directory(folder / (std::string(PreferenceStore::FileName) + "-wal"));

    LogCapture log;
    // Open returns false although the contents were read: its result tells whether changes can be
    // saved, and Status tells the cases apart.
    EXPECT_FALSE(PreferenceStore::Open(folder));
    EXPECT_EQ(PreferenceStore::Status(), PreferenceStore::OpenStatus::ReadOnly);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("nothing will be saved"), std::string::npos) << log.lines[0];
    EXPECT_EQ(store().GetInt("progress"), 7);
    EXPECT_FALSE(store().HasUnsavedChanges());
    store().SetInt("progress", 8);
    store().Save();
    // The Save that cannot write stays silent, because opening already gave the warning.
    EXPECT_EQ(log.lines.size(), 1u) << "the warning at opening was the one";
    EXPECT_TRUE(store().HasUnsavedChanges());
    EXPECT_FALSE(PreferenceStore::Close());
    // Being unable to write is not damage, so the file must keep its name as well as its bytes.
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(ReadBytes(file()), bytes);
}

TEST_F(PreferenceStoreTest, ADatabaseHeldByAnotherWriterIsLeftInPlace) {
    ASSERT_TRUE(PreferenceStore::Open(folder));
    store().SetInt("progress", 12);
    PreferenceStore::Close();

    {
        RawDatabase other(file());
        // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode,
        // set first, shuts out readers too, so the store's Open really meets a busy file.
        ASSERT_EQ(other.Exec("PRAGMA locking_mode=EXCLUSIVE"), SQLITE_OK);
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        LogCapture log;
        EXPECT_FALSE(PreferenceStore::Open(folder));
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_FALSE(store().IsPersistent());
        EXPECT_TRUE(MovedAside().empty()) << "a healthy file was moved aside because it was busy";
        ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    }
    // With the other connection gone, the same file opens with its contents intact, so the failed
    // attempt changed nothing.
    ASSERT_TRUE(PreferenceStore::Open(folder));
    EXPECT_EQ(store().GetInt("progress"), 12);
}

TEST_F(PreferenceStoreTest, RowsOfUnknownTypeOrWrongKindAreSkippedWithOneWarning) {
    {
        RawDatabase raw(file());
        // The value column has no declared type, so SQLite keeps each value in the kind it was
        // inserted as. With a type, 42 or 'seven' might be converted before the store sees them.
        // SQLite also allows NULL in a TEXT primary key, which one row below uses.
        ASSERT_EQ(raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value)"), SQLITE_OK);
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES"
                           "('good.int', 'int', 5), ('good.float', 'float', 1.5), ('good.string', 'string', 'ok'),"
                           "('typed.by.hand', 'float', 2),"
                           "('bool', 'bool', 1), ('int.text', 'int', 'seven'), ('int.huge', 'int', 1099511627776),"
                           "('int.real', 'int', 2.5), ('string.int', 'string', 42), ('string.blob', 'string', x'00ff'),"
                           "('float.text', 'float', 'x'), ('float.huge', 'float', 1e300), (NULL, 'int', 1),"
                           "('no.type', NULL, 1)"),
                  SQLITE_OK);
    }
    LogCapture log;
    ASSERT_TRUE(PreferenceStore::Open(folder));
    ASSERT_EQ(log.lines.size(), 1u);
    // Of 14 rows 4 are good. The 10 skipped are the unknown type bool, three bad ints (text, 2 to
    // the 40th, 2.5), two strings stored as number and blob, two bad floats (text, 1e300, which is
    // beyond a float), the NULL key and the NULL type.
    EXPECT_NE(log.lines[0].find("skipped 10 row"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(file().string()), std::string::npos) << log.lines[0];
    EXPECT_EQ(KeysOf(store().Entries()),
              (std::vector<std::string>{"good.float", "good.int", "good.string", "typed.by.hand"}));
    // A whole number typed by hand is stored by SQLite as an integer. Under the type float it is
    // accepted and widened.
    EXPECT_EQ(store().GetFloat("typed.by.hand"), 2.0f);
    EXPECT_TRUE(MovedAside().empty());
}

// How a test ruins the database file before the store opens it.
struct Damage {
    const char* name;
    // Called before the store opens the file, and has to create the file as well as ruin it. It
    // may use ASSERT, which leaves only the function itself, so the test looks for a fatal failure
    // afterwards.
    std::function<void(const fs::path& file)> apply;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void WriteManyRows(const fs::path& folder) {
    ASSERT_TRUE(PreferenceStore::Open(folder));
    // 300 rows of 900 bytes come to about 270 KB, so the table spans many pages and cutting or
    // overwriting part of the file hits real data.
    for (int i = 0; i < 300; ++i) {
        PreferenceStore::Current().SetString("key." + std::to_string(i), std::string(900, static_cast<char>('a' + i % 26)));
    }
    PreferenceStore::Close();
}

void OverwritePage(const fs::path& file, int page, std::size_t count) {
    int pageSize = 0;
    {
        // The block closes this connection before the file is edited behind SQLite's back.
        RawDatabase raw(file);
        pageSize = raw.QueryInt("PRAGMA page_size");
    }
    // Opened for both reading and writing, because output alone would truncate the file.
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    // SQLite numbers pages from 1: with 4096-byte pages, page 3 starts at byte 8192.
    io.seekp(static_cast<std::streamoff>(page - 1) * pageSize);
    const std::string junk(count, '\xA5');
    io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Takes its parameter through WithParamInterface, so it can build on the existing fixture with its
// folder and helpers.
class DamagedDatabaseTest : public PreferenceStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDatabaseTest, IsMovedAsideWithOneWarningAndAnEmptyStoreStarts) {
    GetParam().apply(file());
    // Without this the test would go on with a file that was not ruined as intended.
    if (HasFatalFailure()) return;
    // Both files are read before Open, since afterwards the damaged ones have new names and a
    // fresh database stands in their place.
    const std::string damagedBytes = ReadBytes(file());
    const std::string walBytes = fs::exists(folder / "prefs.sqlite-wal") ? ReadBytes(folder / "prefs.sqlite-wal") : "";

    LogCapture log;
    ASSERT_TRUE(PreferenceStore::Open(folder));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].starts_with("[Prefs] " + file().string())) << log.lines[0];
    EXPECT_NE(log.lines[0].find("moved aside to prefs.sqlite.corrupt-"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(store().IsPersistent());
    EXPECT_TRUE(store().Entries().empty());

    const auto moved = MovedAside();
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(ReadBytes(moved[0]), damagedBytes) << "the damaged file must be kept as it was";
    EXPECT_NE(log.lines[0].find(moved[0].filename().string()), std::string::npos) << log.lines[0];
    if (!walBytes.empty()) {
        // The journal goes with its database, under SQLite's own suffix.
        const fs::path movedWal = fs::path(moved[0]) += "-wal";
        ASSERT_TRUE(fs::exists(movedWal));
        EXPECT_EQ(ReadBytes(movedWal), walBytes);
    }
    for (const auto& path : moved) {
        const std::string name = path.filename().string();
        // Whatever was moved aside shares the database's new name as its beginning, so files that
        // belong together can be found together.
        EXPECT_TRUE(name.starts_with(moved[0].filename().string())) << name;
    }

    // The new store is a working one.
    store().SetInt("fresh", 1);
    // Drops the warning about the damage, so the check below sees only what the relaunch logs.
    log.lines.clear();
    Relaunch();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(store().GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceStoreTest, DamagedDatabaseTest,
    ::testing::Values(
        Damage{"GarbageBytesWithAJournal",
               [](const fs::path& file) {
                   std::string garbage;
                   // The fixed seed gives the same garbage in every run.
                   std::mt19937 rng(7);
                   for (int i = 0; i < 8192; ++i) garbage += static_cast<char>(rng() & 0xff);
                   WriteBytes(file, garbage);
                   WriteBytes(fs::path(file) += "-wal", "not a journal either");
               }},
        Damage{"TruncatedToHalf",
               [](const fs::path& file) {
                   WriteManyRows(file.parent_path());
                   // The header survives but describes more pages than the file still has.
                   fs::resize_file(file, fs::file_size(file) / 2);
               }},
        Damage{"TruncatedInsideTheHeader",
               [](const fs::path& file) {
                   WriteManyRows(file.parent_path());
                   // SQLite's header is 100 bytes, so 60 leave it incomplete.
                   fs::resize_file(file, 60);
               }},
        // Only the key index is broken: the rows still read, so only the
        // integrity check at open can tell.
        Damage{"IndexPageOverwritten",
               [](const fs::path& file) {
                   WriteManyRows(file.parent_path());
                   int indexRoot = 0;
                   {
                       RawDatabase raw(file);
                       // The index that SQLite keeps for the key column. Without one, QueryInt
                       // gives -1 and the check below stops the case.
                       indexRoot = raw.QueryInt("SELECT rootpage FROM sqlite_schema WHERE type = 'index'");
                       ASSERT_EQ(raw.QueryInt("SELECT count(*) FROM prefs"), 300);
                   }
                   // Page 1 holds the file header and the schema. Overwriting that would break far
                   // more than the index.
                   ASSERT_GT(indexRoot, 1);
                   // The page's own header is at its start, so 64 bytes are enough to spoil it.
                   OverwritePage(file, indexRoot, 64);
                   RawDatabase raw(file);
                   // count(value) must walk the table itself; count(*) would use the index.
                   ASSERT_EQ(raw.QueryInt("SELECT count(value) FROM prefs"), 300);
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// --- Keeping the journal short ----------------------------------------------

// A journal frame: SQLite's 24-byte frame header and one 4 KB page.
constexpr std::uintmax_t JournalFrameBytes = 24 + 4096;
// The most pages the journal may hold, and one commit of 64 KB past it.
constexpr std::uintmax_t JournalBoundBytes = 32 + (4000 + 20) * JournalFrameBytes;

// A journal that does not exist counts as empty, so callers need not tell a missing file from one
// of no length.
std::uintmax_t SizeOrZero(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

TEST_F(PreferenceStoreTest, ALongPlayIsFoldedIntoTheDatabaseWhileOpenWithTheJournalWrittenAhead) {
    ASSERT_TRUE(PreferenceStore::Open(folder));
    const fs::path journal = fs::path(file()) += "-wal";
    constexpr int Saves = 2500;
    std::uintmax_t longest = 0;
    for (int i = 1; i <= Saves; ++i) {
        store().SetInt("counter", i);
        // A page of its own per Save, as the progress text of a player is.
        store().SetString("text", std::string(3000, static_cast<char>('a' + i % 26)));
        store().Save();
        ASSERT_FALSE(store().HasUnsavedChanges()) << "save " << i;
        // Measured after each Save, because folding lets the journal start over and its length at
        // the end would miss the peak.
        longest = std::max(longest, SizeOrZero(journal));
        // A game's frames come between its saves; the flusher writes meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const PreferenceStore::JournalFigures figures = store().Journal();
    // The figures are read before the store closes, as Close folds too and the point is what
    // happens during play.
    EXPECT_GE(figures.folds, 2) << "a journal of " << Saves << " pages or more is folded back by Save itself";
    EXPECT_GT(figures.backgroundSyncs, 0u);
    EXPECT_GT(figures.folds, figures.foldsAheadOfFlush)
        << "no fold found the journal already on the disk: the main thread synced it every time";
    // The bound works out at 32 + 4020 * 4120 = 16,562,432 bytes, about 16 MB.
    EXPECT_LE(longest, JournalBoundBytes);

    // The database file alone, without its journal, as a backup taken now
    // would find it: most of the play is in it already.
    const fs::path copy = OnDiskCopy();
    // The copy brings the journal along. Without removing it SQLite would read the newest commits
    // from there and the check would prove nothing about the database file.
    fs::remove(fs::path(copy) += "-wal");
    {
        RawDatabase raw(copy);
        // At least 1250 of the 2500 Saves must be in the database file by itself.
        EXPECT_GE(raw.QueryInt("SELECT value FROM prefs WHERE key = 'counter'"), Saves / 2);
    }
    Relaunch();
    EXPECT_EQ(store().GetInt("counter"), Saves);
}

// Threads of this process, waiting up to a second for it to become `expected`
// (a joined thread leaves /proc a moment after the join returns).
int ThreadsSettlingAt(int expected) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        // On Linux each entry in this folder is one thread of the process.
        int count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++count;
        // The count is checked before the clock, so at least one count is made. On timeout the
        // last count is returned and the caller's check fails with the real number.
        if (count == expected || std::chrono::steady_clock::now() > giveUp) return count;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST_F(PreferenceStoreTest, TheStoresThreadLivesFromItsFirstBatchUntilCloseWhichFoldsEverythingIn) {
    // No count can equal -1, so this waits the full second and returns the number once threads of
    // earlier tests have gone.
    const int before = ThreadsSettlingAt(-1);
    ASSERT_TRUE(PreferenceStore::Open(folder));
    // Opening starts no thread: a short run that never writes a batch of
    // pages does without one.
    store().SetInt("counter", 0);
    store().Save();
    EXPECT_EQ(ThreadsSettlingAt(before), before);
    for (int i = 1; i <= 1500; ++i) {
        store().SetInt("counter", i);
        store().SetString("text", std::string(3000, static_cast<char>('a' + i % 26)));
        store().Save();
        // Checked midway, while the store is still busy, to show that the thread exists before
        // Close. One more than at the start means the store uses a single thread.
        if (i == 1000) EXPECT_EQ(ThreadsSettlingAt(before + 1), before + 1) << "no thread writes the journal ahead";
    }
    EXPECT_GT(store().Journal().backgroundSyncs, 0u);
    EXPECT_TRUE(PreferenceStore::Close());
    EXPECT_EQ(ThreadsSettlingAt(before), before) << "Close left the store's thread running";
    // Zero covers both a journal that was removed and one cut to no length.
    EXPECT_EQ(SizeOrZero(fs::path(file()) += "-wal"), 0u) << "the journal was not folded in at Close";
    {
        RawDatabase raw(file());
        EXPECT_EQ(raw.QueryInt("SELECT value FROM prefs WHERE key = 'counter'"), 1500);
    }
    // Reading only, or a file that cannot be written: no thread.
    ASSERT_TRUE(PreferenceStore::OpenForReading(folder));
    EXPECT_EQ(ThreadsSettlingAt(before), before);
    PreferenceStore::Close();
    // A folder with the journal's name keeps SQLite from writing, so the store opens read-only.
    fs::create_directory(fs::path(file()) += "-wal");
    EXPECT_FALSE(PreferenceStore::Open(folder));
    ASSERT_EQ(PreferenceStore::Status(), PreferenceStore::OpenStatus::ReadOnly);
    EXPECT_EQ(ThreadsSettlingAt(before), before);
    EXPECT_EQ(store().GetInt("counter"), 1500);
}

TEST_F(PreferenceStoreTest, AFoldThatFailsIsRetriedBeforeEachCommitAndTheJournalStopsAtItsBound) {
    // The database file cannot grow (a file-size limit at its size) while the
    // journal still can: commits succeed, folding them back does not.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!PreferenceStore::Open(folder)) _exit(10);
        const std::string bulk(256 * 1024, 'b');
        // 70 values of 256 KB make 18,350,080 bytes, more than the journal's bound of 16,562,432.
        // The limit set below applies to both files, so the database must be the larger one for
        // the journal to reach its own bound first.
        for (int i = 0; i < 70; ++i) store().SetString("bulk" + std::to_string(i), bulk);
        store().Save();
        // Folds the bulk into the database file, whose size is then taken as the limit.
        store().Checkpoint();
        signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit full = original;
        full.rlim_cur = static_cast<rlim_t>(fs::file_size(file()));
        if (full.rlim_cur <= JournalBoundBytes) _exit(11);
        setrlimit(RLIMIT_FSIZE, &full);

        LogCapture log;
        int grown = 0;
        std::uintmax_t longest = 0;
        const fs::path journal = fs::path(file()) += "-wal";
        // Adds new keys until a Save is refused. The cap of 1000 ends the loop if the journal is
        // never stopped, and the child then exits with 12.
        while (!store().HasUnsavedChanges() && grown < 1000) {
            ++grown;
            store().SetString("grow" + std::to_string(grown), std::string(64 * 1024, static_cast<char>('a' + grown % 26)));
            store().Save();
            longest = std::max(longest, SizeOrZero(journal));
        }
        if (!store().HasUnsavedChanges()) _exit(12);
        // Many folds fail before the journal is full, yet they give one warning together. The
        // second line belongs to the Save that was refused and has to name the reason.
        if (log.lines.size() != 2 || !log.lines[0].starts_with("[Prefs] checkpoint of ") ||
            !log.lines[1].starts_with("[Prefs] saving to ") ||
            log.lines[1].find("cannot be folded back") == std::string::npos) {
            // The parent sees only the exit code, so the unexpected lines go to stderr.
            for (const auto& line : log.lines) std::fprintf(stderr, "%s\n", line.c_str());
            _exit(13);
        }
        if (longest > JournalBoundBytes) _exit(14);
        // Room again: the retry before the next commit folds the journal back.
        setrlimit(RLIMIT_FSIZE, &original);
        // No change was made since the refusal, so this Save carries the refused one, and must do
        // so without a further warning.
        store().Save();
        if (store().HasUnsavedChanges() || log.lines.size() != 2) _exit(15);
        // The file can exceed the old limit only if the journal was folded into it after the limit
        // was lifted.
        if (fs::file_size(file()) <= full.rlim_cur) _exit(16);
        PreferenceStore::Close();
        _exit(grown > 50 ? 0 : 17);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "11: the database is smaller than the journal's bound, 12: no Save was refused, 13: not one warning for "
           "the failed folds and one for the refused Save, 14: the journal grew past its bound, 15: the Save after "
           "the disk had room failed or warned, 16: the journal was not folded into the database, 17: too few Saves to tell";
    ASSERT_TRUE(PreferenceStore::Open(folder));
    int grown = 0;
    // The keys are numbered from 1 without gaps, so their count is also the number of the last
    // one, the value whose Save was refused at first.
    for (const auto& entry : store().Entries()) grown += entry.key.starts_with("grow") ? 1 : 0;
    EXPECT_GT(grown, 50);
    EXPECT_EQ(store().GetString("grow" + std::to_string(grown)).size(), 64u * 1024u) << "the last one is there";
}

// --- Crash safety -----------------------------------------------------------

std::string TextFor(int counter) {
    // Lengths vary so that rows move within their pages from one Save to the next.
    std::string text;
    const std::string digits = std::to_string(counter);
    // The counter's digits are repeated 1 + counter % 97 times: 5 gives "555555" and 97 gives
    // "97". As the text follows from the counter alone, the parent can work out which text belongs
    // to the counter it finds.
    for (int n = 0; n < 1 + counter % 97; ++n) text += digits;
    return text;
}

// Long enough to aim kills into, yet its 4-byte reports come to just 4000 bytes, so they fit in
// the pipe even while the parent is not reading.
constexpr int BurstLength = 1000;

// The child's whole life: a burst of saves, each reported on `reportFd` once
// Save() has returned. Never returns into the test runner.
[[noreturn]] void RunWriter(const fs::path& folder, int reportFd) {
    bool warned = false;
    // The listener refers to a local variable, which is sound only because this function never
    // returns.
    platform::Log::AddListener([&warned](platform::LogLevel level, std::string_view) {
        if (level != platform::LogLevel::Info) warned = true;
    });
    // A warning while opening counts as failure too: after a kill the store must recover without
    // complaint.
    if (!PreferenceStore::Open(folder) || warned) _exit(3);
    PreferenceStore& store = PreferenceStore::Current();
    // Carries on from the last value on disk, so the counter rises over all rounds and a lost Save
    // shows as a step back.
    const int start = store.GetInt("counter", 0) + 1;
    for (int i = start; i < start + BurstLength; ++i) {
        // Both keys go into one Save, so a reader must find them matching. A counter with another
        // counter's text would mean a torn commit.
        store.SetInt("counter", i);
        store.SetString("text", TextFor(i));
        store.Save();
        // A Save that warned did not commit; it must not be reported as returned.
        if (warned) _exit(4);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
    }
    _exit(0);
}

struct WriterRun {
    int lastReported = 0;  // 0: no Save returned
    int reports = 0;
    // As waitpid gives it, to be read with WIFEXITED and its relatives.
    int status = 0;
    // Stays zero when no report came.
    std::chrono::microseconds untilFirstReport{0};
    // Runs until the child has been reaped, so it includes the short time after its last report.
    std::chrono::microseconds firstToLastReport{0};
};

// When the parent kills the writer: once `afterReports` Saves have returned
// (0: counting from the fork), after a further `delay`. `kill` false lets the
// burst run to its end.
struct KillPlan {
    bool kill = true;
    int afterReports = 0;
    std::chrono::microseconds delay{0};
};

// False at the end of the pipe, on an error or on a partial value; the callers take each of these
// as the end of the reports.
bool ReadReport(int fd, int& value) {
    return read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

WriterRun RunAndKillWriter(const fs::path& folder, const KillPlan& plan) {
    using Clock = std::chrono::steady_clock;
    WriterRun run;
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return run;
    }
    const auto forked = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The child gives up the reading end and keeps only the end it reports on.
        close(fds[0]);
        RunWriter(folder, fds[1]);
    }
    // The parent must drop its copy of the write end. While it is open, the pipe never reports its
    // end and the reading loops would wait forever.
    close(fds[1]);
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        close(fds[0]);
        return run;
    }
    // Reports are 4 bytes, under PIPE_BUF, so each read gets a whole one; the
    // write end closes with the child, so reading ends when it dies.
    auto firstReport = forked;
    int value = 0;
    // When the burst may run out, the number awaited is out of reach, so the loop stops at the end
    // of the pipe. With afterReports 0 it is skipped and the delay counts from the fork.
    const int awaited = plan.kill ? plan.afterReports : std::numeric_limits<int>::max();
    while (run.reports < awaited && ReadReport(fds[0], value)) {
        if (run.reports++ == 0) firstReport = Clock::now();
        run.lastReported = value;
    }
    if (plan.kill) {
        std::this_thread::sleep_for(plan.delay);
        // The child may have finished by now, but until waitpid collects it its process id cannot
        // pass to another process, so the signal cannot hit a stranger.
        kill(pid, SIGKILL);
    }
    waitpid(pid, &run.status, 0);
    const auto ended = Clock::now();
    // Collects reports sent between the last read and the kill. Without them lastReported would be
    // too low and a lost Save could go unnoticed.
    while (ReadReport(fds[0], value)) {
        ++run.reports;
        run.lastReported = value;
    }
    // Closed only after the child is gone, because a write to a pipe without a reader would kill
    // the writer with SIGPIPE.
    close(fds[0]);
    run.untilFirstReport = std::chrono::duration_cast<std::chrono::microseconds>(firstReport - forked);
    run.firstToLastReport = std::chrono::duration_cast<std::chrono::microseconds>(ended - firstReport);
    return run;
}

TEST_F(PreferenceStoreTest, AKilledWriterNeverTearsTheStoreNorLosesAReturnedSave) {
    PreferenceStore::Close();  // no connection may cross the fork

    // One undisturbed burst gives the time to the first Save (opening) and the
    // time one Save takes, which scale the kill delays.
    const WriterRun calibration = RunAndKillWriter(folder, KillPlan{.kill = false});
    ASSERT_TRUE(WIFEXITED(calibration.status) && WEXITSTATUS(calibration.status) == 0) << calibration.status;
    ASSERT_EQ(calibration.lastReported, BurstLength);
    const std::int64_t openUs = calibration.untilFirstReport.count();
    // A burst of 50,000 microseconds gives 50 per Save. The lower limit of 1 keeps the delay range
    // from shrinking to nothing on a very fast disk.
    const std::int64_t saveUs = std::max<std::int64_t>(1, calibration.firstToLastReport.count() / BurstLength);

    std::mt19937 rng(20240611);
    // Of 24 rounds, 6 aim at the opening and 18 at the burst, so at least 9 must really hit the
    // burst for the test to pass.
    constexpr int Rounds = 24;
    // The undisturbed burst began in an empty folder, so it left the counter at exactly this
    // value.
    int previous = BurstLength;
    int midBurstRounds = 0;
    int killedMidBurst = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every fourth kill lands while the writer opens the file (journal
        // recovery after the previous kill included); the others anywhere in
        // the burst, at any point of a Save.
        const bool duringOpen = round % 4 == 0;
        KillPlan plan;
        if (duringOpen) {
            plan.delay = std::chrono::microseconds(std::uniform_int_distribution<std::int64_t>(0, openUs)(rng));
        } else {
            // Stopping 50 short of the end leaves room for the delay of up to four Saves, so the
            // kill normally lands before the burst is over.
            plan.afterReports = std::uniform_int_distribution<int>(1, BurstLength - 50)(rng);
            plan.delay = std::chrono::microseconds(std::uniform_int_distribution<std::int64_t>(0, 4 * saveUs)(rng));
            ++midBurstRounds;
        }
        const WriterRun run = RunAndKillWriter(folder, plan);
        // The writer can finish before the signal arrives. That is accepted so long as it ended
        // without an error of its own.
        if (WIFEXITED(run.status)) {
            ASSERT_EQ(WEXITSTATUS(run.status), 0) << "the writer failed on its own";
        } else {
            ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL);
        }

        LogCapture log;
        ASSERT_TRUE(PreferenceStore::Open(folder));
        // front() is evaluated only when the check fails, and then there is a line to show.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_TRUE(MovedAside().empty());
        const int counter = store().GetInt("counter", -1);
        ASSERT_GE(counter, previous) << "the counter went backwards";
        // The counter may be ahead of the last report, since a Save can commit just before the
        // kill stops its report. It may not be behind.
        if (run.lastReported != 0) EXPECT_GE(counter, run.lastReported) << "a returned Save was lost";
        EXPECT_EQ(store().GetString("text"), TextFor(counter)) << "text and counter come from different Saves";
        if (!duringOpen && WIFSIGNALED(run.status) && run.reports < BurstLength) ++killedMidBurst;
        previous = counter;
        // Leaves no open connection for the next round's fork, and frees the file for its writer.
        PreferenceStore::Close();
    }
    // Otherwise the kills missed the writes and the checks above proved little.
    EXPECT_GE(killedMidBurst, midBurstRounds / 2);
    RecordProperty("killedMidBurst", killedMidBurst);
}

}  // namespace

namespace {

// Commits() tells a host that copies the files elsewhere (a browser's
// IndexedDB) when there is something new to copy: it moves exactly when a
// Save wrote to the file.
TEST_F(PreferenceStoreTest, CommitsCountTheSavesThatReachedTheFileAndNothingElse) {
    ASSERT_TRUE(PreferenceStore::Open(folder));
    // Later counts are compared with this one, so the test does not depend on where counting
    // begins.
    const std::uint64_t start = store().Commits();
    store().Save();
    EXPECT_EQ(store().Commits(), start) << "a Save with nothing to write";
    store().SetInt("level", 3);
    EXPECT_EQ(store().Commits(), start) << "a change not saved yet";
    store().Save();
    EXPECT_EQ(store().Commits(), start + 1);
    store().Checkpoint();
    EXPECT_EQ(store().Commits(), start + 1) << "a fold commits no change";
    store().SetString("name", "a");
    // A write and a deletion go into the same Save, and the count may move by one only.
    store().DeleteKey("level");
    store().Save();
    EXPECT_EQ(store().Commits(), start + 2) << "one Save, one commit, however many keys";
    PreferenceStore::Close();

    // A store that cannot be written keeps its changes and commits nothing.
    fs::create_directory(folder / (std::string(PreferenceStore::FileName) + "-wal"));
    LogCapture log;
    EXPECT_FALSE(PreferenceStore::Open(folder));
    // Taken afresh after the reopening, so that only the refused Save below could move it.
    const std::uint64_t readOnly = store().Commits();
    store().SetInt("level", 4);
    store().Save();
    EXPECT_EQ(store().Commits(), readOnly);
    EXPECT_TRUE(store().HasUnsavedChanges());
}

}  // namespace
