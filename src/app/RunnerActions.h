#pragma once

#include <string>

namespace sr::app {

// The outcome of a script step that acts on the game.
struct StepResult {
    bool ok = true;
    std::string why;  // what prevented the step, naming the element

    static StepResult Ok() { return {}; }
    static StepResult Fail(std::string reason) { return {false, std::move(reason)}; }
};

// What the runner asks of the game beyond the engine itself: the interface
// elements a person would touch, the autoplayer and the start request.
class RunnerActions {
public:
    virtual ~RunnerActions() = default;

    // Presses and releases the primary pointer on the centre of the first
    // active element named `name`, through the interface's ray cast.
    virtual StepResult Tap(const std::string& name) = 0;
    virtual StepResult Toggle(const std::string& name, bool on) = 0;
    virtual StepResult Slider(const std::string& name, double value) = 0;
    // Succeeds when an active object named `name` is in the scene: a script's
    // check on what the game built (a worn item, a screen's element).
    virtual StepResult Expect(const std::string& name) = 0;
    // Hands the controls to the autoplayer, or takes them back.
    virtual StepResult SetBot(bool on) = 0;
    // Raises the start request with the saved level index.
    virtual StepResult Start() = 0;
    // Levels the autoplayer has finished, for --levels.
    virtual int FinishedLevels() const = 0;
};

}  // namespace sr::app
