#pragma once

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "platform/scene/SceneCarry.h"

namespace sr {

// The full-screen cover that hides the swap from one level to the next. It
// closes on every way out of a level (LevelSummaryFinished, ReviveDeclined,
// LevelFinished with Exited); once it is closed it raises
// LevelTransitionStarted, on which the level flow reloads the scene, and
// opens again at once; once it is open it unpauses (PauseToggled(false))
// and raises LevelTransitionFinished. With the default duration: closed
// 0.25 s after the way out, open again about 0.25 s later.
//
// Across the reload. The reload destroys this very panel while its opening
// animation runs, so the opening must be carried on by the panel of the
// reloaded scene. The flag ReopenPending in the engine's scene carry, which
// survives the reload, is set when the closed cover raises
// LevelTransitionStarted and dropped by the panel that raises
// LevelTransitionFinished. A panel that starts while it is set (the one in
// the reloaded scene) takes it: it starts closed (its content active,
// opaque, full size, taking no input) instead of hidden, and opens with the
// usual hide animation, at whose end it raises the record. Without a reload
// the same panel opens and raises it. Either way every
// LevelTransitionStarted is followed by exactly one LevelTransitionFinished,
// when the player can see the new level.
//
// Scene building: one per scene; set content (full screen, drawn above the
// other screens) before activation. No tap names: it has no controls.
class LevelTransitionPanel final : public platform::Cloneable<LevelTransitionPanel, Panel> {
public:
    // In the scene carry: a cover has closed and raised
    // LevelTransitionStarted but has not yet opened again. Taken by the next
    // panel to start; a test that stops in the middle of a transition leaves
    // it to Engine::Shutdown.
    static constexpr platform::CarryKey<bool> ReopenPending{"LevelTransitionPanel.reopenPending"};

    // Subscribes the three ways out.
    void Awake() override;
    // Hide(false) as every panel does, unless a transition is pending: then
    // the cover starts closed and opens (see the class comment).
    void Start() override;

    // Show(true).
    void OnLevelSummaryFinished(const LevelSummaryFinished& record);
    // Show(true).
    void OnReviveDeclined(const ReviveDeclined& record);
    // Exited only: Show(true).
    void OnLevelFinished(const LevelFinished& record);

    // The cover is closed: base OnShow, LevelTransitionStarted, Hide(true).
    void OnShow() override;
    // The cover is open: base OnHide; after a real transition (not the
    // start-up hide) PauseToggled(false), then LevelTransitionFinished.
    void OnHide() override;

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
