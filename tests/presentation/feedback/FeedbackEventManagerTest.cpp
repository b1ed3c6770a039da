/*
 * Checks how a feedback request turns into vibration events and sounds by comparing journal lines,
 * mostly in the exact order they were written. Tests call Build themselves, after any change to
 * the placement, because Build is where the manager gets its handle to it. PlayFeedback closes the
 * manager by clearing canPlay and passing game time opens it again, so tests that want a second
 * request to play run a frame first. Preferences and the time scale outlive a test, so the fixture
 * resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/VibrationsSettingSavable.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/time/Time.h"
#include "presentation/TraceJournal.h"
#include "presentation/feedback/FeedbackEventManager.h"
#include "presentation/feedback/FeedbackPlacementData.h"
#include "presentation/vibration/VibrationsManager.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// A placement built in code: Pop and Ding on ItemCollected (two entries),
// Buzz on UpgradeFailed, a vibration without sound on LowEnergy, nothing on
// the other moments.
class FeedbackEventManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        pop = MakeClip("Pop");
        ding = MakeClip("Ding");
        buzz = MakeClip("Buzz");
        placement = std::make_unique<FeedbackPlacementData>();
        placement->SetName("TestPlacement");
        // The two ItemCollected entries are separated by one for another moment, so playing both
        // means searching on past an entry that does not match.
        placement->feedbacks = {
            {FeedbackEventType::ItemCollected, VibrationType::LightImpact, platform::Handle<platform::AudioClip>(pop.get())},
            {FeedbackEventType::UpgradeFailed, VibrationType::Failure, platform::Handle<platform::AudioClip>(buzz.get())},
            {FeedbackEventType::ItemCollected, VibrationType::None, platform::Handle<platform::AudioClip>(ding.get())},
            {FeedbackEventType::LowEnergy, VibrationType::Warning, {}},
        };
        journal = std::make_unique<testsupport::TraceJournal>();
        // Only the vibration event needs a formatter here; the PlaySound and Haptic lines reach
        // the journal without one being registered.
        journal->Watch<VibrationRequested>([](const VibrationRequested& r) { return std::string(ToString(r.VibrationType)); });
    }
    void TearDown() override {
        // Dropped before the base tear-down, so nothing raised there is recorded.
        journal.reset();
        EngineFixture::TearDown();
        // Some tests slow or stop the game clock. A scale left at 0 would keep the cooldown of
        // later tests from ever ending.
        platform::Time::SetTimeScale(1.0f);
        Prefs::DeleteAll();
    }

    static std::unique_ptr<platform::AudioClip> MakeClip(std::string name) {
        auto clip = std::make_unique<platform::AudioClip>();
        clip->SetName(std::move(name));
        return clip;
    }

    // The manager on "Feedback", with an audio source unless told otherwise,
    // and a vibrations manager beside it when asked.
    void Build(bool withSource = true, bool withVibrations = false) {
        Load([this, withSource, withVibrations](platform::Scene& scene) {
            platform::GameObject& object = scene.CreateObject("Feedback");
            // The object stays inactive until the source, the manager and its placement handle are
            // all in place, so activation must remain the last step.
            object.SetActive(false);
            if (withSource) source = &object.AddComponent<platform::AudioSource>();
            manager = &object.AddComponent<FeedbackEventManager>();
            manager->feedbackPlacementData = platform::Handle<FeedbackPlacementData>(placement.get());
            if (withVibrations) object.AddComponent<VibrationsManager>();
            object.SetActive(true);
        });
        Frames(1);
    }

    // Builds the exact journal line for a sound. The pitch is passed as text because it must match
    // the journal's number format, "1.0" and not "1".
    static std::string Sound(const std::string& clip, const std::string& pitch) {
        return "PlaySound {\"clip\":\"" + clip + "\",\"pitch\":" + pitch + ",\"volume\":1.0,\"source\":\"Feedback\"}";
    }

    // The fixture owns the clips and the placement; the placement and the manager only hold
    // handles to them. Members are destroyed in reverse order, so the placement goes before the
    // clips it refers to.
    std::unique_ptr<platform::AudioClip> pop, ding, buzz;
    std::unique_ptr<FeedbackPlacementData> placement;
    std::unique_ptr<testsupport::TraceJournal> journal;
    // Both pointers belong to the scene and are set by Build; source stays null when the manager
    // is built without one.
    platform::AudioSource* source = nullptr;
    FeedbackEventManager* manager = nullptr;
};

TEST_F(FeedbackEventManagerTest, EntriesOfTheMomentPlayInArrayOrderVibrationBeforeSound) {
    Build();
    manager->PlayFeedback(FeedbackEventType::ItemCollected, 1.0f);
    // An entry whose vibration is None still raises its request, which is why Ding also has two
    // lines.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{
                                  "VibrationRequested LightImpact", Sound("Pop", "1.0"),
                                  "VibrationRequested None", Sound("Ding", "1.0"),
                              }));
}

// One combination of the two settings and the journal lines a single UpgradeFailed request should
// leave under it.
struct SettingsCase {
    bool sound;
    bool vibrations;
    std::vector<std::string> expected;
};

TEST_F(FeedbackEventManagerTest, SettingsDecideWhatPlaysButNeverTheCooldown) {
    const SettingsCase cases[] = {
        {true, true, {"VibrationRequested Failure", Sound("Buzz", "1.0")}},
        {false, true, {"VibrationRequested Failure"}},
        {true, false, {Sound("Buzz", "1.0")}},
        {false, false, {}},
    };
    Build();
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", vibrations " << c.vibrations);
        GameSettings::Default().Get<AudioSettingSavable>().SetValue(c.sound);
        GameSettings::Default().Get<VibrationsSettingSavable>().SetValue(c.vibrations);
        // The journal keeps growing across cases, so it is emptied before each request.
        journal->lines.clear();
        manager->PlayFeedback(FeedbackEventType::UpgradeFailed, 1.0f);
        EXPECT_EQ(journal->lines, c.expected);
        // Holds for the case with both settings off too: a silent request still closes the
        // manager.
        EXPECT_FALSE(manager->canPlay);
        Frames(1);
        EXPECT_TRUE(manager->canPlay);
    }
}

TEST_F(FeedbackEventManagerTest, ASecondRequestInTheSameFrameIsDroppedWhateverItsMoment) {
    Build();
    manager->PlayFeedback(FeedbackEventType::UpgradeFailed, 1.0f);
    manager->PlayFeedback(FeedbackEventType::ItemCollected, 1.0f);
    // Repeats the first moment, so the test covers a different moment and the same one within a
    // single frame.
    manager->PlayFeedback(FeedbackEventType::UpgradeFailed, 1.0f);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"VibrationRequested Failure", Sound("Buzz", "1.0")}));

    // Dropped, not queued: nothing arrives later either.
    Frames(3);
    EXPECT_EQ(journal->lines.size(), 2u);
    manager->PlayFeedback(FeedbackEventType::LowEnergy, 1.0f);
    // Shows that the manager had opened again, so the silence during the three frames was not just
    // a closed cooldown.
    EXPECT_EQ(journal->lines.back(), "VibrationRequested Warning");
}

TEST_F(FeedbackEventManagerTest, AMomentWithoutEntriesPlaysNothingAndStillStartsTheCooldown) {
    Build();
    manager->PlayFeedback(FeedbackEventType::Confetti, 1.0f);
    // This moment does have an entry and would leave two lines if the empty request before it had
    // not started the cooldown.
    manager->PlayFeedback(FeedbackEventType::UpgradeFailed, 1.0f);
    EXPECT_TRUE(journal->lines.empty());
    EXPECT_FALSE(manager->canPlay);
}

// Game time per frame is frameDt times timeScale. At 1/60 s and half speed that is about 0.0083 s,
// short of the 0.01 s cooldown after one frame and past it after two, so one frame stays closed.
struct CooldownCase {
    double frameDt;
    float timeScale;
    int framesStillClosed;  // frames after the request that still drop requests
};

TEST_F(FeedbackEventManagerTest, TheCooldownLastsOneHundredthOfASecondOfGameTime) {
    const CooldownCase cases[] = {
        {1.0 / 60.0, 1.0f, 0},  // one frame is longer than the cooldown
        {0.004, 1.0f, 2},       // 0.008 s is not enough, 0.012 s is
        {1.0 / 60.0, 0.5f, 1},  // half speed: 0.0083 s of game time per frame
    };
    Build();
    for (const CooldownCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.frameDt << ", scale " << c.timeScale);
        platform::Time::SetTimeScale(c.timeScale);
        // The previous case ended with the manager open, so this request starts a fresh cooldown.
        manager->PlayFeedback(FeedbackEventType::LowEnergy, 1.0f);
        ASSERT_FALSE(manager->canPlay);
        for (int i = 0; i < c.framesStillClosed; ++i) {
            Frames(1, c.frameDt);
            EXPECT_FALSE(manager->canPlay) << "after frame " << i + 1;
        }
        Frames(1, c.frameDt);
        EXPECT_TRUE(manager->canPlay);
    }
}

TEST_F(FeedbackEventManagerTest, WhileTheGameClockIsStoppedOnlyTheFirstRequestPlays) {
    Build();
    platform::Time::SetTimeScale(0.0f);
    manager->PlayFeedback(FeedbackEventType::LowEnergy, 1.0f);
    // At scale 0 these frames add no game time, so all thirty requests meet a cooldown that has
    // not moved.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        manager->PlayFeedback(FeedbackEventType::LowEnergy, 1.0f);
    }
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"VibrationRequested Warning"}));

    platform::Time::SetTimeScale(1.0f);
    // A single frame at normal speed is enough to finish the cooldown that was held up.
    Frames(1);
    manager->PlayFeedback(FeedbackEventType::LowEnergy, 1.0f);
    EXPECT_EQ(journal->lines.size(), 2u);
}

TEST_F(FeedbackEventManagerTest, UnloadPitchesReachTheTraceAsRequested) {
    // With vibrations off, the journal holds only the sound lines.
    GameSettings::Default().Get<VibrationsSettingSavable>().SetValue(false);
    placement->feedbacks = {{FeedbackEventType::ItemReturned, VibrationType::LightImpact,
                             platform::Handle<platform::AudioClip>(pop.get())}};
    Build();
    for (const float pitch : {0.914f, 0.928f, 0.942f}) {
        manager->PlayFeedback(FeedbackEventType::ItemReturned, pitch);
        // Without a frame between them, the second and third pitches would be dropped by the
        // cooldown.
        Frames(1);
    }
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{Sound("Pop", "0.914"), Sound("Pop", "0.928"), Sound("Pop", "0.942")}));
}

TEST_F(FeedbackEventManagerTest, ThePitchStaysOnTheSourceUntilTheNextRequestWithASound) {
    Build();
    manager->PlayFeedback(FeedbackEventType::UpgradeFailed, 0.5f);
    Frames(1);
    manager->PlayFeedback(FeedbackEventType::LowEnergy, 2.0f);  // no clip
    // LowEnergy has no clip, so its pitch of 2.0 never reaches the source.
    EXPECT_FLOAT_EQ(source->pitch, 0.5f);

    GameSettings::Default().Get<AudioSettingSavable>().SetValue(false);
    Frames(1);
    manager->PlayFeedback(FeedbackEventType::UpgradeFailed, 1.5f);  // a clip, but sound is off
    EXPECT_FLOAT_EQ(source->pitch, 0.5f);

    // Whatever else plays on the source afterwards uses the last pitch requested.
    GameSettings::Default().Get<AudioSettingSavable>().SetValue(true);
    journal->lines.clear();
    // Played directly on the source, past the manager. The line shows 0.5 because neither the 2.0
    // nor the 1.5 request had a sound to play.
    source->PlayOneShot(*ding);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{Sound("Ding", "0.5")}));
}

TEST_F(FeedbackEventManagerTest, WithoutAnAudioSourceEntriesOnlyVibrate) {
    // Capturing starts before Build, so a warning is counted whether it comes while the scene
    // loads or on the request.
    testsupport::LogCapture log;
    Build(/*withSource=*/false);
    manager->PlayFeedback(FeedbackEventType::ItemCollected, 1.0f);
    EXPECT_EQ(journal->Starting("VibrationRequested").size(), 2u);
    EXPECT_TRUE(journal->Starting("PlaySound").empty());
    // Both ItemCollected entries have a clip that cannot play, yet only one warning is logged.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("[FeedbackEventManager]"), std::string::npos);
}

