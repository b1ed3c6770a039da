// The stored sets as a person sees them: the built game run twice on one
// prefs folder.
#include <gtest/gtest.h>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int code = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PersistenceEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("storerun-persist-e2e-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "start.txt") << "start\nwait 0.1\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game with `args` (no shell, so texts need no quoting).
    GameRun Game(std::vector<std::string> args) const {
        args.insert(args.begin(), STORERUN_BINARY);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const std::string outPath = (dir_ / "out.txt").string();
        const std::string errPath = (dir_ / "err.txt").string();
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        GameRun run;
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) return run;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return run;
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadFile(outPath);
        run.err = ReadFile(errPath);
        return run;
    }

    std::string Prefs() const { return (dir_ / "prefs").string(); }
    std::string Script() const { return (dir_ / "start.txt").string(); }

    // The stored prefs as --print-prefs shows them.
    nlohmann::json PrintedPrefs() const {
        const GameRun printed = Game({"--headless", "--prefs", Prefs(), "--print-prefs"});
        EXPECT_EQ(printed.code, 0) << printed.err;
        return nlohmann::json::parse(printed.out, nullptr, false);
    }

private:
    fs::path dir_;
};

// One stored single-value element, its value given as JSON text, written
// out by hand in the stored format (`$type` first), so the test does not
// lean on the writer it checks.
std::string Element(const std::string& type, const std::string& value) {
    return "  {\n    \"$type\": \"" + type + ", StoreRun\",\n    \"Value\": " + value + "\n  }";
}

// The stored element of the collection while nothing is unlocked: the
// collection screen's unlock button reads it when the scene is built.
const char* const EmptyCollection = "  {\n    \"$type\": \"CollectionSavable, StoreRun\",\n    \"Dictionary\": {}\n  }";

// The stored text of a set: its elements in an indented array.
std::string SetText(const std::vector<std::string>& elements) {
    std::string text = "[\n";
    for (std::size_t i = 0; i < elements.size(); ++i) text += elements[i] + (i + 1 < elements.size() ? ",\n" : "\n");
    return text + "]";
}

TEST_F(PersistenceEndToEnd, AFirstRunStoresTheProgressSetAndPrintPrefsShowsItsText) {
    const GameRun first = Game({"--headless", "--prefs", Prefs(), "--script", Script()});
    ASSERT_EQ(first.code, 0) << first.err;

    const nlohmann::json prefs = PrintedPrefs();
    ASSERT_TRUE(prefs.is_object()) << prefs;
    ASSERT_TRUE(prefs.contains("DefaultGameState")) << prefs.dump(2);
    EXPECT_EQ(prefs["DefaultGameState"]["type"], "string");
    // The first start: the shop brings the upgrade levels from 0 to 1, the
    // start command reads the level index; the collection screen, the first
    // level's hint, the reward bar and the player's outfit read what they show.
    EXPECT_EQ(prefs["DefaultGameState"]["value"],
              SetText({Element("EnergySavable", "1"), Element("CurrencySavable", "0"), Element("CapacitySavable", "1"),
                       Element("SpeedSavable", "1"), Element("LevelIndexSavable", "0"), EmptyCollection,
                       Element("FirstLevelHintSavable", "false"),
                       Element("RewardProgressSavable", "0"), Element("ItemFeaturedSavable", "\"Default\"")}));
}

TEST_F(PersistenceEndToEnd, ALaterRunReadsTheStoredSetBackAndItsFirstWriteDropsTheUnknownElement) {
    const std::string stored =
        R"([{"$type": "GhostSavable, StoreRun", "Value": 1}, {"$type": "LevelIndexSavable, StoreRun", "Value": 2}])";
    const GameRun seeded = Game({"--headless", "--prefs", Prefs(), "--pref", "DefaultGameState=string:" + stored});
    ASSERT_EQ(seeded.code, 0) << seeded.err;

    // The start command raises the saved level index, read from the stored text.
    const GameRun second = Game({"--headless", "--prefs", Prefs(), "--script", Script(), "--trace", "-"});
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find(R"("event":"LevelStartRequested","fields":{"Index":2})"), std::string::npos)
        << second.out.substr(0, 2000);
    EXPECT_EQ(second.err.find("[SavableSet]"), std::string::npos) << second.err;

    // The saved index is kept in place; the unknown element is gone with the
    // first write of the set, and the shop gave each upgrade missing from the
    // stored progress level 1 (this is no first start, so the money is only
    // read, after the levels), then came the collection, the reward progress
    // and the featured item, read by the collection screen, the reward bar and
    // the player's outfit.
    EXPECT_EQ(PrintedPrefs()["DefaultGameState"]["value"],
              SetText({Element("LevelIndexSavable", "2"), Element("EnergySavable", "1"), Element("CapacitySavable", "1"),
                       Element("SpeedSavable", "1"), Element("CurrencySavable", "0"), EmptyCollection,
                       Element("RewardProgressSavable", "0"), Element("ItemFeaturedSavable", "\"Default\"")}));
}

}  // namespace
