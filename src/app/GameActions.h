#pragma once

#include "app/RunnerActions.h"

namespace sr::app {

// The runner's hands on the game as it is built so far.
class GameActions final : public RunnerActions {
public:
    StepResult Tap(const std::string& name) override;
    StepResult Toggle(const std::string& name, bool on) override;
    StepResult Slider(const std::string& name, double value) override;
    StepResult SetBot(bool on) override;
    StepResult Start() override;
    int FinishedLevels() const override { return finishedLevels_; }

private:
    bool bot_ = false;
    int finishedLevels_ = 0;
};

}  // namespace sr::app
