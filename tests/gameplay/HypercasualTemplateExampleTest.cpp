/*
 * Plays the example level by raising start requests and calling its button handlers, then checks
 * the records it raises in return. The fixture listens for started, progress and finished records
 * and stores them in vectors, so a test can check their order as well as their values. Listeners
 * are added after the scene's first frame and removed before the scene is torn down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/persistence/Prefs.h"
#include "gameplay/HypercasualTemplateExample.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

class ExampleLevelTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        Load([this](platform::Scene& scene) {
            example = &scene.CreateObject("Example").AddComponent<HypercasualTemplateExample>();
        });
        Frames(1);
        LevelStarted::AddListener(Callback<LevelStarted>::Of(&onStarted));
        LevelProgressAdded::AddListener(Callback<LevelProgressAdded>::Of(&onProgress));
        LevelFinished::AddListener(Callback<LevelFinished>::Of(&onFinished));
    }
    void TearDown() override {
        // Removal builds a callback from the address of the same member that was registered, so
        // these function objects must stay in place for the whole test.
        LevelStarted::RemoveListener(Callback<LevelStarted>::Of(&onStarted));
        LevelProgressAdded::RemoveListener(Callback<LevelProgressAdded>::Of(&onProgress));
        LevelFinished::RemoveListener(Callback<LevelFinished>::Of(&onFinished));
        EngineFixture::TearDown();
        Prefs::DeleteAll();
    }

    HypercasualTemplateExample* example = nullptr;
    std::vector<LevelStarted> started;
    std::vector<int> progress;
    std::vector<LevelFinished> finished;
    std::function<void(const LevelStarted&)> onStarted = [this](const LevelStarted& r) { started.push_back(r); };
    std::function<void(const LevelProgressAdded&)> onProgress = [this](const LevelProgressAdded& r) {
        progress.push_back(r.TotalProgress);
    };
    std::function<void(const LevelFinished&)> onFinished = [this](const LevelFinished& r) { finished.push_back(r); };
};

// Both values grow linearly with the zero-based index: level 0 needs 10 at difficulty 0.1, level 4
// needs 5 * 10 = 50 at 5 * 0.1 = 0.5.
TEST_F(ExampleLevelTest, RequiredProgressAndDifficultyGrowWithTheLevel) {
    LevelStartRequested::Raise(0);
    LevelStartRequested::Raise(4);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].RequiredProgress, 10);
    EXPECT_FLOAT_EQ(started[0].Difficulty, 0.1f);
    EXPECT_EQ(started[1].RequiredProgress, 50);
    EXPECT_FLOAT_EQ(started[1].Difficulty, 0.5f);
}

TEST_F(ExampleLevelTest, ReachingTheRequiredProgressCompletesTheLevelWithTheScore) {
    LevelStartRequested::Raise(0);
    example->OnAddScoreButtonClicked();
    example->OnAddProgressButtonClicked();
    EXPECT_TRUE(finished.empty());
    example->OnAddProgressButtonClicked();
    // Totals are recorded, not increments: they start at 0 and two clicks of 5 bring them to 10,
    // the amount level 0 requires, so the second click finishes the level.
    EXPECT_EQ(progress, (std::vector<int>{0, 5, 10}));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].LevelResult, LevelResult::Completed);
    EXPECT_EQ(finished[0].TotalScore, 10);
}

TEST_F(ExampleLevelTest, FailReportsTheLevelBeingPlayed) {
    // A nonzero index is used so that a result reporting a default of 0 would be noticed.
    LevelStartRequested::Raise(3);
    example->OnFailButtonClicked();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].LevelIndex, 3);
    EXPECT_EQ(finished[0].LevelResult, LevelResult::Failed);
}

}  // namespace
}  // namespace sr
