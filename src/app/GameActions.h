#pragma once

#include <iosfwd>
#include <memory>

#include "app/RunnerActions.h"
#include "app/bot/Autoplayer.h"

namespace sr::app {

// The runner's hands on the game as it is built so far.
class GameActions final : public RunnerActions {
public:
    // `out` receives the autoplayer's progress lines; `seed` varies its play;
    // `style` is how it plays.
    GameActions(std::ostream& out, unsigned seed, Autoplayer::Style style)
        : out_(out), seed_(seed), style_(style) {}

    StepResult Tap(const std::string& name) override;
    StepResult Toggle(const std::string& name, bool on) override;
    StepResult Slider(const std::string& name, double value) override;
    StepResult Expect(const std::string& name) override;
    StepResult SetBot(bool on) override;
    StepResult Start() override;
    int FinishedLevels() const override { return bot_ ? bot_->finishedLevels() : 0; }

    // Lets the autoplayer set this frame's controls; call before every frame.
    void BeforeFrame();
    bool BotPlaying() const { return playing_; }

private:
    std::ostream& out_;
    unsigned seed_;
    Autoplayer::Style style_;
    // Kept once made, so that its count of finished levels survives `bot off`.
    std::unique_ptr<Autoplayer> bot_;
    bool playing_ = false;
};

}  // namespace sr::app
