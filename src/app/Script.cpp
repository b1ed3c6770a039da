#include "app/Script.h"

#include <sstream>

#include "app/RunnerOptions.h"
#include "foundation/events/Records.h"

namespace sr::app {
namespace {

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// Parses one line's tokens into `command`; returns the reason on failure.
std::string ParseLine(const std::vector<std::string>& t, ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const std::string& verb = t[0];
    auto arity = [&](std::size_t min, std::size_t max, const char* usage) -> std::string {
        if (t.size() - 1 < min || t.size() - 1 > max) return std::string("expected '") + usage + "'";
        return {};
    };
    std::string error;
    if (verb == "wait") {
        if (!(error = arity(1, 1, "wait SECONDS")).empty()) return error;
        const auto s = ParseNumber(t[1]);
        if (!s || *s < 0) return "'" + t[1] + "' is not a non-negative number of seconds";
        c.kind = Kind::Wait;
        c.number = *s;
    } else if (verb == "frames") {
        if (!(error = arity(1, 1, "frames COUNT")).empty()) return error;
        const auto n = ParseInteger(t[1]);
        if (!n || *n < 0 || *n > 100000000) return "'" + t[1] + "' is not a frame count";
        c.kind = Kind::Frames;
        c.number = static_cast<double>(*n);
    } else if (verb == "until") {
        if (!(error = arity(1, 2, "until EVENT [SECONDS]")).empty()) return error;
        if (!IsRecordTypeName(t[1])) return "'" + t[1] + "' is not a record type";
        c.kind = Kind::Until;
        c.name = t[1];
        c.number = 600;
        if (t.size() == 3) {
            const auto s = ParseNumber(t[2]);
            if (!s || *s <= 0) return "'" + t[2] + "' is not a positive number of seconds";
            c.number = *s;
        }
    } else if (verb == "tap") {
        if (!(error = arity(1, 1, "tap NAME")).empty()) return error;
        c.kind = Kind::Tap;
        c.name = t[1];
    } else if (verb == "stick") {
        if (!(error = arity(2, 2, "stick H V")).empty()) return error;
        const auto h = ParseNumber(t[1]);
        const auto v = ParseNumber(t[2]);
        if (!h || !v) return "the deflection must be two numbers";
        if (*h < -1 || *h > 1 || *v < -1 || *v > 1) return "each deflection must lie in [-1, 1]";
        c.kind = Kind::Stick;
        c.vector = {static_cast<float>(*h), static_cast<float>(*v)};
    } else if (verb == "key") {
        if (!(error = arity(1, 1, "key back")).empty()) return error;
        if (t[1] != "back") return "the only key is 'back'";
        c.kind = Kind::Key;
        c.name = t[1];
    } else if (verb == "toggle") {
        if (!(error = arity(2, 2, "toggle NAME on|off")).empty()) return error;
        if (t[2] != "on" && t[2] != "off") return "a toggle is set 'on' or 'off'";
        c.kind = Kind::Toggle;
        c.name = t[1];
        c.flag = t[2] == "on";
    } else if (verb == "slider") {
        if (!(error = arity(2, 2, "slider NAME VALUE")).empty()) return error;
        const auto v = ParseNumber(t[2]);
        if (!v) return "'" + t[2] + "' is not a number";
        c.kind = Kind::Slider;
        c.name = t[1];
        c.number = *v;
    } else if (verb == "focus") {
        if (!(error = arity(1, 1, "focus lost|gained")).empty()) return error;
        if (t[1] != "lost" && t[1] != "gained") return "focus is 'lost' or 'gained'";
        c.kind = Kind::Focus;
        c.flag = t[1] == "gained";
    } else if (verb == "pause" || verb == "resume" || verb == "start" || verb == "quit") {
        if (!(error = arity(0, 0, verb.c_str())).empty()) return error;
        c.kind = verb == "pause" ? Kind::Pause : verb == "resume" ? Kind::Resume : verb == "start" ? Kind::Start : Kind::Quit;
    } else if (verb == "screen") {
        if (!(error = arity(1, 1, "screen WxH")).empty()) return error;
        const auto x = t[1].find('x');
        const auto w = x == std::string::npos ? std::nullopt : ParseInteger(t[1].substr(0, x));
        const auto h = x == std::string::npos ? std::nullopt : ParseInteger(t[1].substr(x + 1));
        if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return "'" + t[1] + "' is not WIDTHxHEIGHT";
        c.kind = Kind::Screen;
        c.vector = {static_cast<float>(*w), static_cast<float>(*h)};
    } else if (verb == "bot") {
        if (!(error = arity(1, 1, "bot on|off")).empty()) return error;
        if (t[1] != "on" && t[1] != "off") return "bot is 'on' or 'off'";
        c.kind = Kind::Bot;
        c.flag = t[1] == "on";
    } else {
        return "unknown command '" + verb + "'";
    }
    return {};
}

}  // namespace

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
