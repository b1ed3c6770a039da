#include "app/RunnerOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/time/WallClock.h"

namespace sr::app {

std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
    return value;
}

namespace {
std::optional<glm::ivec2> ParseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = ParseInteger(text.substr(0, x));
    const auto h = ParseInteger(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return std::nullopt;
    return glm::ivec2(static_cast<int>(*w), static_cast<int>(*h));
}

std::optional<glm::vec4> ParseRect(const std::string& text) {
    glm::vec4 rect;
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const auto comma = text.find(',', start);
        const bool last = i == 3;
        if (last != (comma == std::string::npos)) return std::nullopt;
        const auto value = ParseNumber(text.substr(start, last ? std::string::npos : comma - start));
        if (!value) return std::nullopt;
        rect[i] = static_cast<float>(*value);
        start = comma + 1;
    }
    if (rect.z < 0 || rect.w < 0) return std::nullopt;
    return rect;
}
}  // namespace

std::string RunnerUsage() {
    return "usage: storerun [--headless] [--script FILE|-] [--seconds S] [--trace FILE|-] [--prefs DIR]\n"
           "                [--print-prefs] [--pref KEY=TYPE:VALUE]... [--resources DIR] [--seed N]\n"
           "                [--now YYYY-MM-DDTHH:MM:SS] [--language NAME] [--screen WxH]\n"
           "                [--safe-area X,Y,W,H] [--fixed-dt S] [--frame-dt S]\n"
           "                [--platform android|ios|desktop] [--bot] [--levels N]\n"
           "                [--bot-style expert|plain]\n";
}

OptionsResult ParseRunnerOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    RunnerOptions& o = result.options;
    auto fail = [&](const std::string& why) {
        result.error = why;
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--print-prefs") {
            o.printPrefs = true;
        } else if (arg == "--bot") {
            o.bot = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--script" || arg == "--trace" || arg == "--prefs" || arg == "--resources" ||
                   arg == "--language" || arg == "--now" || arg == "--platform" || arg == "--bot-style") {
            if (!value(v) || v.empty()) return fail("option " + arg + " needs a value");
            if (arg == "--script") o.scriptPath = v;
            if (arg == "--trace") o.tracePath = v;
            if (arg == "--prefs") o.prefsDir = v;
            if (arg == "--resources") o.resourcesDir = v;
            if (arg == "--language") o.language = v;
            if (arg == "--now") {
                if (!platform::WallClock::ParseLocal(v)) {
                    return fail("option --now: '" + v + "' is not a date-time YYYY-MM-DDTHH:MM:SS");
                }
                o.now = v;
            }
            if (arg == "--bot-style") {
                if (v != "expert" && v != "plain") return fail("option --bot-style: '" + v + "' is not expert or plain");
                o.botStyle = v;
            }
            if (arg == "--platform") {
                if (v != "android" && v != "ios" && v != "desktop") {
                    return fail("option --platform: '" + v + "' is not android, ios or desktop");
                }
                o.platform = v;
            }
        } else if (arg == "--seconds" || arg == "--fixed-dt" || arg == "--frame-dt") {
            if (!value(v)) return fail("option " + arg + " needs a value");
            const auto number = ParseNumber(v);
            if (!number) return fail("option " + arg + ": '" + v + "' is not a number");
            if (arg == "--seconds") {
                if (*number < 0) return fail("option --seconds: must not be negative");
                o.seconds = *number;
            } else if (*number <= 0 || *number > 1) {
                return fail("option " + arg + ": must be above 0 and at most 1 second");
            } else if (arg == "--fixed-dt") {
                o.fixedDt = static_cast<float>(*number);
            } else {
                o.frameDt = *number;
            }
        } else if (arg == "--seed" || arg == "--levels") {
            if (!value(v)) return fail("option " + arg + " needs a value");
            const auto number = ParseInteger(v);
            if (!number || *number < 0 || *number > 4294967295LL) {
                return fail("option " + arg + ": '" + v + "' is not a non-negative integer");
            }
            if (arg == "--seed") o.seed = static_cast<unsigned>(*number);
            if (arg == "--levels") {
                if (*number < 1 || *number > 1000000) return fail("option --levels: must be between 1 and 1000000");
                o.levels = static_cast<int>(*number);
            }
        } else if (arg == "--screen") {
            if (!value(v)) return fail("option --screen needs a value");
            const auto size = ParseSize(v);
            if (!size) return fail("option --screen: '" + v + "' is not WIDTHxHEIGHT in pixels");
            o.screen = *size;
        } else if (arg == "--safe-area") {
            if (!value(v)) return fail("option --safe-area needs a value");
            const auto rect = ParseRect(v);
            if (!rect) return fail("option --safe-area: '" + v + "' is not X,Y,W,H in pixels");
            o.safeArea = *rect;
        } else if (arg == "--pref") {
            if (!value(v)) return fail("option --pref needs KEY=TYPE:VALUE");
            const auto eq = v.find('=');
            const auto colon = eq == std::string::npos ? std::string::npos : v.find(':', eq);
            if (eq == std::string::npos || eq == 0 || colon == std::string::npos) {
                return fail("option --pref: '" + v + "' is not KEY=TYPE:VALUE");
            }
            PrefAssignment pref{v.substr(0, eq), v.substr(eq + 1, colon - eq - 1), v.substr(colon + 1)};
            if (pref.type == "int") {
                const auto number = ParseInteger(pref.value);
                if (!number || *number < INT32_MIN || *number > INT32_MAX) {
                    return fail("option --pref " + pref.key + ": '" + pref.value + "' is not a 32-bit integer");
                }
            } else if (pref.type == "float") {
                if (!ParseNumber(pref.value)) {
                    return fail("option --pref " + pref.key + ": '" + pref.value + "' is not a number");
                }
            } else if (pref.type != "string") {
                return fail("option --pref " + pref.key + ": type '" + pref.type + "' is not int, float or string");
            }
            o.prefs.push_back(std::move(pref));
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    if (o.levels && !o.bot) return fail("option --levels needs --bot");
    if (o.botStyle != "expert" && !o.bot) return fail("option --bot-style needs --bot");
    if (o.safeArea) {
        const glm::vec4 r = *o.safeArea;
        if (r.x + r.z > o.screen.x + 0.5f || r.y + r.w > o.screen.y + 0.5f) {
            return fail("option --safe-area: the area does not fit the screen");
        }
    }
    return result;
}

}  // namespace sr::app
