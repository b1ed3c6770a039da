#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sr {

// The game's static wrapper over the engine's preference store
// (platform::PreferenceStore::Current()). Every operation passes straight to
// the store. Setters raise nothing and do not flush; Save flushes; Delete and
// DeleteAll are the only operations that raise PrefsChanged, after which the
// savable sets reload. Main thread only.
class Prefs {
public:
    Prefs() = delete;

    // Commits every change since the last Save to persistent storage.
    static void Save();

    // The float under `key`, or `defaultValue` when it is missing or not a float.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);

    // The integer under `key`, or `defaultValue` when it is missing or not an integer.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);

    // The string under `key`, or `defaultValue` when it is missing or not a string.
    static std::string GetString(std::string_view key, const std::string& defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    // Whether the integer under `key` (default: 1 for true, 0 for false) is
    // exactly 1; any other stored integer reads as false.
    static bool GetBool(std::string_view key, bool defaultValue);
    // Stores 1 for true, 0 for false.
    static void SetBool(std::string_view key, bool value);

    // Deletes `key` (present or not), then raises PrefsChanged.
    static void Delete(std::string_view key);
    // Deletes every key, then raises PrefsChanged.
    static void DeleteAll();
};

}  // namespace sr
