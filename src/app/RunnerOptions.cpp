/*
 * Turns command-line arguments into a RunnerOptions value and builds the usage and help text from
 * the same table. ParseRunnerOptions looks an argument up in kOptions, takes the following
 * argument when the row has a value form, and calls the row's store function, which checks the
 * text and writes the field. A store function returns an empty string on success; otherwise it
 * returns the tail of a message that the parser completes with the option's name. Parsing ends at
 * the first refusal, and the checks that span several options run once all arguments are stored.
 */
#include "app/RunnerOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "platform/time/WallClock.h"

namespace sr::app {

std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod leaves errno alone on success, so a leftover ERANGE would refuse a good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5s" leaves end short of the text's
    // end. It also accepts "inf" and "nan", which isfinite turns away.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    // With base 10, "010" is ten, and "0x10" stops at the x and is refused.
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
    return value;
}

std::optional<glm::ivec2> ParseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = ParseInteger(text.substr(0, x));
    const auto h = ParseInteger(text.substr(x + 1));
    // A second x, as in "10x20x30", leaves "20x30" for the height, which ParseInteger refuses. The
    // upper bound also keeps the casts to int lossless.
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return std::nullopt;
    return glm::ivec2(static_cast<int>(*w), static_cast<int>(*h));
}

namespace {

std::optional<glm::vec4> ParseRect(const std::string& text) {
    glm::vec4 rect;
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const auto comma = text.find(',', start);
        const bool last = i == 3;
        // A comma must follow the first three numbers and not the fourth: "1,2,3" fails at i = 2,
        // "1,2,3,4,5" at i = 3.
        if (last != (comma == std::string::npos)) return std::nullopt;
        const auto value = ParseNumber(text.substr(start, last ? std::string::npos : comma - start));
        if (!value) return std::nullopt;
        rect[i] = static_cast<float>(*value);
        // On the last pass comma is npos and this wraps to 0, but the loop ends before start is
        // read again.
        start = comma + 1;
    }
    // Only width and height must not be negative; x and y may be.
    if (rect.z < 0 || rect.w < 0) return std::nullopt;
    return rect;
}

// The refusals below are worded to follow "option NAME".
const std::string kEmpty = " needs a value";

std::string IsNot(const std::string& value, std::string_view what) {
    return ": '" + value + "' is not " + std::string(what);
}

// Taking the member as a template argument gives each flag a plain function of its own, which fits
// the RunnerOption::Store pointer without any captured state.
template <bool RunnerOptions::*Flag>
std::string SetFlag(const std::string&, RunnerOptions& o) {
    o.*Flag = true;
    return {};
}

// Paths and names: anything but an empty text.
template <std::optional<std::string> RunnerOptions::*Field>
std::string StoreText(const std::string& v, RunnerOptions& o) {
    if (v.empty()) return kEmpty;
    o.*Field = v;
    return {};
}

// Matches exactly, including case, and writes the field only on a match. The wording lists the
// choices a second time for the message, so change both together.
std::string StoreChoice(const std::string& v, std::initializer_list<std::string_view> choices,
                        std::string_view wording, std::string& field) {
    if (v.empty()) return kEmpty;
    for (const std::string_view choice : choices) {
        if (v == choice) {
            field = v;
            return {};
        }
    }
    return IsNot(v, wording);
}

std::string StorePlatform(const std::string& v, RunnerOptions& o) {
    return StoreChoice(v, {"android", "ios", "desktop"}, "android, ios or desktop", o.platform);
}

std::string StoreBotStyle(const std::string& v, RunnerOptions& o) {
    return StoreChoice(v, {"expert", "plain"}, "expert or plain", o.botStyle);
}

std::string StoreBotUpgrades(const std::string& v, RunnerOptions& o) {
    return StoreChoice(v, {"even", "none", "cheapest", "energy", "capacity", "speed"},
                       "even, none, cheapest, energy, capacity or speed", o.botUpgrades);
}

