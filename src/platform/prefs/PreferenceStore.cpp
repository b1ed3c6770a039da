// The preference store keeps every key in one SQLite database, prefs.sqlite in
// the prefs folder, as one row of a single table (key, type, value). All rows
// are read into memory when the store opens, so a getter never touches the
// disk; setters change memory and mark the key dirty, and Save() writes the
// dirty keys (and deletions) in one IMMEDIATE transaction through statements
// prepared once per connection. The journal is WAL with synchronous=NORMAL: a
// commit appends to the journal without an fsync, which is what keeps Save()
// cheap, and it still survives the process being killed at any instant (the
// kernel holds the written pages); only a power cut may lose the last commits,
// never tear the file. Checkpoint() (pause and quit) folds the journal back
// with TRUNCATE: ours is the only connection, so TRUNCATE never waits on a
// reader, and it leaves an empty journal behind, so the database file alone is
// complete when the OS backs up or copies the folder while we are suspended
// (PASSIVE would leave the journal at its largest size, holding the newest
// commits). A file that is not a database or fails integrity_check is
// renamed to prefs.sqlite.corrupt-<UTC time> together with its -wal, -shm and
// -journal files, never deleted, so a player's progress can still be
// recovered by hand; one warning names it and an empty store starts. Every
// other failure to open is not the file's fault and leaves it where it is:
// another game holding it is waited for a moment, then reported as in use
// (the store stays empty and the runner refuses to play); a file that cannot
// be written (permissions, another owner, a full disk, a directory where the
// journal belongs) is read from a private copy in the temporary folder, so
// its progress is played, with one warning that nothing will be saved. Rows
// this code would never write (an unknown type, a value of the wrong kind)
// are skipped with one warning and left in the file untouched.
//
// A failing Save keeps its changes for the next one; a run of failures is one
// warning. A journal that grew long is folded back after a commit; when that
// fails (a full disk) it is tried again before the next commit, and past
// kMaxJournalFrames nothing more is appended until it succeeds.
//
// Folding back costs a frame nothing worth counting because a JournalFlusher
// thread writes the journal's pages to the disk as they are appended (an
// fdatasync of the journal file through a descriptor of its own; it never
// calls SQLite, so the connection stays on the main thread). When the journal
// is long and the flusher has caught up, Save runs a PASSIVE checkpoint: the
// journal's sync finds nothing left to write, a few table pages are copied
// and the database file's sync is small. The checkpoint keeps SQLite's syncs,
// so a power cut is as safe as before, and the commit itself still happens in
// Save, so a returned Save survives the process being killed. PASSIVE leaves
// the journal file at its length and the next commit starts it again from
// its first page, so appending never has to grow the file again; only
// Checkpoint() (pause, scene loads, quit) truncates it. Writes that outpace
// the disk (thousands of back-to-back commits) make the flusher lag; past
// kForceFoldFrames the fold runs anyway and syncs what is left itself.
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <array>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/prefs/JournalFlusher.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool BuildHasThreads = false;
#else
constexpr bool BuildHasThreads = true;
#endif

// Type names as stored in the `type` column.
constexpr std::string_view IntType = "int";
constexpr std::string_view FloatType = "float";
constexpr std::string_view StringType = "string";

// The companions SQLite may keep next to a database file. They belong to the
// file and travel with it when it is moved aside.
constexpr std::array<std::string_view, 3> CompanionSuffixes = {"-wal", "-shm", "-journal"};

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
    // close_v2 tolerates statements that are still alive, so member order
    // does not matter when a connection is torn down.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

using ValueMap = std::map<std::string, PreferenceStore::Value, std::less<>>;
using KeySet = std::set<std::string, std::less<>>;

std::string Describe(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    text += " (code ";
    text += std::to_string(rc);
    text += ')';
    return text;
}

