#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The engine's persistent key-value preference store: int, float and string
// values by key. Reads come from memory; setters only mark keys dirty; Save()
// commits every dirty key (and deletion) in one SQLite transaction. One
// database file in the prefs folder, WAL journal, synchronous=NORMAL: a killed
// process never leaves a torn store and loses nothing that a returned Save()
// committed. The file is held exclusively while open: one game owns it, and
// a second one waits a moment for it, then is told it is in use.
// Only a database that is really damaged (not a database, corrupt, failing
// its integrity check) is moved aside (never deleted) with one warning, and
// an empty store starts. One that can be read but not written (permissions,
// another owner, a full disk, something in the journal's place) is read from
// a private copy and played with one warning that nothing will be saved.
// Main thread only; a thread of the store's own writes the journal to the
// disk while the file is open (close the store before forking).
class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // The process-wide store. Until Open() it is an in-memory store that
    // persists nothing (tests, tools).
    static PreferenceStore& Current();

    // What the last Open() or OpenForReading() gave.
    enum class OpenStatus {
        Memory,      // no Open since start-up or Close: nothing is persisted
        Writable,    // the file backs the store
        ReadOnly,    // the file's values were read, but nothing can be saved to it
        InUse,       // another running game holds the file; the store is empty
        Unreadable,  // a file is there but could not be read; the store is empty
        Unsaved,     // no file could be created; the store keeps to memory
    };

    // How long Open() waits for another game to let go of the file.
    static constexpr std::chrono::milliseconds DefaultWaitWhileInUse{2000};

    // Opens (creating when needed) the database in `folder`, replacing the
    // current store's contents with the file's. Unsaved changes of the store
    // being replaced are dropped. Returns true when the file backs the store
    // (Status() Writable); otherwise one warning says why and what the store
    // holds instead (see OpenStatus).
    static bool Open(const std::filesystem::path& folder,
                     std::chrono::milliseconds waitWhileInUse = DefaultWaitWhileInUse);
    // Reads the database in `folder` without changing anything on disk: no
    // folder or file is created, nothing is moved aside, nothing is written
    // (not even on Close). Returns false, with a warning unless there is
    // simply no file, when nothing could be read; the store is then empty.
    static bool OpenForReading(const std::filesystem::path& folder);
    static OpenStatus Status();

    // Saves, checkpoints and closes the file; the store goes back to memory
    // only. Returns false when changes made since Open never reached the
    // file (a failed last save, a read-only or unavailable store).
    static bool Close();

    // The database file's name inside the prefs folder.
    static constexpr std::string_view FileName = "prefs.sqlite";

    // A getter returns the default when the key is missing or holds another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    std::optional<Value> Get(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits the changes since the last Save in one transaction. On a write
    // failure the changes stay dirty for the next Save; a run of failures
    // logs one warning, at its first. A store that cannot be written keeps
    // its changes in memory only.
    void Save();
    // Whether changes wait that did not reach the file (a failed or refused
    // Save). Always false for a store that has no file to reach.
    bool HasUnsavedChanges() const;
    // Folds the journal into the database file and truncates it (application
    // pause, scene loads, quit). Save() folds a journal that grew long by
    // itself, after the journal's pages were written to the disk on a thread
    // of its own, so a commit never waits for the disk.
    void Checkpoint();

    // How Save() kept the journal short since Open (benchmarks and tests).
    struct JournalFigures {
        int folds = 0;                   // journals folded back by Save
        int foldsAheadOfFlush = 0;       // of them, folded before the flusher had caught up
        int mostUnflushedAtFold = 0;     // the most pages a fold found not yet written
        int longestJournal = 0;          // the most pages the journal held after a commit
        std::uint64_t backgroundSyncs = 0;  // journal syncs on the flusher's thread
    };
    JournalFigures Journal() const;

    // Transactions Save() committed to a file since the process began: a
    // change means the database's files changed (for a host that copies them
    // elsewhere after each save, as a browser does into its IndexedDB).
    std::uint64_t Commits() const;

    // Every entry, sorted by key.
    std::vector<Entry> Entries() const;
    // Whether a database file backs the store.
    bool IsPersistent() const;
    std::filesystem::path DatabasePath() const;

    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
