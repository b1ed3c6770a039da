/*
 * Runs the whole application headless with a language option and then asks LocalizationManager for
 * one text, to show that the option reaches the table lookup. The device language, the resource
 * root and the manager are shared by the process, so the fixture saves or resets them around each
 * case. The manager is left alone between the run and the lookup, because a reset there would
 * discard the state under test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "platform/core/Device.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "services/localization/LocalizationManager.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

// The runner's --language stands for the device's system language, and the
// game's own tables answer in it.
class LocalizationRunnerTest : public ::testing::TestWithParam<std::pair<std::string, std::string>> {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false, false);
        previousLanguage = platform::Device::Info().systemLanguage;
        previousRoot = platform::Resources::Root();
        // The process id keeps test processes running side by side out of each other's preferences
        // folder.
        prefs = fs::temp_directory_path() / ("storerun-loc-runner-" + std::to_string(::getpid()));
        fs::remove_all(prefs);
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(STORERUN_RESOURCES_DIR);
        // Drops what an earlier test loaded, so that its tables and language choice do not answer
        // for this run.
        LocalizationManager::Reset();
    }
    void TearDown() override {
        LocalizationManager::Reset();
        // The language option acts on device state that outlives the runner, so the saved value
        // has to be put back.
        platform::Device::Mutable().systemLanguage = previousLanguage;
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(previousRoot);
        fs::remove_all(prefs);
        platform::Log::SetEcho(true, false);
    }

    std::string previousLanguage;
    fs::path previousRoot;
    fs::path prefs;
};

TEST_P(LocalizationRunnerTest, TheLanguageOptionChoosesTheColumnOfTheGamesTables) {
    const auto& [language, play] = GetParam();
    const app::OptionsResult parsed =
        app::ParseRunnerOptions({"--headless", "--prefs", prefs.string(), "--language", language});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    std::ostringstream out;
    std::ostringstream err;
    app::Runner runner(parsed.options, {}, out, err);
    ASSERT_EQ(runner.Run(), app::ExitDone) << err.str();
    // Whether or not a label of the scene looked a text up during the run,
    // the choice follows the option.
    EXPECT_EQ(LocalizationManager::Localize("Play"), play);
}

// Korean has no column in the game's tables, so its expected text is the English one.
INSTANTIATE_TEST_SUITE_P(Languages, LocalizationRunnerTest,
                         ::testing::Values(std::pair<std::string, std::string>{"German", "Spielen"},
                                           std::pair<std::string, std::string>{"French", "Jouer"},
                                           std::pair<std::string, std::string>{"English", "Play"},
                                           std::pair<std::string, std::string>{"Korean", "Play"}),
                         [](const auto& info) { return info.param.first; });

}  // namespace
}  // namespace sr
