#include "app/GameActions.h"

#include "foundation/events/LevelFlowRecords.h"
#include "app/SavedLevel.h"

namespace sr::app {

namespace {
StepResult NoElement(const std::string& name) {
    // The scene holds no interface element yet, so nothing can be under the pointer.
    return StepResult::Fail("no active interface element named '" + name + "'");
}
}  // namespace

StepResult GameActions::Tap(const std::string& name) { return NoElement(name); }
StepResult GameActions::Toggle(const std::string& name, bool) { return NoElement(name); }
StepResult GameActions::Slider(const std::string& name, double) { return NoElement(name); }

StepResult GameActions::SetBot(bool on) {
    bot_ = on;
    return StepResult::Ok();
}

StepResult GameActions::Start() {
    LevelStartRequested::Raise(SavedLevelIndex());
    return StepResult::Ok();
}

}  // namespace sr::app
