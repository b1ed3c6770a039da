/*
 * Checks the link between vibration requests and haptics: a scene holding one manager is loaded,
 * requests are raised, and the haptics played are read from a trace journal. Stored preferences
 * are emptied around each test, so that one test's vibration setting does not reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/VibrationsSettingSavable.h"
#include "presentation/TraceJournal.h"
#include "presentation/vibration/VibrationsManager.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

class VibrationsManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Emptied before the scene is loaded, so the manager starts without stored preferences.
        Prefs::DeleteAll();
        Load([this](platform::Scene& scene) {
            manager = &scene.CreateObject("Vibrations").AddComponent<VibrationsManager>();
        });
        // Gives the manager one frame in the scene before a test raises its first request.
        Frames(1);
    }
    void TearDown() override {
        // The engine goes down first, so that preferences written up to then are removed too.
        EngineFixture::TearDown();
        Prefs::DeleteAll();
    }

    // Relies on the kinds being numbered from 0 without gaps up to VibrationTypeCount. The haptics
    // therefore come out in enum order, which the expected list follows.
    static void RaiseEveryKind() {
        for (int i = 0; i < VibrationTypeCount; ++i) VibrationRequested::Raise(static_cast<VibrationType>(i));
    }

    VibrationsManager* manager = nullptr;
};

TEST_F(VibrationsManagerTest, EveryKindPlaysTheHapticOfTheSameNameNoneIncluded) {
    testsupport::TraceJournal journal;
    RaiseEveryKind();
    // Nothing is watched in this journal, so the requests themselves leave no lines and the whole
    // content can be compared. None is passed on like the others instead of being dropped.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 R"(Haptic {"kind":"Selection"})", R"(Haptic {"kind":"Success"})",
                                 R"(Haptic {"kind":"Warning"})", R"(Haptic {"kind":"Failure"})",
                                 R"(Haptic {"kind":"LightImpact"})", R"(Haptic {"kind":"MediumImpact"})",
                                 R"(Haptic {"kind":"HeavyImpact"})", R"(Haptic {"kind":"None"})",
                             }));
}

TEST_F(VibrationsManagerTest, WithVibrationsOffNoKindPlaysAndTurningThemOnAgainTakesEffectAtOnce) {
    testsupport::TraceJournal journal;
    GameSettings::Default().Get<VibrationsSettingSavable>().SetValue(false);
    RaiseEveryKind();
    EXPECT_TRUE(journal.lines.empty());
    // No frame runs between this change and the next request, so the setting must be consulted for
    // each request and not once per frame or at start.
    GameSettings::Default().Get<VibrationsSettingSavable>().SetValue(true);
    VibrationRequested::Raise(VibrationType::Success);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{R"(Haptic {"kind":"Success"})"}));
}

TEST_F(VibrationsManagerTest, ADestroyedManagerStopsListening) {
    // Taken relative to the current number, because other listeners may exist beside the manager.
    const std::size_t withManager = VibrationRequested::ListenerCount();
    scene().Destroy(manager->gameObject());
    // Lets the destruction take effect; the manager pointer must not be used after this. The
    // journal is created only after the second count, so it cannot influence either number.
    Frames(1);
    EXPECT_EQ(VibrationRequested::ListenerCount(), withManager - 1);
    testsupport::TraceJournal journal;
    VibrationRequested::Raise(VibrationType::Warning);
    EXPECT_TRUE(journal.lines.empty());
}

}  // namespace
}  // namespace sr
