#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace platform {

// Internal to the tween library: a timeline of tweens and callbacks, each at
// a time position. It owns its tweens and moves them itself; they are never
// updated on their own.
//
// Moving forward to time T, the steps are visited in order of position
// (steps at the same position in the order they were added): each tween that
// has begun by T moves to its state at T (taking its start values when it is
// first reached), each callback at or before T runs if it has not yet run in
// this pass. Moving backward (a yoyo loop, or a rewind between loops) visits
// the steps last to first and moves each reached tween back, so the earliest
// tween writes last and shared values end at their true start; callbacks do
// not run backwards, they are only re-armed, and run again on the next
// forward pass over them.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() = default;

    bool IsSequence() const override { return true; }
    bool TargetsAlive() const override;
    void VisitChildren(const std::function<void(TweenCore&)>& visit) override;

    // --- building, before the sequence starts ---
    // Adds `tween` starting at `at` seconds; the sequence grows to hold it.
    void InsertTween(float at, std::unique_ptr<TweenCore> tween);
    // Adds a callback at `at` seconds; the sequence grows to reach it.
    void InsertCallback(float at, Callback callback);
    // Adds an empty stretch at the end.
    void AppendInterval(float seconds);
    // Adds an empty stretch at the start, moving every step later.
    void PrependInterval(float seconds);
    // Where the last tween, callback or interval was added (for Join).
    float LastInsert() const { return lastInsert_; }
    std::size_t StepCount() const { return steps_.size(); }

protected:
    void Startup() override {}
    void ApplyAt(int loop, float time, bool fire) override;

private:
    struct Step {
        float at = 0.0f;
        float position = -1.0f;  // time into the tween last applied; -1: before its start
        std::unique_ptr<TweenCore> tween;  // null for a callback
        Callback callback;
        bool passed = false;  // callback: ran in the current pass
    };

    void AddStep(Step step);
    void MoveStep(Step& step, float position, int increment, bool fire);

    std::vector<Step> steps_;
    float lastInsert_ = 0.0f;
    float playhead_ = 0.0f;  // timeline position last applied
};

}  // namespace platform
