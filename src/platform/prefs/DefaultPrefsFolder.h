#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The organisation and application names the per-user data folder is made
// of. Fixed once shipped: changing them would lose every player's saves.
inline constexpr std::string_view PrefsOrganization = "StoreRun";
inline constexpr std::string_view PrefsApplication = "StoreRun";

// The per-user data folder: $XDG_DATA_HOME/StoreRun/StoreRun, else
// ~/.local/share/StoreRun/StoreRun, which is where SDL_GetPrefPath puts the
// window's saves on Linux, so headless runs and the window share one store.
std::filesystem::path DefaultPrefsFolder();

}  // namespace platform
