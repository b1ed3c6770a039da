#pragma once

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
// committed. The file is held exclusively while open: one game owns it.
// A database that cannot be opened or fails its integrity check is
// moved aside (never deleted) with one warning, and an empty store starts.
// Main thread only.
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

    // Opens (creating when needed) the database in `folder`, replacing the
    // current store's contents with the file's. Unsaved changes of the store
    // being replaced are dropped. Returns false when even a fresh database
    // could not be created; the store then stays in memory only, with a warning.
    static bool Open(const std::filesystem::path& folder);
    // Saves, checkpoints and closes the file; the store goes back to memory only.
    static void Close();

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
    // failure it logs one warning and keeps the changes dirty for the next Save.
    void Save();
    // Folds the journal into the database file (application pause and quit).
    void Checkpoint();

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