TEST_F(FeedbackEventManagerTest, WithoutPlacementDataEveryRequestOnlyRunsTheCooldown) {
    testsupport::LogCapture log;
    // Has to happen before Build, which makes the manager's handle from this pointer.
    placement.reset();  // the handle now reads as none
    Build();
    manager->PlayFeedback(FeedbackEventType::ItemCollected, 1.0f);
    EXPECT_TRUE(journal->Starting("VibrationRequested").empty());
    EXPECT_TRUE(journal->Starting("PlaySound").empty());
    EXPECT_FALSE(manager->canPlay);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("No feedback placement data"), std::string::npos);
}

TEST_F(FeedbackEventManagerTest, DeactivationDuringTheCooldownDoesNotCloseTheManagerForGood) {
    Build();
    manager->PlayFeedback(FeedbackEventType::LowEnergy, 1.0f);
    // No frame runs between the two requests, so no game time passes. The second one can play only
    // because switching the object off and on ended the cooldown.
    manager->gameObject().SetActive(false);
    manager->gameObject().SetActive(true);
    manager->PlayFeedback(FeedbackEventType::LowEnergy, 1.0f);
    EXPECT_EQ(journal->Starting("VibrationRequested").size(), 2u);
    Frames(1);
    // The cooldown started by the second request must also run out normally after the
    // reactivation.
    EXPECT_TRUE(manager->canPlay);
}

TEST_F(FeedbackEventManagerTest, TheInstanceIsTheSceneManagerUntilItIsDestroyed) {
    Build();
    EXPECT_EQ(FeedbackEventManager::instance.Get(), manager);
    scene().Destroy(manager->gameObject());
    // The manager is gone after this frame, so the fixture's manager and source pointers must not
    // be used any more.
    Frames(1);
    EXPECT_EQ(FeedbackEventManager::instance.Get(), nullptr);
}

TEST_F(FeedbackEventManagerTest, WithTheVibrationsManagerARequestEndsAsAHaptic) {
    Build(/*withSource=*/true, /*withVibrations=*/true);
    manager->PlayFeedback(FeedbackEventType::UpgradeFailed, 1.0f);
    // No frame runs after the request, and the haptic sits between the vibration event and the
    // sound: the vibrations manager handles the event while PlayFeedback is still running.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"VibrationRequested Failure", R"(Haptic {"kind":"Failure"})",
                                                        Sound("Buzz", "1.0")}));
}

}  // namespace
}  // namespace sr