// Another connection holds the file: waiting may help, moving it never does.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// The file itself is broken. Only these move a file aside: every other
// failure (permissions, a full disk, an I/O error, a locked file) says
// nothing against the progress it holds.
bool IsDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// Steps a cached statement to completion and leaves it ready for its next
// use, with no binding pointing into memory that may go away.
int RunOnce(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC: the text outlives the step, and RunOnce clears the binding.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a statement whose first result column, when it has one, is text
// (pragmas); `firstRow` receives that column of the first row.
int Query(sqlite3* db, const char* sql, std::string* firstRow = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (first && firstRow != nullptr) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
            *firstRow = text != nullptr ? text : "";
        }
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise: 0.0 and -0.0 are different stored values, NaN equals itself.
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// The value of one loaded row, or nothing when the row is of no kind this
// store writes.
std::optional<PreferenceStore::Value> ReadValue(sqlite3_stmt* row) {
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    if (typeText == nullptr) return std::nullopt;
    const std::string_view type(typeText, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    const int storage = sqlite3_column_type(row, 2);
    if (type == IntType) {
        if (storage != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return PreferenceStore::Value{static_cast<std::int32_t>(value)};
    }
    if (type == FloatType) {
        // SQLite keeps a NaN as NULL, so NULL is how a stored NaN comes back.
        if (storage == SQLITE_NULL) return PreferenceStore::Value{std::numeric_limits<float>::quiet_NaN()};
        // A whole number typed in by hand arrives as an integer; it is still a number.
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
        const double value = sqlite3_column_double(row, 2);
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
        return PreferenceStore::Value{static_cast<float>(value)};
    }
    if (type == StringType) {
        if (storage != SQLITE_TEXT) return std::nullopt;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return PreferenceStore::Value{std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)))};
    }
    return std::nullopt;
}

// Pages a journal may grow to before Save folds it back (4 MB at 4 KB pages).
constexpr int kLongJournalFrames = 1000;
// Pages appended since the last request after which the flusher is asked to
// write them (half the length at which the journal is folded), and once the
// journal is long, every commit asks. Fewer, larger syncs disturb the main
// thread's writes to the same file less than many small ones.
constexpr int kFlushBatchFrames = kLongJournalFrames / 2;
// Pages the fold may find not yet written by the flusher and sync itself
// (the last commits', while the flusher finishes).
constexpr int kFoldSlackFrames = 32;
// The flusher lags (writes outpace the disk): past this length the fold runs
// anyway, syncing what is left itself, still short of kMaxJournalFrames.
constexpr int kForceFoldFrames = 3 * kLongJournalFrames;
// While folding back fails, commits go on up to this length; past it Save
// refuses to append until a checkpoint succeeds.
constexpr int kMaxJournalFrames = 4 * kLongJournalFrames;

// The journal file as the flusher's thread sees it: a descriptor of its own,
// opened at the first sync (SQLite creates the file when it first needs it).
// SQLite takes no locks on the journal file, so this descriptor closing never
// releases one of SQLite's.
struct JournalFile {
    fs::path path;
    int fd = -1;

    explicit JournalFile(fs::path journal) : path(std::move(journal)) {}
    ~JournalFile() {
        if (fd >= 0) ::close(fd);
    }
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // A failure here costs only speed: the checkpoint's own sync writes
    // whatever is still in memory and reports its errors on the main thread.
    void Sync() {
        if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) ::fdatasync(fd);
    }
};

// One open database with the statements Save() reuses.
struct Connection {
    Database db;
    int walFrames = 0;  // pages in the journal after the last commit
    // Pages appended since the connection opened, across restarts of the
    // journal: the marks the flusher reports.
    std::uint64_t framesAppended = 0;
    std::uint64_t lastFlushRequest = 0;
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement remove;
    Statement removeAll;

    int Prepare(Statement& slot, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        slot.reset(raw);
        return rc;
    }

