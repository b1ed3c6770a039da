#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Components put their bracketed prefix in the text
// themselves ("[LevelManager] You have no level prefabs"). Warnings and errors
// go to standard error and are announced as the platform call "Log"; info
// lines go to standard error only when verbose output is on.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Whether lines are echoed to standard error (on by default; tests turn it off).
    static void SetEcho(bool warnings, bool info);

    using Listener = std::function<void(LogLevel, std::string_view)>;
    // Adds a listener for every line; returns a token for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int token);

    static std::string_view LevelName(LogLevel level);
};

}  // namespace platform
