/*
 * Checks which level the manager spawns, how it avoids recent random picks and what it reports
 * when a level starts or ends. Tests author levels, optionally save an index, then boot a scene
 * whose manager receives those levels and two curves. A finished record followed by a transition
 * makes the manager spawn again: an exited level comes back from the same asset, a completed one
 * gives way to the saved index. The fixture owns the authored levels and the manager holds handles
 * to them, so they are released after the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/Prefs.h"
#include "gameplay/LevelManager.h"
#include "platform/core/Random.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

class LevelManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        // A fixed seed makes the random level picks the same on every run.
        platform::Random::Seed(3);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The levels are freed after the scene that refers to them has been torn down.
        levels.clear();
        Prefs::DeleteAll();
    }

    // Authored levels named Level1..LevelN, each a template named after it.
    void MakeLevels(int count) {
        // Names count from 1 while saved indices count from 0, so index 2 spawns Store3.
        for (int i = 1; i <= count; ++i) {
            auto level = std::make_unique<CustomLevel>();
            level->SetName("Level" + std::to_string(i));
            level->levelTemplate = platform::Handle<platform::GameObject>(&platform::Templates::Create("Store" + std::to_string(i)));
            // Moving the pointer does not move the level itself, so its address stays valid when
            // the vector grows.
            levels.push_back(std::move(level));
        }
    }
    void SaveLevelIndex(int index) {
        auto& saved = GameState::Default().Get<LevelIndexSavable>();
        (void)saved.Value();
        saved.SetValue(index);
    }
    // Loads a scene with one manager and runs a frame so that it spawns its level. MakeLevels and
    // SaveLevelIndex must come before this call, because the list is copied and the index is used
    // while booting. A test level is optional and takes the place of the list.
    LevelManager& Boot(int playedLevelsSize = 0, CustomLevel* testLevel = nullptr) {
        // Arguments are captured by value, so the builder does not depend on this call's locals.
        Load([=, this](platform::Scene& scene) {
            auto& manager = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
            for (auto& level : levels) manager._customLevels.emplace_back(level.get());
            manager._playedLevelsSize = playedLevelsSize;
            if (testLevel != nullptr) manager._testLevel = platform::Handle<CustomLevel>(testLevel);
            // The ends are chosen to show the conversions: progress has fractions (12.9 and 102.9)
            // and difficulty runs outside 0 to 1 (-0.2 and 1.4).
            manager._requiredProgressCurve = platform::Curve::Linear(0, 12.9f, 10, 102.9f);
            manager._difficultyCurve = platform::Curve::Linear(0, -0.2f, 10, 1.4f);
        });
        Frames(1);
        return *LevelManager::instance;
    }
    std::string Spawned(LevelManager& manager) {
        // With no level spawned the result is an empty string, so a comparison fails instead of
        // dereferencing null.
        auto* level = manager.CurrentLevelInstance();
        return level != nullptr ? level->name() : "";
    }

    std::vector<std::unique_ptr<CustomLevel>> levels;
};

TEST_F(LevelManagerTest, LoadsTheSavedLevelAndPicksAtRandomPastTheEnd) {
    MakeLevels(3);
    const struct {
        int saved;
        std::string expected;
    } cases[] = {{0, "Store1(Clone)"}, {2, "Store3(Clone)"}};
    for (const auto& c : cases) {
        SaveLevelIndex(c.saved);
        EXPECT_EQ(Spawned(Boot()), c.expected);
    }
    // With three levels the valid indices are 0 to 2, so 3 is the first one that leads to a random
    // pick. That pick is remembered, which gives one entry in the queue.
    SaveLevelIndex(3);
    LevelManager& manager = Boot(2);
    ASSERT_NE(manager.CurrentLevelInstance(), nullptr);
    EXPECT_EQ(manager.PlayedLevels().size(), 1u);
    EXPECT_LT(manager.PlayedLevels().front(), 3);
}

TEST_F(LevelManagerTest, PlayedLevelsKeepTheMostRecentAndRandomPicksAvoidThem) {
    MakeLevels(5);
    SaveLevelIndex(7);
    LevelManager& manager = Boot(2);
    for (int i = 0; i < 30; ++i) {
        // Copied because LoadLevel changes the queue; the new pick has to be compared with what
        // was there before it.
        const std::deque<int> before = manager.PlayedLevels();
        // Index 99 is past the five levels, so every round picks at random. With at most two
        // levels remembered, at least three remain to choose from.
        manager.LoadLevel(99);
        const int picked = manager.PlayedLevels().back();
        for (int avoided : before) EXPECT_NE(picked, avoided);
        EXPECT_LE(manager.PlayedLevels().size(), 2u);
    }
}

TEST_F(LevelManagerTest, TooLargeAPlayedLevelsSizeWarnsOnceAndKeepsNothing) {
    MakeLevels(5);
    testsupport::LogCapture log;
    // The size must be below the number of levels: 5 is not below 5, so it becomes 0. Remembering
    // all five would leave a random pick nothing to choose.
    LevelManager& manager = Boot(5);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "[LevelManager] Played Levels Size changed to 0!");
    EXPECT_TRUE(manager.PlayedLevels().empty());
}

TEST_F(LevelManagerTest, TestLevelIsAlwaysLoadedAndTheQueueStaysEmpty) {
    MakeLevels(3);
    CustomLevel test;
    test.SetName("Test");
    test.levelTemplate = platform::Handle<platform::GameObject>(&platform::Templates::Create("TestStore"));
    LevelManager& manager = Boot(1, &test);
    EXPECT_EQ(Spawned(manager), "TestStore(Clone)");
    // A failed result and a transition would normally lead to a new load; the test level is
    // spawned again and is not added to the queue.
    LevelFinished::Raise(0, LevelResult::Failed, 100);
    LevelTransitionStarted::Raise();
    EXPECT_EQ(Spawned(manager), "TestStore(Clone)");
    EXPECT_TRUE(manager.PlayedLevels().empty());
}

TEST_F(LevelManagerTest, AnExitedLevelIsRespawnedFromTheLastSpawnedAsset) {
    MakeLevels(3);
    SaveLevelIndex(1);
    LevelManager& manager = Boot();
    SaveLevelIndex(2);  // what a later load by index would pick
    // Exited makes the next transition reuse the asset spawned last, Store2, although the saved
    // index now points at Store3.
    LevelFinished::Raise(1, LevelResult::Exited, 0);
    LevelTransitionStarted::Raise();
    EXPECT_EQ(Spawned(manager), "Store2(Clone)");
    // The two transforms belong to the manager and the new level; a lingering old instance would
    // make three.
    EXPECT_EQ(scene().FindObjectsOfType<platform::Transform>().size(), 2u) << "the old instance is gone at once";
    // After Completed the saved index counts again: 2 gives Store3.
    LevelFinished::Raise(1, LevelResult::Completed, 0);
    LevelTransitionStarted::Raise();
    EXPECT_EQ(Spawned(manager), "Store3(Clone)");
}

TEST_F(LevelManagerTest, NoLevelsWarnsAndSpawnsNothing) {
    testsupport::LogCapture log;
    LevelManager& manager = Boot();
    EXPECT_EQ(manager.CurrentLevelInstance(), nullptr);
    EXPECT_EQ(log.lines, std::vector<std::string>{"[LevelManager] You have no level prefabs"});
    EXPECT_EQ(manager.startCount, 0);
}

TEST_F(LevelManagerTest, StartTruncatesTheRequiredProgressAndClampsTheDifficulty) {
    MakeLevels(1);
    Boot();
    std::vector<LevelStarted> started;
    auto listener = [&](const LevelStarted& record) { started.push_back(record); };
    LevelStarted::AddListener(Callback<LevelStarted>::Of(&listener));
    LevelStartRequested::Raise(0);
    // Index 10 is the far end of both curves: 102.9 is cut to 102, where rounding would give 103,
    // and 1.4 is clamped to 1. Index 0 likewise gives 12 and 0.
    LevelStartRequested::Raise(10);
    // The listener is a local that captures another local by reference, so it must be removed
    // before the test returns.
    LevelStarted::RemoveListener(Callback<LevelStarted>::Of(&listener));
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].RequiredProgress, 12);
    EXPECT_FLOAT_EQ(started[0].Difficulty, 0.0f);
    EXPECT_EQ(started[1].RequiredProgress, 102);
    EXPECT_FLOAT_EQ(started[1].Difficulty, 1.0f);
}

TEST(LevelManagerCheck, ValueBelowTheLimitIsKeptOtherwiseTheAlternateIsLogged) {
    testsupport::LogCapture log;
    EXPECT_EQ(LevelManager::CheckValueAndAssign(2, 5, 0, "x {0}"), 2);
    EXPECT_TRUE(log.lines.empty());
    // The limit itself is not allowed: 5 against 5 yields the alternate 0, which also replaces {0}
    // in the message.
    EXPECT_EQ(LevelManager::CheckValueAndAssign(5, 5, 0, "size {0}!"), 0);
    // A malformed placeholder is logged as it stands and the alternate is still returned.
    EXPECT_EQ(LevelManager::CheckValueAndAssign(9, 5, 1, "bad {"), 1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"size 0!", "bad {"}));
}

}  // namespace
}  // namespace sr

namespace sr {
namespace {

TEST_F(LevelManagerTest, WinFinishesTheLevelHalfASecondLaterWithTheRoundEarnings) {
    MakeLevels(1);
    Boot();
    LevelStartRequested::Raise(0);
    std::vector<LevelFinished> finished;
    std::vector<int> scores;
    std::vector<glm::vec3> places;
    auto onFinished = [&](const LevelFinished& r) { finished.push_back(r); };
    auto onScore = [&](const ScoreAdded& r) {
        scores.push_back(r.TotalScore);
        places.push_back(r.SourcePosition);
    };
    LevelFinished::AddListener(Callback<LevelFinished>::Of(&onFinished));
    ScoreAdded::AddListener(Callback<ScoreAdded>::Of(&onScore));
    LevelManager::instance->Win();
    // The two runs add up to 0.55 seconds and bracket the 0.5 second wait: nothing may be finished
    // at 0.45, and one record must exist by the end.
    Run(0.45);
    EXPECT_TRUE(finished.empty()) << "the sequence waits 500 ms";
    Run(0.1);
    LevelFinished::RemoveListener(Callback<LevelFinished>::Of(&onFinished));
    ScoreAdded::RemoveListener(Callback<ScoreAdded>::Of(&onScore));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].LevelResult, LevelResult::Completed);
    EXPECT_EQ(finished[0].LevelIndex, 0);
    EXPECT_EQ(scores, std::vector<int>{0}) << "no cart in this scene: nothing earned";
    EXPECT_EQ(places, std::vector<glm::vec3>{glm::vec3(0.0f)}) << "no checkout in this scene: at the origin";
    EXPECT_EQ(finished[0].TotalScore, 0);
}

}  // namespace
}  // namespace sr
