#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace sr::app {

// A value stored before the run (--pref KEY=TYPE:VALUE).
struct PrefAssignment {
    std::string key;
    std::string type;  // "int", "float" or "string"
    std::string value;
};

// Everything the command line can say; see README.md for the meaning of each.
struct RunnerOptions {
    bool headless = false;
    std::optional<std::string> scriptPath;  // "-" is standard input
    double seconds = 0.0;
    std::optional<std::string> tracePath;  // "-" is standard output
    std::optional<std::string> prefsDir;
    bool printPrefs = false;
    std::vector<PrefAssignment> prefs;
    std::optional<std::string> resourcesDir;
    std::optional<unsigned> seed;
    std::optional<std::string> now;
    std::optional<std::string> language;
    glm::ivec2 screen{1080, 1920};
    std::optional<glm::vec4> safeArea;
    float fixedDt = 0.02f;
    double frameDt = 1.0 / 60.0;
    std::string platform = "desktop";
    bool bot = false;
    // How the autoplayer plays: "expert" or "plain" (a casual person).
    std::string botStyle = "expert";
    // What the autoplayer buys before a level: "even", "none", "cheapest",
    // "energy", "capacity" or "speed".
    std::string botUpgrades = "even";
    std::optional<int> levels;
    std::optional<std::string> analyticsPath;
    bool help = false;
};

struct OptionsResult {
    RunnerOptions options;
    std::string error;  // empty when the command line is valid
};

// One row of the runner's option table: the parser, the usage line and the
// help all read it, so an option cannot be accepted without being listed.
struct RunnerOption {
    // Stores `value` (empty for a flag) into `options`. Returns what is wrong
    // with the value, worded to follow "option NAME", or an empty string.
    using Store = std::string (*)(const std::string& value, RunnerOptions& options);

    std::string_view name;     // as typed: "--screen"
    std::string_view value;    // how the usage writes the value ("WxH"); empty for a flag
    std::string_view meaning;  // its line in the help
    Store store;
    std::string_view missing = "a value";  // what the refusal asks for when the value is missing
    bool repeatable = false;               // each use adds to the earlier ones
    bool inSynopsis = true;                // listed in the usage printed with every refusal
};

// Every option the runner accepts, in the order the usage and the help list them.
std::span<const RunnerOption> RunnerOptionTable();

// Parses argv (without the program name). Refuses unknown options, missing
// or malformed values, with the option named in the error.
OptionsResult ParseRunnerOptions(const std::vector<std::string>& args);

// The synopsis of every option, printed after a refused command line.
std::string RunnerUsage();

// The synopsis followed by one line per option saying what it means.
std::string RunnerHelp();

// The longest stretch of simulated time one request may ask for (`--seconds`,
// a script's `wait` and `until`): a day, far past any level, and short
// enough that a typing slip cannot keep a run going for ever.
constexpr double MaxSimulatedSeconds = 86400.0;
// The shortest frame or physics step: below it a day takes a billion frames,
// and a step such as 1e-300 no longer moves the clock at all.
constexpr double MinStepSeconds = 0.0001;
// The most frames a script's `frames` may ask for.
constexpr long long MaxScriptFrames = 100000000;

// Number parsing shared with the script: the whole text must be the number.
std::optional<double> ParseNumber(const std::string& text);
std::optional<long long> ParseInteger(const std::string& text);

// "WIDTHxHEIGHT", each from 1 to 16384 pixels; shared with the script.
std::optional<glm::ivec2> ParseSize(const std::string& text);

}  // namespace sr::app
