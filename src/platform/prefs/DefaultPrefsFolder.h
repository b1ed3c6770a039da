#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The organisation and application names the per-user data folder is made
// of. Fixed once shipped: changing them would lose every player's saves.
inline constexpr std::string_view PrefsOrganization = "StoreRunGames";
inline constexpr std::string_view PrefsApplication = "StoreRun";

// The per-user data folder: $XDG_DATA_HOME/StoreRunGames/StoreRun, else
// ~/.local/share/StoreRunGames/StoreRun (where the window's SDL build puts it too).
std::filesystem::path DefaultPrefsFolder();

}  // namespace platform
