// A writer process is killed with SIGKILL in the middle of a burst of changes,
// again and again, and the store is reopened after every kill.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/events/FoundationRecords.h"
#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/MusicSettingSavable.h"
#include "foundation/persistence/PersistenceTestSupport.h"
#include "foundation/persistence/SavableSetSerializer.h"
#include "platform/prefs/PreferenceStore.h"

namespace sr {
namespace {

using persistence_test::ExpectedText;
using persistence_test::PersistenceTest;
using json = nlohmann::ordered_json;

constexpr int Changes = 1000;
constexpr int Collectibles = 50;
constexpr int KillsWanted = 24;

std::string CollectibleId(int i) { return "Collectible" + std::to_string(i); }

// The writer: opens the store, makes sure both sets hold their content, then
// sets the currency to base + 1 ... base + Changes, reporting each value on
// `report` once its change (and so its flush) has returned.
[[noreturn]] void RunWriter(const std::filesystem::path& folder, int base, int report) {
    if (!platform::PreferenceStore::Open(folder)) _exit(2);
    // The sets were copied from the parent with the fork; have them read the
    // store that is open now.
    PrefsChanged::Raise();
    GameSettings::Default().Get<MusicSettingSavable>();
    GameSettings::Default().Get<AudioSettingSavable>();
    SavableSet& state = GameState::Default();
    state.Get<LevelIndexSavable>();
    CurrencySavable& currency = state.Get<CurrencySavable>();
    CollectionSavable& collection = state.Get<CollectionSavable>();
    for (int i = 0; i < Collectibles; ++i) collection.Unlock(CollectibleId(i));
    currency.Value();
    for (int i = 1; i <= Changes; ++i) {
        currency.SetValue(base + i);
        const std::int32_t value = base + i;
        if (write(report, &value, sizeof value) != sizeof value) _exit(3);
    }
    _exit(0);
}

bool ReadValue(int fd, std::int32_t& value) {
    char* at = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, at + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::string GameStateText(int currency) {
    json collection = json::object();
    for (int i = 0; i < Collectibles; ++i) collection[CollectibleId(i)] = true;
    return ExpectedText({{"LevelIndexSavable", 0}, {"CurrencySavable", currency}, {"CollectionSavable", collection}});
}

using SavableCrashTest = PersistenceTest;

TEST_F(SavableCrashTest, AKilledWriterLeavesTheLastReturnedFlushOrTheOneUnderWayNeverAMix) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("storerun-crash-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    const std::string settingsText = ExpectedText({{"MusicSettingSavable", true}, {"AudioSettingSavable", true}});
    std::mt19937 random(20240917);

    int kills = 0;
    for (int run = 1; kills < KillsWanted && run <= 3 * KillsWanted; ++run) {
        const int base = run * 10000;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            RunWriter(folder, base, pipeFds[1]);
        }
        close(pipeFds[1]);

        // Let the burst reach a random change, then kill at a random moment
        // after it: inside a serialization, a commit, or between the two.
        const int killAfter = std::uniform_int_distribution<int>(1, Changes)(random);
        const int jitterMicros = std::uniform_int_distribution<int>(0, 400)(random);
        std::int32_t last = 0;
        std::int32_t value = 0;
        while (ReadValue(pipeFds[0], value)) {
            last = value;
            if (value - base >= killAfter) break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(jitterMicros));
        kill(child, SIGKILL);
        while (ReadValue(pipeFds[0], value)) last = value;  // what it reported before dying
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the writer failed on its own, run " << run;
            ASSERT_EQ(last, base + Changes);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            ++kills;
        }
        ASSERT_GT(last, base) << "the writer reported nothing, run " << run;

        // Reopen as the next launch would.
        ClearWarnings();
        ASSERT_TRUE(platform::PreferenceStore::Open(folder)) << "run " << run;
        const Savables settings = SavableSetSerializer("DefaultSettings").Deserialize();
        const Savables state = SavableSetSerializer("DefaultGameState").Deserialize();
        EXPECT_TRUE(Warnings().empty()) << "run " << run << ": " << Warnings().front();
        EXPECT_EQ(settings.size(), 2u);
        EXPECT_EQ(Prefs::GetString("DefaultSettings"), settingsText) << "run " << run;

        ASSERT_EQ(state.size(), 3u) << "run " << run;
        auto* currency = dynamic_cast<CurrencySavable*>(state[1].get());
        ASSERT_NE(currency, nullptr);
        const int stored = currency->Value();
        EXPECT_GE(stored, last) << "run " << run << " lost a returned flush";
        EXPECT_LE(stored, last + 1) << "run " << run << " holds a change never made";
        EXPECT_EQ(Prefs::GetString("DefaultGameState"), GameStateText(stored)) << "run " << run;
        platform::PreferenceStore::Close();
        if (HasFailure()) break;
    }
    EXPECT_GE(kills, KillsWanted);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sr
