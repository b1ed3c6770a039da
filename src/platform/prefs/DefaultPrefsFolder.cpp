/*
 * Builds the path from the environment, else the temporary directory, without creating any folder.
 */
#include "platform/prefs/DefaultPrefsFolder.h"

#include <cstdlib>

namespace platform {

std::filesystem::path DefaultPrefsFolder() {
    std::filesystem::path base;
    // An empty variable counts as unset; used as the base, it would make the path relative.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / std::string(PrefsOrganization) / std::string(PrefsApplication);
}

}  // namespace platform
