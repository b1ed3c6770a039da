#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

using nlohmann::json;

// The records of a trace, in order (platform calls left out unless asked for).
class Trace {
public:
    explicit Trace(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty()) lines_.push_back(json::parse(line));
        }
    }

    std::vector<json> Events(const std::string& type) const {
        std::vector<json> found;
        for (const json& line : lines_) {
            if (line.value("event", "") == type) found.push_back(line);
        }
        return found;
    }
    std::vector<json> Calls(const std::string& operation) const {
        std::vector<json> found;
        for (const json& line : lines_) {
            if (line.value("platform", "") == operation) found.push_back(line);
        }
        return found;
    }
    // Record types of `types` in the order they were dispatched.
    std::vector<std::string> Order(const std::vector<std::string>& types) const {
        std::vector<std::string> order;
        for (const json& line : lines_) {
            const std::string event = line.value("event", "");
            if (std::find(types.begin(), types.end(), event) != types.end()) order.push_back(event);
        }
        return order;
    }
    std::size_t size() const { return lines_.size(); }

private:
    std::vector<json> lines_;
};

// A stored savable set as --print-prefs shows it (the progress set unless
// `key` names another), savable class -> value, for the single-value savables.
inline json StoredState(const std::string& output, const std::string& key = "DefaultGameState") {
    // The printed store is the last JSON object that starts a line.
    const std::string out = "\n" + output;
    const std::size_t start = out.rfind("\n{\n");
    if (start == std::string::npos) return json::object();
    const json prefs = json::parse(out.substr(start + 1), nullptr, false);
    json state = json::object();
    if (!prefs.is_object() || !prefs.contains(key)) return state;
    for (const json& savable : json::parse(prefs[key]["value"].get<std::string>())) {
        // Single values only: a dictionary savable (the collection) has no "Value".
        if (!savable.contains("Value")) continue;
        std::string type = savable["$type"].get<std::string>();
        // Single values by their value, dictionaries (the collection) by their map.
        state[type.substr(0, type.find(','))] = savable.contains("Value") ? savable["Value"] : savable.value("Dictionary", json());
    }
    return state;
}


// The game time of a trace line, in seconds.
inline double Time(const json& line) { return line["time"].get<double>(); }

}  // namespace testsupport
