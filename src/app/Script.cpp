#include "app/Script.h"

#include <cmath>
#include <sstream>
#include <utility>
#include <string_view>

#include "app/RunnerOptions.h"
#include "foundation/events/Records.h"

namespace sr::app {
namespace {

using TokenList = std::vector<std::string>;

TokenList Tokens(const std::string& line) {
    TokenList tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// Each reader fills `c` from a line's tokens, whose count the table has
// checked already, and returns the reason when a value is refused.
std::string ReadWait(const TokenList& t, ScriptCommand& c) {
    const auto s = ParseNumber(t[1]);
    if (!s || *s < 0) return "'" + t[1] + "' is not a non-negative number of seconds";
    if (*s > MaxSimulatedSeconds) return "'" + t[1] + "' is more than the limit of 86400 seconds (a day)";
    c.number = *s;
    return {};
}

std::string ReadFrames(const TokenList& t, ScriptCommand& c) {
    const auto n = ParseInteger(t[1]);
    const auto written = ParseNumber(t[1]);
    // A count written as 1e12 is still a count, and told the limit it passes.
    const bool whole = written && *written >= 0 && *written == std::floor(*written);
    if (whole && *written > static_cast<double>(MaxScriptFrames)) {
        return "'" + t[1] + "' is more than the limit of 100000000 frames";
    }
    if (!n || *n < 0) return "'" + t[1] + "' is not a frame count";
    c.number = static_cast<double>(*n);
    return {};
}

std::string ReadUntil(const TokenList& t, ScriptCommand& c) {
    if (!IsRecordTypeName(t[1])) return "'" + t[1] + "' is not a record type";
    c.name = t[1];
    c.number = 600;
    if (t.size() == 3) {
        const auto s = ParseNumber(t[2]);
        if (!s || *s <= 0) return "'" + t[2] + "' is not a positive number of seconds";
        if (*s > MaxSimulatedSeconds) return "'" + t[2] + "' is more than the limit of 86400 seconds (a day)";
        c.number = *s;
    }
    return {};
}

std::string ReadName(const TokenList& t, ScriptCommand& c) {
    c.name = t[1];
    return {};
}

std::string ReadStick(const TokenList& t, ScriptCommand& c) {
    const auto h = ParseNumber(t[1]);
    const auto v = ParseNumber(t[2]);
    if (!h || !v) return "the deflection must be two numbers";
    if (*h < -1 || *h > 1 || *v < -1 || *v > 1) return "each deflection must lie in [-1, 1]";
    c.vector = {static_cast<float>(*h), static_cast<float>(*v)};
    return {};
}

std::string ReadKey(const TokenList& t, ScriptCommand& c) {
    if (!ScriptKey(t[1])) return "a key is one of back, a, d, w, s, c, t";
    c.name = t[1];
    return {};
}

std::string ReadToggle(const TokenList& t, ScriptCommand& c) {
    if (t[2] != "on" && t[2] != "off") return "a toggle is set 'on' or 'off'";
    c.name = t[1];
    c.flag = t[2] == "on";
    return {};
}

std::string ReadSlider(const TokenList& t, ScriptCommand& c) {
    const auto v = ParseNumber(t[2]);
    if (!v) return "'" + t[2] + "' is not a number";
    c.name = t[1];
    c.number = *v;
    return {};
}

std::string ReadFocus(const TokenList& t, ScriptCommand& c) {
    if (t[1] != "lost" && t[1] != "gained") return "focus is 'lost' or 'gained'";
    c.flag = t[1] == "gained";
    return {};
}

std::string ReadScreen(const TokenList& t, ScriptCommand& c) {
    const auto size = ParseSize(t[1]);
    if (!size) return "'" + t[1] + "' is not WIDTHxHEIGHT";
    c.vector = glm::vec2(*size);
    return {};
}

std::string ReadBot(const TokenList& t, ScriptCommand& c) {
    if (t[1] != "on" && t[1] != "off") return "bot is 'on' or 'off'";
    c.flag = t[1] == "on";
    return {};
}

std::string ReadNothing(const TokenList&, ScriptCommand&) {
    return {};
}

struct CommandForm {
    std::string_view verb;
    std::string_view usage;  // quoted when the count of arguments is wrong
    std::size_t minArguments;
    std::size_t maxArguments;
    ScriptCommand::Kind kind;
    std::string (*read)(const TokenList& t, ScriptCommand& c);
};

using Kind = ScriptCommand::Kind;
constexpr CommandForm kCommands[] = {
    {"wait", "wait SECONDS", 1, 1, Kind::Wait, ReadWait},
    {"frames", "frames COUNT", 1, 1, Kind::Frames, ReadFrames},
    {"until", "until EVENT [SECONDS]", 1, 2, Kind::Until, ReadUntil},
    {"tap", "tap NAME", 1, 1, Kind::Tap, ReadName},
    {"stick", "stick H V", 2, 2, Kind::Stick, ReadStick},
    {"key", "key back|a|d|w|s|c|t", 1, 1, Kind::Key, ReadKey},
    {"toggle", "toggle NAME on|off", 2, 2, Kind::Toggle, ReadToggle},
    {"slider", "slider NAME VALUE", 2, 2, Kind::Slider, ReadSlider},
    {"focus", "focus lost|gained", 1, 1, Kind::Focus, ReadFocus},
    {"pause", "pause", 0, 0, Kind::Pause, ReadNothing},
    {"resume", "resume", 0, 0, Kind::Resume, ReadNothing},
    {"screen", "screen WxH", 1, 1, Kind::Screen, ReadScreen},
    {"bot", "bot on|off", 1, 1, Kind::Bot, ReadBot},
    {"start", "start", 0, 0, Kind::Start, ReadNothing},
    {"quit", "quit", 0, 0, Kind::Quit, ReadNothing},
    {"expect", "expect NAME", 1, 1, Kind::Expect, ReadName},
};

// Parses one line's tokens into `c`; returns the reason on failure.
std::string ParseLine(const TokenList& t, ScriptCommand& c) {
    for (const CommandForm& form : kCommands) {
        if (t[0] != form.verb) continue;
        const std::size_t arguments = t.size() - 1;
        if (arguments < form.minArguments || arguments > form.maxArguments) {
            return "expected '" + std::string(form.usage) + "'";
        }
        c.kind = form.kind;
        return form.read(t, c);
    }
    return "unknown command '" + t[0] + "'";
}

}  // namespace

std::optional<platform::Key> ScriptKey(std::string_view name) {
    static constexpr std::pair<std::string_view, platform::Key> Keys[] = {
        {"back", platform::Key::Back}, {"a", platform::Key::A}, {"d", platform::Key::D}, {"w", platform::Key::W},
        {"s", platform::Key::S},       {"c", platform::Key::C}, {"t", platform::Key::T},
    };
    for (const auto& [word, key] : Keys) {
        if (word == name) return key;
    }
    return std::nullopt;
}

ScriptResult ParseScript(const std::string& text) {
    ScriptResult result;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = raw.substr(0, raw.find('#'));
        if (line.size() > 4096) {
            result.error = "line " + std::to_string(number) + ": the line is too long";
            result.commands.clear();
            return result;
        }
        const auto tokens = Tokens(line);
        if (tokens.empty()) continue;
        ScriptCommand command{};
        command.line = number;
        command.text = raw;
        const std::string why = ParseLine(tokens, command);
        if (!why.empty()) {
            result.error = "line " + std::to_string(number) + ": " + why;
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace sr::app
