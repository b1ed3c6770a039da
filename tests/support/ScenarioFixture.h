#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/GameProcess.h"

namespace testsupport {

// The scripts of whole runs, tests/scenarios/<name>.txt.
inline std::filesystem::path ScenarioPath(const std::string& name) {
    return std::filesystem::path(STORERUN_SCENARIOS) / (name + ".txt");
}

// A test that plays the built game on a store and a trace of its own, in a
// folder made for the test and removed after it.
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name) {
            if (c == '/') c = '-';
        }
        dir = std::filesystem::temp_directory_path() / ("storerun-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the game headless on this test's store and trace; `args` follow.
    GameOutcome Run(const std::string& args) const {
        return RunGame("--headless --prefs " + PrefsDir() + " --trace " + TracePath() + " " + args);
    }
    // Plays a script, then prints the store.
    GameOutcome PlayScript(const std::filesystem::path& script, const std::string& extra = "") const {
        return Run("--script " + script.string() + " --print-prefs " + extra);
    }
    // Plays tests/scenarios/<name>.txt, then prints the store.
    GameOutcome Play(const std::string& name, const std::string& extra = "") const {
        return PlayScript(ScenarioPath(name), extra);
    }
    // tests/scenarios/<name>.txt with its first `from` replaced by `to`,
    // written to this test's folder; fails the test when `from` is missing.
    std::filesystem::path Variant(const std::string& name, const std::string& from, const std::string& to) const {
        std::ifstream in(ScenarioPath(name));
        std::stringstream text;
        text << in.rdbuf();
        std::string script = text.str();
        const std::size_t at = script.find(from);
        EXPECT_NE(at, std::string::npos) << name << " has no '" << from << "'";
        if (at != std::string::npos) script.replace(at, from.size(), to);
        const std::filesystem::path path = dir / (name + "-variant.txt");
        std::ofstream(path) << script;
        return path;
    }
    // A copy of the game's design data, in this test's folder, whose first
    // level is tests/scenarios/stores/<store>.asset.json: a store small and
    // fixed enough for a route driven by hand. Pass it with --resources.
    std::string ResourcesWithFirstLevel(const std::string& store) const {
        namespace fs = std::filesystem;
        const fs::path root = dir / "resources";
        fs::copy(STORERUN_RESOURCES_DIR, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy_file(ScenarioPath("stores/" + store).replace_extension(".asset.json"),
                      root / "Levels" / "Level01.asset.json", fs::copy_options::overwrite_existing);
        return root.string();
    }
    std::string TracePath() const { return (dir / "trace.jsonl").string(); }
    std::string PrefsDir() const { return (dir / "prefs").string(); }

    std::filesystem::path dir;
};

}  // namespace testsupport
