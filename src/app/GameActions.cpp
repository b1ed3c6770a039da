/*
 * Carries out the runner's script steps on the current scene. Interface steps look the UiSystem up
 * afresh on each call, so a scene reload leaves no stale pointer here, and they fail with a
 * message when no scene is loaded. The autoplayer lives here too: SetBot switches it, BeforeFrame
 * gives it its turn, and its taps come back through Tap.
 */
#include "app/GameActions.h"

#include "app/SavedLevel.h"
#include "foundation/events/LevelFlowRecords.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiSystem.h"

namespace sr::app {

namespace {
StepResult FromCheck(const platform::TapCheck& check) {
    return check.ok ? StepResult::Ok() : StepResult::Fail(check.why);
}

platform::UiSystem* Ui() {
    platform::Scene* scene = platform::Scene::Current();
    return scene != nullptr ? &scene->System<platform::UiSystem>() : nullptr;
}

StepResult NoScene() { return StepResult::Fail("no scene is loaded"); }
}  // namespace

// Taps go through the same ray cast and pointer path as a person's finger.
StepResult GameActions::Tap(const std::string& name) {
    auto* ui = Ui();
    return ui != nullptr ? FromCheck(ui->Tap(name)) : NoScene();
}

StepResult GameActions::Toggle(const std::string& name, bool on) {
    auto* ui = Ui();
    return ui != nullptr ? FromCheck(ui->SetToggle(name, on)) : NoScene();
}

StepResult GameActions::Slider(const std::string& name, double value) {
    auto* ui = Ui();
    return ui != nullptr ? FromCheck(ui->SetSlider(name, static_cast<float>(value))) : NoScene();
}

StepResult GameActions::Expect(const std::string& name) {
    const platform::Scene* scene = platform::Scene::Current();
    if (scene == nullptr) return NoScene();
    if (scene->Find(name) != nullptr) return StepResult::Ok();
    return StepResult::Fail("no active object is named \"" + name + "\"");
}

StepResult GameActions::SetBot(bool on) {
    // Made on the first `bot on` only. Its hands capture this object, so it must not outlive it.
    if (on && !bot_) {
        Autoplayer::Hands hands;
        hands.tap = [this](const std::string& name) { return Tap(name).ok; };
        bot_ = std::make_unique<Autoplayer>(std::move(hands), out_, seed_, style_);
    }
    // Released only if it was playing, so a repeated `bot off` does nothing more.
    if (!on && playing_ && bot_) bot_->Release();
    playing_ = on;
    return StepResult::Ok();
}

void GameActions::BeforeFrame() {
    if (playing_ && bot_) bot_->BeforeFrame();
}

// Ok means the request was raised, not that a level began.
StepResult GameActions::Start() {
    LevelStartRequested::Raise(SavedLevelIndex());
    return StepResult::Ok();
}

}  // namespace sr::app
