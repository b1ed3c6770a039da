/*
 * Keeps steps sorted by time and plays them by moving a playhead. The building methods place steps
 * and grow the duration; ApplyAt compares the new time with the playhead to pick a direction, then
 * sends tweens through MoveStep and runs or re-arms callbacks. Each tween step remembers the
 * position last applied, so a tween that has not moved is skipped. User callbacks can end the
 * sequence in the middle of a pass, which is why Aborted is checked between steps.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <utility>

namespace platform {

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    for (const Step& step : steps_) {
        if (step.tween && !step.tween->TargetsAlive()) return false;
    }
    return true;
}

void SequenceCore::VisitChildren(const std::function<void(TweenCore&)>& visit) {
    for (Step& step : steps_) {
        if (!step.tween) continue;
        visit(*step.tween);
        step.tween->VisitChildren(visit);
    }
}

void SequenceCore::AddStep(Step step) {
    // After every step at the same position: ties keep the order of adding.
    const auto place = std::upper_bound(steps_.begin(), steps_.end(), step.at,
                                        [](float at, const Step& other) { return at < other.at; });
    steps_.insert(place, std::move(step));
}

void SequenceCore::InsertTween(float at, std::unique_ptr<TweenCore> tween) {
    at = std::max(0.0f, at);
    tween->parent = this;
    // A 2 s tween placed at 1 stretches a shorter sequence to 3 s; a longer sequence keeps its
    // length.
    duration = std::max(duration, at + tween->Span());
    lastInsert_ = at;
    Step step;
    step.at = at;
    step.tween = std::move(tween);
    AddStep(std::move(step));
}

void SequenceCore::InsertCallback(float at, Callback callback) {
    at = std::max(0.0f, at);
    duration = std::max(duration, at);
    lastInsert_ = at;
    Step step;
    step.at = at;
    step.callback = std::move(callback);
    AddStep(std::move(step));
}

void SequenceCore::AppendInterval(float seconds) {
    // Taken before the sequence grows, so a Join after an interval starts with the interval and
    // not after it.
    lastInsert_ = duration;
    duration += std::max(0.0f, seconds);
}

void SequenceCore::PrependInterval(float seconds) {
    seconds = std::max(0.0f, seconds);
    for (Step& step : steps_) step.at += seconds;
    duration += seconds;
    lastInsert_ += seconds;
}

void SequenceCore::MoveStep(Step& step, float position, int increment, bool fire) {
    TweenCore& tween = *step.tween;
    step.position = position;
    tween.inheritedIncrement_ = increment;
    const float inner = position - tween.delay;
    if (!tween.started()) {
        if (inner < 0.0f) return;  // still inside its delay
        tween.Begin(fire);
        if (Aborted()) return;
    }
    int loop = 0;
    float local = -1.0f;  // before its start: back to the start values
    // With a delay of 1, position 3 gives an inner time of 2, which Locate splits into a loop and
    // a time within it.
    if (inner >= 0.0f) tween.Locate(inner, loop, local);
    const bool ended = tween.MoveTo(loop, local, fire, fire);
    if (ended && fire && !Aborted()) tween.RunRare(&TweenCore::Rare::onComplete);
}

void SequenceCore::ApplyAt(int loop, float time, bool fire) {
    const int increment = IncrementCount(loop);
    // Equal times count as forward, so a callback at 0 runs on a first move to 0.
    const bool forward = time >= playhead_;
    playhead_ = time;
    if (forward) {
        for (Step& step : steps_) {
            if (step.at > time) break;
            if (!step.tween) {
                if (step.passed) continue;
                // Marked before the call, so that a pass begun from inside the callback would not
                // run it a second time.
                step.passed = true;
                if (fire) Run(step.callback);
            } else {
                const float position = std::min(time - step.at, step.tween->Span());
                if (position == step.position) continue;
                MoveStep(step, position, increment, fire);
            }
            if (Aborted()) return;
        }
        return;
    }
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        Step& step = *it;
        if (!step.tween) {
            // Equality re-arms too: after a rewind to 0, a callback at 0 has to run again in the
            // next loop.
            if (step.at >= time) step.passed = false;
            continue;
        }
        if (!step.tween->started()) continue;
        const float into = time - step.at;
        const float position = into <= 0.0f ? -1.0f : std::min(into, step.tween->Span());
        if (position == step.position) continue;
        MoveStep(step, position, increment, fire);
        if (Aborted()) return;
    }
}

}  // namespace platform