    int PrepareAll() {
        const std::pair<Statement*, const char*> statements[] = {
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
            {&upsert,
             "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
        };
        for (const auto& [slot, sql] : statements) {
            if (const int rc = Prepare(*slot, sql); rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }

    int Write(const std::string& key, const PreferenceStore::Value& value) {
        sqlite3_stmt* statement = upsert.get();
        BindText(statement, 1, key);
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            BindText(statement, 2, IntType);
            sqlite3_bind_int(statement, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            BindText(statement, 2, FloatType);
            if (std::isnan(*f)) {
                sqlite3_bind_null(statement, 3);
            } else {
                sqlite3_bind_double(statement, 3, static_cast<double>(*f));
            }
        } else {
            BindText(statement, 2, StringType);
            BindText(statement, 3, std::get<std::string>(value));
        }
        return RunOnce(statement);
    }

    int Erase(const std::string& key) {
        BindText(remove.get(), 1, key);
        return RunOnce(remove.get());
    }

    // Writes every dirty key in one transaction; on failure nothing of it
    // reaches the file and `error` says why (taken before the rollback,
    // which would replace SQLite's message with its own success).
    int Commit(const ValueMap& values, const KeySet& dirty, bool wipeAll, std::string& error) {
        int rc = RunOnce(begin.get());
        if (rc == SQLITE_OK && wipeAll) rc = RunOnce(removeAll.get());
        for (auto key = dirty.begin(); rc == SQLITE_OK && key != dirty.end(); ++key) {
            const auto found = values.find(*key);
            rc = found != values.end() ? Write(*key, found->second) : Erase(*key);
        }
        if (rc == SQLITE_OK) rc = RunOnce(commit.get());
        if (rc != SQLITE_OK) {
            error = Describe(db.get(), rc);
            if (sqlite3_get_autocommit(db.get()) == 0) RunOnce(rollback.get());
        }
        return rc;
    }

    // SQLite's report after each commit: `pages` are in the journal now.
    void JournalGrew(int pages) {
        // Fewer than before: the commit started the journal again from its
        // first page after a complete checkpoint.
        framesAppended += static_cast<std::uint64_t>(pages >= walFrames ? pages - walFrames : pages);
        walFrames = pages;
    }

    void StartFlusher(const fs::path& database) {
        journal = std::make_unique<JournalFile>(fs::path(database) += "-wal");
        // A build without threads (the browser's) folds as it always did,
        // without a word: there is no thread to be had there at all.
        flusherWanted = BuildHasThreads;
    }

    // The flusher's thread is started with the first request: a run that
    // never appends a batch's worth (most short ones) starts no thread.
    // Every fold comes after a request, so folds always find it.
    bool EnsureFlusher() {
        if (flusher != nullptr) return true;
        if (!flusherWanted) return false;
        flusherWanted = false;
        try {
            flusher = std::make_unique<JournalFlusher>([file = journal.get()] { file->Sync(); });
        } catch (const std::system_error& error) {
            // No thread to be had: folds sync the journal themselves, as
            // they did before there was a flusher.
            Log::Warning(std::string("[Prefs] no thread to write the journal ahead (") + error.what() +
                         "); folding it back will cost a frame now and then");
        }
        return flusher != nullptr;
    }

    // Pages appended that the flusher has not yet reported on the disk.
    std::uint64_t Unflushed() const {
        return flusher != nullptr ? framesAppended - std::min(framesAppended, flusher->Flushed()) : 0;
    }

    // Hands what was appended to the flusher in batches, and all of it once
    // the journal is long enough to be folded back soon.
    void RequestFlush() {
        if (framesAppended - lastFlushRequest < kFlushBatchFrames && walFrames <= kLongJournalFrames) return;
        if (!EnsureFlusher()) return;
        flusher->Request(framesAppended);
        lastFlushRequest = framesAppended;
    }

    // Declared last: the thread is joined before the file it syncs closes
    // and before the connection goes.
    std::unique_ptr<JournalFile> journal;
    bool flusherWanted = false;  // a thread may be started (once)
    std::unique_ptr<JournalFlusher> flusher;
};

// What one attempt at opening a database file gave.
struct OpenResult {
    std::unique_ptr<Connection> connection;  // null when the attempt failed
    ValueMap values;
    int skippedRows = 0;
    std::string firstSkippedKey;
    int rc = SQLITE_OK;
    std::string reason;  // why it failed, for the warning
};

OpenResult Fail(OpenResult result, int rc, std::string reason) {
    if (result.connection != nullptr && result.connection->db != nullptr) {
        // Closing the last connection would otherwise checkpoint into a file
        // we are about to set aside; keep its journal exactly as we found it.
        sqlite3_db_config(result.connection->db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    result.connection.reset();
    result.values.clear();
    result.rc = rc;
    result.reason = std::move(reason);
    return result;
}

int LoadRows(sqlite3* db, OpenResult& result) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    const Statement select(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // The storage class first: reading the column as text would convert it.
        const bool textKey = sqlite3_column_type(raw, 0) == SQLITE_TEXT;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::optional<PreferenceStore::Value> value;
        if (textKey && keyText != nullptr) value = ReadValue(raw);
        if (!value) {
            if (result.skippedRows++ == 0) result.firstSkippedKey = keyText != nullptr ? keyText : "(null)";
            continue;
        }
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        result.values.insert_or_assign(std::move(key), std::move(*value));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenResult TryOpen(const fs::path& file) {
    OpenResult result;
    // A file that does not exist yet (or is empty) holds nothing to protect:
    // it is made without syncs (the switch to the journal and the table), and
    // synchronous=NORMAL is set once it stands. The first checkpoint syncs it
    // whole; a power cut before then loses an empty store at most.
    std::error_code sizeError;
    const bool madeNow = fs::file_size(file, sizeError) == 0 || sizeError;
    sqlite3* raw = nullptr;
    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    result.connection = std::make_unique<Connection>();
    result.connection->db.reset(raw);
    if (rc != SQLITE_OK) return Fail(std::move(result), rc, "cannot be opened: " + Describe(raw, rc));
    sqlite3* db = raw;
    // No busy handler: the game is the file's only writer, and a second one is
    // a fault to report, not something to stall the main thread waiting for.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Fail(std::move(result), SQLITE_READONLY, "cannot be written (it opens read-only)");
    }

    std::string mode;
    // The game is the file's only user: holding it exclusively spares every
    // commit the shared-memory index and its locks (half the cost of a Save),
    // and keeps a second copy of the game from writing over this one.
    if (rc = Query(db, "PRAGMA locking_mode=EXCLUSIVE"); rc != SQLITE_OK) {
        return Fail(std::move(result), rc, "cannot be held exclusively: " + Describe(db, rc));
    }
    if (madeNow) {
        if (rc = Query(db, "PRAGMA synchronous=OFF"); rc != SQLITE_OK) {
            return Fail(std::move(result), rc, "refused synchronous=OFF: " + Describe(db, rc));
        }
    }
    if (rc = Query(db, "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK) {
        return Fail(std::move(result), rc, "is not a usable database: " + Describe(db, rc));
    }
    if (mode != "wal") return Fail(std::move(result), SQLITE_ERROR, "refused the WAL journal (mode '" + mode + "')");
    if (!madeNow) {
        if (rc = Query(db, "PRAGMA synchronous=NORMAL"); rc != SQLITE_OK) {
            return Fail(std::move(result), rc, "refused synchronous=NORMAL: " + Describe(db, rc));
        }
    }
    // SQLite's own checkpoint would run inside a commit and sync the file on
    // the main thread, a frame hitch of tens of milliseconds. Checkpoints run
    // at moments that can afford them instead (scene loads, pause, quit), and
    // Save folds a journal that grew too long in between.
    if (rc = Query(db, "PRAGMA wal_autocheckpoint=0"); rc != SQLITE_OK) {
        return Fail(std::move(result), rc, "refused to hand over its checkpoints: " + Describe(db, rc));
    }
    sqlite3_wal_hook(
        db,
        [](void* connection, sqlite3*, const char*, int pages) {
            static_cast<Connection*>(connection)->JournalGrew(pages);
            return SQLITE_OK;
        },
        result.connection.get());

    // A preference file is a few pages, so the full check (tables against
    // their indexes too) costs next to nothing at launch.
    std::string verdict;
    if (rc = Query(db, "PRAGMA integrity_check", &verdict); rc != SQLITE_OK) {
        return Fail(std::move(result), rc, "failed its integrity check: " + Describe(db, rc));
    }
    if (verdict != "ok") return Fail(std::move(result), SQLITE_CORRUPT, "failed its integrity check: " + verdict);

    rc = Query(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
    if (rc != SQLITE_OK) return Fail(std::move(result), rc, "cannot hold the prefs table: " + Describe(db, rc));
    if (madeNow) {
        if (rc = Query(db, "PRAGMA synchronous=NORMAL"); rc != SQLITE_OK) {
            return Fail(std::move(result), rc, "refused synchronous=NORMAL: " + Describe(db, rc));
        }
    }
    if (rc = LoadRows(db, result); rc != SQLITE_OK) {
        return Fail(std::move(result), rc, "cannot be read: " + Describe(db, rc));
    }
    if (rc = result.connection->PrepareAll(); rc != SQLITE_OK) {
        return Fail(std::move(result), rc, "cannot prepare its statements: " + Describe(db, rc));
    }
    return result;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

// Renames the database and its companions to one free
// "<file>.corrupt-<stamp>" name; companions keep SQLite's own suffixes, so
// the moved copy still opens with its journal. Returns the new name, or
// nothing (with `error` set) when the database itself could not be moved.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const fs::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
    fs::path target = base;
    for (int n = 2; Exists(target); ++n) target = WithSuffix(base, "-" + std::to_string(n));

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const std::string_view suffix : CompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        // A companion left behind would be replayed into the fresh database.
        if (Exists(companion)) fs::rename(companion, WithSuffix(target, suffix), ec);
    }
    return target;
}

// Reads `file` without touching it: the database and its journals are copied
// into a private folder and opened there, so SQLite may replay the journal
// and take its locks on the copy. The result never holds a connection.
OpenResult ReadCopy(const fs::path& file) {
    OpenResult result;
    std::string pattern = (fs::temp_directory_path() / "storerun-prefs-read-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return Fail(std::move(result), SQLITE_CANTOPEN,
                    "cannot be copied for reading: no private folder (" + std::string(std::strerror(errno)) + ")");
    }
    const fs::path folder = pattern;
    const fs::path copy = folder / file.filename();
    std::error_code ec;
    fs::copy_file(file, copy, ec);
    if (ec) {
        fs::remove_all(folder, ec);
        return Fail(std::move(result), SQLITE_CANTOPEN, "cannot be read: " + ec.message());
    }
    for (const std::string_view suffix : CompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        // Something else in a journal's place (a folder) holds no commits.
        if (!fs::is_regular_file(companion, ec)) continue;
        fs::copy_file(companion, WithSuffix(copy, suffix), ec);
    }
    // The copies keep the original's mode; a read-only one could not replay its journal.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
    result = TryOpen(copy);
    result.connection.reset();
    fs::remove_all(folder, ec);
    return result;
}

}  // namespace

struct PreferenceStore::Impl {
    ValueMap values;
    // Keys whose row must be written (present in `values`) or deleted (absent).
    KeySet dirty;
    // DeleteAll since the last Save: every row goes before the dirty keys are written.
    bool wipeAll = false;
    std::unique_ptr<Connection> connection;
    fs::path file;
    OpenStatus status = OpenStatus::Memory;
    // Open asked for a file: changes that do not reach one are unsaved, not
    // simply kept in memory.
    bool wantsFile = false;
    // Inside a run of failed Saves or checkpoints (one warning a run).
    bool saveFailing = false;
    bool checkpointFailing = false;
    JournalFigures figures;
    std::uint64_t commits = 0;

    const Value* Find(std::string_view key) const {
        const auto found = values.find(key);
        return found != values.end() ? &found->second : nullptr;
    }

    void MarkDirty(std::string_view key) {
        if (dirty.find(key) == dirty.end()) dirty.emplace(key);
    }

    void Put(std::string_view key, Value value) {
        const auto found = values.find(key);
        if (found == values.end()) {
            values.emplace(std::string(key), std::move(value));
        } else if (SameValue(found->second, value)) {
            // The row already holds it, or the key is dirty from the write that did.
            return;
        } else {
            found->second = std::move(value);
        }
        MarkDirty(key);
    }

    bool HasChanges() const { return wipeAll || !dirty.empty(); }

    void ForgetChanges() {
        dirty.clear();
        wipeAll = false;
    }

    // Back to an empty store in memory; unsaved changes are dropped.
    void Reset() {
        connection.reset();
        file.clear();
        values.clear();
        ForgetChanges();
        status = OpenStatus::Memory;
        wantsFile = false;
        saveFailing = false;
        checkpointFailing = false;
        figures = {};
    }

    bool HasUnsaved() const { return (connection != nullptr || wantsFile) && HasChanges(); }

    void SaveFailed(const std::string& why) {
        if (saveFailing) return;
        saveFailing = true;
        const std::size_t pending = dirty.size() + (wipeAll ? 1 : 0);
        Log::Warning("[Prefs] saving to " + file.string() + " failed: " + why + "; " + std::to_string(pending) +
                     " change(s) kept, tried again at every save (no further warning until one succeeds)");
    }

    // Folds the journal back, truncating it or (`passive`) leaving its file
    // to be written again from the start; a run of failures warns once
    // (never when `quiet`: a failed save that tried it says so itself).
    void FoldJournal(bool passive, bool quiet = false) {
        if (connection == nullptr) return;
        sqlite3* db = connection->db.get();
        int journalPages = 0;
        int foldedPages = 0;
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, passive ? SQLITE_CHECKPOINT_PASSIVE : SQLITE_CHECKPOINT_TRUNCATE,
                                                 &journalPages, &foldedPages);
        // The file is ours alone, so nothing should hold a PASSIVE one back
        // part way; if something did, the journal is still long and the next
        // Save folds it again.
        if (rc == SQLITE_OK && foldedPages >= journalPages) {
            connection->walFrames = 0;
            checkpointFailing = false;
            return;
        }
        if (rc == SQLITE_OK) return;
        // walFrames keeps its length, so the next Save tries again.
        if (quiet || checkpointFailing) return;
        checkpointFailing = true;
        Log::Warning("[Prefs] checkpoint of " + file.string() + " failed: " + Describe(db, rc) +
                     " (tried again at the next save)");
    }

    // After a commit: hands the new pages to the flusher, and folds the
    // journal back once it is long and on the disk already.
    void KeepJournalShort() {
        Connection& c = *connection;
        figures.longestJournal = std::max(figures.longestJournal, c.walFrames);
        c.RequestFlush();
        // A fold that failed is tried again before the next commit instead.
        if (c.walFrames <= kLongJournalFrames || checkpointFailing) return;
        const std::uint64_t unflushed = c.Unflushed();
        const bool onDisk = unflushed <= static_cast<std::uint64_t>(kFoldSlackFrames);
        if (!onDisk && c.walFrames <= kForceFoldFrames) return;
        ++figures.folds;
        if (!onDisk) ++figures.foldsAheadOfFlush;
        figures.mostUnflushedAtFold = std::max(figures.mostUnflushedAtFold, static_cast<int>(unflushed));
        FoldJournal(true);
    }

    void Adopt(OpenResult&& opened, const fs::path& path) {
        status = opened.connection != nullptr ? OpenStatus::Writable : OpenStatus::ReadOnly;
        connection = std::move(opened.connection);
        if (connection != nullptr) connection->StartFlusher(path);
        values = std::move(opened.values);
        file = path;
        if (opened.skippedRows > 0) {
            Log::Warning("[Prefs] " + path.string() + ": skipped " + std::to_string(opened.skippedRows) +
                         " row(s) with an unknown type or a value of the wrong kind (first: key '" +
                         opened.firstSkippedKey + "')");
        }
    }
};

PreferenceStore& PreferenceStore::Current() {
    static PreferenceStore store;
    return store;
}

bool PreferenceStore::Open(const fs::path& folder, std::chrono::milliseconds waitWhileInUse) {
    Impl& store = *Current().impl_;
    store.Reset();
    assert(!folder.empty() && "PreferenceStore::Open needs a folder");
    if (folder.empty()) {
        Log::Warning("[Prefs] Open was given no folder; the store keeps to memory");
        return false;
    }
    store.wantsFile = true;
    const fs::path file = folder / FileName;
    const auto keepToMemory = [&store, &file](OpenStatus status, const std::string& why) {
        store.status = status;
        store.file = file;
        Log::Warning("[Prefs] " + why);
        return false;
    };
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        return keepToMemory(OpenStatus::Unsaved, "cannot create the folder " + folder.string() + " (" +
                                                     ec.message() + "); the store keeps to memory and nothing will be saved");
    }

    const bool existed = Exists(file);
    const auto giveUpAt = std::chrono::steady_clock::now() + waitWhileInUse;
    OpenResult first = TryOpen(file);
    while (first.connection == nullptr && IsBusy(first.rc) && std::chrono::steady_clock::now() < giveUpAt) {
        // Two games started together each hold the file for a moment; the
        // pid staggers the retries so that one of them gets it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + getpid() % 17));
        first = TryOpen(file);
    }
    if (first.connection != nullptr) {
        store.Adopt(std::move(first), file);
        return true;
    }
    if (IsBusy(first.rc)) {
        return keepToMemory(OpenStatus::InUse, file.string() +
                                                   " is in use by another running game; nothing was read from it "
                                                   "and nothing will be saved");
    }
    if (!existed) {
        return keepToMemory(OpenStatus::Unsaved, file.string() + " " + first.reason +
                                                     "; the store keeps to memory and nothing will be saved");
    }

    if (!IsDamage(first.rc)) {
        // Healthy as far as we know, only not writable here: play its progress.
        OpenResult copy = ReadCopy(file);
        if (copy.rc == SQLITE_OK) {
            store.Adopt(std::move(copy), file);
            Log::Warning("[Prefs] " + file.string() + " " + first.reason +
                         "; its progress is read, but nothing will be saved this session");
            return false;
        }
        if (!IsDamage(copy.rc)) {
            return keepToMemory(OpenStatus::Unreadable, file.string() + " " + first.reason + ", and " + copy.reason +
                                                            "; it is left as it is and nothing will be saved");
        }
        first = std::move(copy);
    }

    std::string moveError;
    const std::optional<fs::path> movedTo = MoveAside(file, moveError);
    if (!movedTo) {
        return keepToMemory(OpenStatus::Unreadable, file.string() + " " + first.reason +
                                                        ", and it could not be moved aside (" + moveError +
                                                        "); the store keeps to memory and nothing will be saved");
    }
    const std::string movedText =
        file.string() + " " + first.reason + "; moved aside to " + movedTo->filename().string();
    OpenResult fresh = TryOpen(file);
    if (fresh.connection == nullptr) {
        return keepToMemory(OpenStatus::Unsaved, movedText + ", but a new database could not be created there either (" +
                                                     fresh.reason + "); the store keeps to memory and nothing will be saved");
    }
    Log::Warning("[Prefs] " + movedText + "; starting an empty store");
    store.Adopt(std::move(fresh), file);
    return true;
}

bool PreferenceStore::OpenForReading(const fs::path& folder) {
    Impl& store = *Current().impl_;
    store.Reset();
    const fs::path file = folder / FileName;
    if (folder.empty() || !Exists(file)) return false;
    OpenResult copy = ReadCopy(file);
    if (copy.rc != SQLITE_OK) {
        store.status = OpenStatus::Unreadable;
        Log::Warning("[Prefs] " + file.string() + " " + copy.reason + "; nothing was read, and it is left as it is");
        return false;
    }
    store.Adopt(std::move(copy), file);
    return true;
}

PreferenceStore::OpenStatus PreferenceStore::Status() { return Current().impl_->status; }

bool PreferenceStore::Close() {
    PreferenceStore& current = Current();
    current.Save();
    current.Checkpoint();
    Impl& store = *current.impl_;
    const bool saved = !store.HasUnsaved();
    // The flusher's thread is joined (a pending sync carried out) before
    // the connection closes, which folds and removes the journal.
    store.connection.reset();
    store.file.clear();
    store.ForgetChanges();
    store.status = OpenStatus::Memory;
    store.wantsFile = false;
    store.saveFailing = false;
    store.checkpointFailing = false;
    return saved;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Value* value = impl_->Find(key);
    const auto* i = value != nullptr ? std::get_if<std::int32_t>(value) : nullptr;
    return i != nullptr ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = impl_->Find(key);
    const auto* f = value != nullptr ? std::get_if<float>(value) : nullptr;
    return f != nullptr ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, const std::string& defaultValue) const {
    const Value* value = impl_->Find(key);
    const auto* s = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return s != nullptr ? *s : defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const { return impl_->Find(key) != nullptr; }

std::optional<PreferenceStore::Value> PreferenceStore::Get(std::string_view key) const {
    const Value* value = impl_->Find(key);
    return value != nullptr ? std::optional<Value>(*value) : std::nullopt;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { impl_->Put(key, Value{value}); }

void PreferenceStore::SetFloat(std::string_view key, float value) { impl_->Put(key, Value{value}); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Impl& store = *impl_;
    const auto found = store.values.find(key);
    if (found != store.values.end()) {
        // In place, so rewriting a long text reuses its buffer.
        if (auto* text = std::get_if<std::string>(&found->second)) {
            if (*text == value) return;
            text->assign(value);
            store.MarkDirty(key);
            return;
        }
    }
    store.Put(key, Value{std::string(value)});
}

void PreferenceStore::DeleteKey(std::string_view key) {
    Impl& store = *impl_;
    const auto found = store.values.find(key);
    if (found == store.values.end()) return;
    store.values.erase(found);
    store.MarkDirty(key);
}

void PreferenceStore::DeleteAll() {
    Impl& store = *impl_;
    store.values.clear();
    store.dirty.clear();
    store.wipeAll = true;
}

void PreferenceStore::Save() {
    Impl& store = *impl_;
    if (!store.HasChanges()) return;
    if (store.connection == nullptr) {
        // Nothing backs the store: a store in memory by design already holds
        // everything there is; one whose file cannot be written keeps the
        // changes as unsaved (Open said so once).
        if (!store.wantsFile) store.ForgetChanges();
        return;
    }
    Connection& connection = *store.connection;
    // A checkpoint that failed after an earlier commit is tried again first.
    if (store.checkpointFailing && connection.walFrames > kLongJournalFrames) store.FoldJournal(true);
    if (connection.walFrames > kMaxJournalFrames) {
        store.SaveFailed("the journal holds " + std::to_string(connection.walFrames) +
                         " pages that cannot be folded back into the database");
        return;
    }
    std::string error;
    int rc = connection.Commit(store.values, store.dirty, store.wipeAll, error);
    const int primary = rc & 0xff;
    if ((primary == SQLITE_FULL || primary == SQLITE_IOERR) && connection.walFrames > 0) {
        // Out of room: folding the journal back may free what the commit needs.
        store.FoldJournal(false, true);
        if (connection.walFrames == 0) rc = connection.Commit(store.values, store.dirty, store.wipeAll, error);
    }
    if (rc != SQLITE_OK) {
        store.SaveFailed(error);
        return;
    }
    store.saveFailing = false;
    ++store.commits;
    store.ForgetChanges();
    // A session without scene loads still keeps its journal bounded.
    store.KeepJournalShort();
}

bool PreferenceStore::HasUnsavedChanges() const { return impl_->HasUnsaved(); }

void PreferenceStore::Checkpoint() { impl_->FoldJournal(false); }

std::uint64_t PreferenceStore::Commits() const { return impl_->commits; }

PreferenceStore::JournalFigures PreferenceStore::Journal() const {
    JournalFigures figures = impl_->figures;
    if (const Connection* connection = impl_->connection.get(); connection != nullptr && connection->flusher) {
        figures.backgroundSyncs = connection->flusher->Syncs();
    }
    return figures;
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(impl_->values.size());
    // The map is ordered by key bytes already.
    for (const auto& [key, value] : impl_->values) entries.push_back(Entry{key, value});
    return entries;
}

bool PreferenceStore::IsPersistent() const { return impl_->connection != nullptr; }

fs::path PreferenceStore::DatabasePath() const { return impl_->file; }

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}

// Closes without saving: at static destruction the log may already be gone,
// and Close() is the documented way to end a session with its changes.
PreferenceStore::~PreferenceStore() = default;

}  // namespace platform
