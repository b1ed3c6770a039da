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
// lines ignored. Any malformed line refuses the whole script.
ScriptResult ParseScript(const std::string& text);

// The key a `key` command names: "back", or a backpack test key "a", "d",
// "w", "s", "c", "t"; none for any other word.
std::optional<platform::Key> ScriptKey(std::string_view name);

}  // namespace sr::app