std::string StoreNow(const std::string& v, RunnerOptions& o) {
    if (v.empty()) return kEmpty;
    // ParseLocal serves only as a check here; the option keeps the text itself.
    if (!platform::WallClock::ParseLocal(v)) {
        return IsNot(v, "a date-time YYYY-MM-DDTHH:MM:SS of a real day in the years " +
                            std::to_string(platform::WallClock::FirstYear) + " to " +
                            std::to_string(platform::WallClock::LastYear));
    }
    o.now = v;
    return {};
}

std::string StoreSeconds(const std::string& v, RunnerOptions& o) {
    const auto seconds = ParseNumber(v);
    if (!seconds) return IsNot(v, "a number");
    if (*seconds < 0) return ": must not be negative";
    // The message spells the limit out, so it must change along with MaxSimulatedSeconds.
    if (*seconds > MaxSimulatedSeconds) return ": " + v + " is more than the limit of 86400 seconds (a day)";
    o.seconds = *seconds;
    return {};
}

// A time step: a number of seconds above 0 and at most 1.
std::string ReadStep(const std::string& v, double& step) {
    const auto seconds = ParseNumber(v);
    if (!seconds) return IsNot(v, "a number");
    if (*seconds <= 0 || *seconds > 1) return ": must be above 0 and at most 1 second";
    // Reached only by steps already above 0, such as 0.00005. The number in the message has to
    // follow MinStepSeconds.
    if (*seconds < MinStepSeconds) return ": " + v + " is below the limit of 0.0001 seconds";
    step = *seconds;
    return {};
}

std::string StoreFixedDt(const std::string& v, RunnerOptions& o) {
    double step = 0;
    std::string why = ReadStep(v, step);
    // ReadStep fills a double while this field is a float, hence the local; a refused step leaves
    // the default in place.
    if (why.empty()) o.fixedDt = static_cast<float>(step);
    return why;
}

std::string StoreFrameDt(const std::string& v, RunnerOptions& o) {
    return ReadStep(v, o.frameDt);
}

// A count that fits an unsigned 32-bit number.
std::string ReadCount(const std::string& v, unsigned& count) {
    const auto number = ParseInteger(v);
    // Reading into 64 bits first lets "-1" and "4294967296" be seen as out of range instead of
    // wrapping round in the cast.
    if (!number || *number < 0 || *number > 4294967295LL) return IsNot(v, "a non-negative integer");
    count = static_cast<unsigned>(*number);
    return {};
}

std::string StoreSeed(const std::string& v, RunnerOptions& o) {
    unsigned seed = 0;
    std::string why = ReadCount(v, seed);
    // Seed 0 is a valid choice, distinct from the empty optional that means no seed was given.
    if (why.empty()) o.seed = seed;
    return why;
}

std::string StoreLevels(const std::string& v, RunnerOptions& o) {
    unsigned levels = 0;
    if (std::string why = ReadCount(v, levels); !why.empty()) return why;
    if (levels < 1 || levels > 1000000) return ": must be between 1 and 1000000";
    o.levels = static_cast<int>(levels);
    return {};
}

std::string StoreScreen(const std::string& v, RunnerOptions& o) {
    const auto size = ParseSize(v);
    if (!size) return IsNot(v, "WIDTHxHEIGHT in pixels");
    o.screen = *size;
    return {};
}

std::string StoreSafeArea(const std::string& v, RunnerOptions& o) {
    // Whether the area fits the screen is left to CombinationError, since --screen may still
    // follow.
    const auto rect = ParseRect(v);
    if (!rect) return IsNot(v, "X,Y,W,H in pixels");
    o.safeArea = *rect;
    return {};
}

// KEY=TYPE:VALUE with a key; the value may hold '=' and ':' itself.
std::optional<PrefAssignment> SplitPref(const std::string& v) {
    const auto eq = v.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    // The search starts at the '=', so the key may hold a colon: "a:b=string:x=1:2" gives key
    // "a:b", type "string" and value "x=1:2".
    const auto colon = v.find(':', eq);
    if (colon == std::string::npos) return std::nullopt;
    return PrefAssignment{v.substr(0, eq), v.substr(eq + 1, colon - eq - 1), v.substr(colon + 1)};
}

