#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Input.h"

namespace sr::app {

// One command of a runner script, with the line it came from.
struct ScriptCommand {
    enum class Kind {
        Wait, Frames, Until, Tap, Stick, Key, Toggle, Slider, Focus, Pause, Resume, Screen, Bot, Start, Quit, Expect
    };
    Kind kind;
    int line = 0;
    std::string text;   // the line as written, for messages
    std::string name;   // Until: record type; Tap/Toggle/Slider/Expect: element; Key: key
    double number = 0;  // Wait, Until: seconds; Frames: count; Slider: value
    bool flag = false;  // Toggle: on; Focus: gained; Bot: on
    glm::vec2 vector{0, 0};  // Stick: deflection; Screen: size
};

struct ScriptResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: reason" when the script is refused
};

// Parses a whole script: one command a line, '#' starts a comment, blank
// lines ignored, a leading byte-order mark skipped. Any malformed line
// refuses the whole script; a NUL or other control byte (a tab is none) is
// named with its line and column. The error shows raw bytes escaped (see
// EscapeBytes).
ScriptResult ParseScript(const std::string& text);

// Reads the script at `path` ("-": the standard input) into `text`; the
// reason when it cannot (a folder, a missing or unreadable file, a file
// past 64 MiB), empty on success.
std::string ReadScriptFile(const std::string& path, std::string& text);

// `text` as it can be shown in a message: printable ASCII and well-formed
// UTF-8 as they are, a backslash doubled, every other byte as \xNN
// (a NUL as \x00, a stray 0xff as \xff).
std::string EscapeBytes(std::string_view text);

// The key a `key` command names: "back", or a backpack test key "a", "d",
// "w", "s", "c", "t"; none for any other word.
std::optional<platform::Key> ScriptKey(std::string_view name);

}  // namespace sr::app
