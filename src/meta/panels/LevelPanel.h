#pragma once

#include <string_view>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "platform/async/Routine.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace sr {

// The interface shown while a level is played: shown when a level starts
// or the player is revived, hidden when the level's goal is reached exactly
// or the level ends. The back key abandons the level while it is shown. At
// a level start after a completed level (and on a fresh install) the hint
// label pops up once.
//
// The hint is due while the preference "showed" is 0 or absent; it is read
// and written straight in the preference store, announcing nothing. Every
// LevelFinished record writes it too: 0 after a completed level, else 1.
//
// Scene building: set content and buyItAllText (authored at zero scale)
// before activation.
class LevelPanel final : public platform::Cloneable<LevelPanel, Panel> {
public:
    // The preference that holds whether the hint was shown since the last completed level.
    static constexpr std::string_view ShowedKey = "showed";
    // Seconds the hint takes to grow, and to shrink away.
    static constexpr float HintGrowSeconds = 0.4f;
    static constexpr float HintShrinkSeconds = 0.2f;
    // Real-time milliseconds from the start of the growth to the start of the shrinking.
    static constexpr int HintHoldMilliseconds = 1200;

    // The most recently created level panel.
    static inline platform::Handle<LevelPanel> instance;

    // The hint label (editor).
    platform::Handle<platform::Text> buyItAllText;

    // Sets instance and subscribes the handlers below.
    void Awake() override;
    void OnDestroy() override;

    // Shows the panel, then pops the hint when it is due.
    void OnLevelStarted(const LevelStarted& record);
    // Hides the panel when the progress equals the goal.
    void OnLevelProgressAdded(const LevelProgressAdded& record);
    // Hide(true), whatever the result.
    void OnLevelFinished(const LevelFinished& record);
    // Shows the panel again, without the hint.
    void OnReviveUsed(const ReviveUsed& record);
    // While shown: pauses and finishes the level as Exited with the score so
    // far (no BackToHomeRequested). Both records are queued behind the key's.
    void OnEscapeClicked(const EscapeClicked& record) override;

private:
    // The hint's growth and shrinking, as an asynchronous sequence: it ends
    // quietly when the label is gone.
    static platform::Routine AnimateHint(platform::Handle<platform::Text> label);
    Subscriptions subscriptions_;
};

}  // namespace sr