// What is wrong with the value for its type, worded to follow "option --pref".
std::string CheckPrefValue(const PrefAssignment& pref) {
    // The leading space and key make the full message read like "option --pref score: 'abc' is not
    // a 32-bit integer".
    const std::string prefix = " " + pref.key;
    if (pref.type == "int") {
        const auto number = ParseInteger(pref.value);
        if (!number || *number < INT32_MIN || *number > INT32_MAX) {
            return prefix + IsNot(pref.value, "a 32-bit integer");
        }
    } else if (pref.type == "float") {
        if (!ParseNumber(pref.value)) return prefix + IsNot(pref.value, "a number");
    } else if (pref.type != "string") {
        return prefix + ": type '" + pref.type + "' is not int, float or string";
    }
    // A string value has nothing to check, so an empty one, as in "name=string:", is accepted.
    return {};
}

std::string StorePref(const std::string& v, RunnerOptions& o) {
    auto pref = SplitPref(v);
    if (!pref) return IsNot(v, "KEY=TYPE:VALUE");
    if (std::string why = CheckPrefValue(*pref); !why.empty()) return why;
    // Assignments keep their command-line order, and a repeated key is added again rather than
    // merged.
    o.prefs.push_back(std::move(*pref));
    return {};
}

using O = RunnerOptions;
// An empty value form marks a flag, and the parser then takes no further argument. The repeatable
// field only adds "..." to the synopsis: adding up is the work of StorePref, while for the other
// options a later use overwrites the earlier one.
constexpr RunnerOption kOptions[] = {
    {"--headless", "", "no window, no audio device, simulated clock", SetFlag<&O::headless>},
    {"--script", "FILE|-", "run the commands in FILE (-: standard input)", StoreText<&O::scriptPath>},
    {"--seconds", "S", "after the script, keep running S seconds of unscaled time", StoreSeconds},
    {"--trace", "FILE|-", "one JSON line per dispatched record and per platform call (-: standard output)",
     StoreText<&O::tracePath>},
    {"--prefs", "DIR", "folder of the preference store", StoreText<&O::prefsDir>},
    {"--print-prefs", "", "print the store (after the run, or alone) as one JSON object", SetFlag<&O::printPrefs>},
    {.name = "--pref",
     .value = "KEY=TYPE:VALUE",
     .meaning = "before the run, store VALUE under KEY (int, float or string; repeatable)",
     .store = StorePref,
     .missing = "KEY=TYPE:VALUE",
     .repeatable = true},
    {"--resources", "DIR", "design data folder", StoreText<&O::resourcesDir>},
    {"--seed", "N", "seed of every random draw", StoreSeed},
    {"--now", "YYYY-MM-DDTHH:MM:SS", "local date-time the clock starts at", StoreNow},
    {"--language", "NAME", "the device's system language", StoreText<&O::language>},
    {"--screen", "WxH", "screen size in pixels", StoreScreen},
    {"--safe-area", "X,Y,W,H", "safe area in pixels", StoreSafeArea},
    {"--fixed-dt", "S", "physics step", StoreFixedDt},
    {"--frame-dt", "S", "headless frame length", StoreFrameDt},
    {"--platform", "android|ios|desktop", "the platform the game believes it runs on", StorePlatform},
    {"--bot", "", "the autoplayer plays", SetFlag<&O::bot>},
    {"--levels", "N", "with --bot: stop after N finished levels", StoreLevels},
    {"--bot-style", "expert|plain", "with --bot: play sharply, or like a casual person", StoreBotStyle},
    {"--bot-upgrades", "POLICY",
     "with --bot: what it buys before a level: even (the lowest upgrade), none, cheapest, energy, capacity, speed",
     StoreBotUpgrades},
    {"--analytics", "FILE", "append one JSON line per reported analytics event (name, parameters, time)",
     StoreText<&O::analyticsPath>},
    {.name = "--help", .value = "", .meaning = "print this help", .store = SetFlag<&O::help>, .inSynopsis = false},
    {.name = "-h", .value = "", .meaning = "the same as --help", .store = SetFlag<&O::help>, .inSynopsis = false},
};

