#pragma once

#include <optional>
#include <string>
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
    std::optional<int> levels;
    bool help = false;
};

struct OptionsResult {
    RunnerOptions options;
    std::string error;  // empty when the command line is valid
};

// Parses argv (without the program name). Refuses unknown options, missing
// or malformed values, with the option named in the error.
OptionsResult ParseRunnerOptions(const std::vector<std::string>& args);

std::string RunnerUsage();

// Number parsing shared with the script: the whole text must be the number.
std::optional<double> ParseNumber(const std::string& text);
std::optional<long long> ParseInteger(const std::string& text);

}  // namespace sr::app