// Names must match whole, so "--screen=100x200" is unknown. The pointer refers to the static table
// and stays valid for the whole run.
const RunnerOption* FindOption(std::string_view name) {
    for (const RunnerOption& option : kOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// How the option is written in the synopsis and the help: "--screen WxH".
std::string Form(const RunnerOption& option) {
    std::string form(option.name);
    if (!option.value.empty()) form.append(" ").append(option.value);
    return form;
}

// What no single option can judge: options that need another, a safe area
// that must fit whichever screen size was given, before or after it.
std::string CombinationError(const RunnerOptions& o) {
    if (o.levels && !o.bot) return "option --levels needs --bot";
    // These two fields are plain strings, so only a value other than the default shows that the
    // option was used. The literals must match the defaults in RunnerOptions.
    if (o.botStyle != "expert" && !o.bot) return "option --bot-style needs --bot";
    if (o.botUpgrades != "even" && !o.bot) return "option --bot-upgrades needs --bot";
    if (o.safeArea) {
        const glm::vec4 r = *o.safeArea;
        // z is the width and w the height. Half a pixel of excess is tolerated: on a 1080 wide
        // screen, 40 + 1040.4 passes and 40 + 1041 does not.
        if (r.x + r.z > o.screen.x + 0.5f || r.y + r.w > o.screen.y + 0.5f) {
            return "option --safe-area: the area does not fit the screen";
        }
    }
    return {};
}

}  // namespace

std::span<const RunnerOption> RunnerOptionTable() {
    return kOptions;
}

std::string RunnerUsage() {
    const std::string lead = "usage: storerun ";
    // Lines stay within 92 columns, so the synopsis reads unwrapped in a wide terminal.
    constexpr std::size_t kWidth = 92;
    std::string text;
    std::string line = lead;
    for (const RunnerOption& option : kOptions) {
        if (!option.inSynopsis) continue;
        std::string item = "[";
        item.append(Form(option)).append("]").append(option.repeatable ? "..." : "");
        // True only for the first listed option, which needs no separator because the lead already
        // ends in a space.
        const bool lineEmpty = line.size() == lead.size();
        // The 1 is the separating space: after 80 columns an item of 11 makes exactly 92 and
        // stays, one of 12 moves to the next line.
        if (!lineEmpty && line.size() + 1 + item.size() > kWidth) {
            text += line + "\n";
            line = std::string(lead.size(), ' ');
        } else if (!lineEmpty) {
            line += " ";
        }
        line += item;
    }
    return text + line + "\n";
}

std::string RunnerHelp() {
    std::size_t column = 0;
    // The widest form sets where the meanings start. With "--platform android|ios|desktop" at 30
    // characters, "--seed N" at 8 is followed by 24 spaces.
    for (const RunnerOption& option : kOptions) column = std::max(column, Form(option).size());
    std::string text = RunnerUsage() + "\noptions:\n";
    for (const RunnerOption& option : kOptions) {
        const std::string form = Form(option);
        text += "  " + form + std::string(column - form.size() + 2, ' ') + std::string(option.meaning) + "\n";
    }
    return text;
}

// After a refusal the options hold whatever was stored before it, so callers must look at error
// first.
OptionsResult ParseRunnerOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const RunnerOption* option = FindOption(args[i]);
        if (option == nullptr) {
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        const std::string name(option->name);
        std::string value;
        if (!option->value.empty()) {
            if (i + 1 >= args.size()) {
                result.error = "option " + name + " needs " + std::string(option->missing);
                return result;
            }
            // The next argument is taken as it stands, even with a leading dash, which lets
            // "--script -" name standard input.
            value = args[++i];
        }
        if (std::string why = option->store(value, result.options); !why.empty()) {
            // No separator is added, because the reason brings its own leading space or colon.
            result.error = "option " + name + why;
            return result;
        }
    }
    result.error = CombinationError(result.options);
    return result;
}

}  // namespace sr::app
