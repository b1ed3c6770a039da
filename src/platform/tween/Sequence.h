#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace platform {

class SequenceCore;

// A handle to a sequence: a timeline of tweens and callbacks, each placed at
// a time position, played as one tween (loops, id, target, unscaled time,
// callbacks, Kill, Complete and the queries all work as on Tween).
//
// Binding semantics, relied on by the panels and the feedback code:
//   - A new sequence starts by itself on the next frame's
//     TweenManager::Update, never in the frame that built it; even a
//     sequence of zero length runs its callbacks one frame later.
//   - Insert places a tween at a time position; Append places it at the
//     current end (the end of the last tween, callback or interval, whichever
//     is latest); AppendCallback runs its callback when the timeline reaches
//     that point; AppendInterval adds a pause at the end.
//   - A tween of the sequence takes its start values when the timeline first
//     reaches it, not when the sequence is built.
//   - Complete() makes every tween jump to its end value and runs every
//     callback not yet run (in time order, once each), then OnComplete.
//   - Kill() stops it where it is and runs nothing more but OnKill.
//   - Restart and Incremental loops rewind the tweens between loops (last to
//     first); the callbacks run again in every loop. In a yoyo the timeline
//     plays backwards in every second loop, moving its tweens back; callbacks
//     run only when the timeline passes them forwards.
// A sequence is built right after Create, before the next update: once it
// has started, or once it was put inside another sequence, it no longer
// changes (refused with a warning). Tweens added to it are owned and driven
// by it; they must not have started and must not be in another sequence.
class Sequence : public Tween {
public:
    Sequence() = default;

    // A new, empty sequence; `target` as in SetTarget (give the component
    // whose callbacks it runs, so that a destroyed owner drops it).
    static Sequence Create(ObjectRef target = {});

    // Adds `tween` at the current end.
    Sequence& Append(const Tween& tween);
    // Adds `tween` at `time` seconds from the start.
    Sequence& Insert(float time, const Tween& tween);
    // Adds `tween` at the position of the last tween, callback or interval added.
    Sequence& Join(const Tween& tween);
    // Adds a pause of `seconds` at the end.
    Sequence& AppendInterval(float seconds);
    // Adds a pause of `seconds` at the start, moving everything later.
    Sequence& PrependInterval(float seconds);
    // Runs `callback` when the timeline reaches the current end.
    Sequence& AppendCallback(std::function<void()> callback);
    // Runs `callback` when the timeline reaches `time` seconds.
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // The settings of Tween, returning the sequence for chaining.
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetId(TweenId id) { Tween::SetId(std::move(id)); return *this; }
    Sequence& SetTarget(ObjectRef target) { Tween::SetTarget(target); return *this; }
    Sequence& SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return *this; }
    Sequence& OnStart(std::function<void()> callback) { Tween::OnStart(std::move(callback)); return *this; }
    Sequence& OnUpdate(std::function<void()> callback) { Tween::OnUpdate(std::move(callback)); return *this; }
    Sequence& OnStepComplete(std::function<void()> callback) { Tween::OnStepComplete(std::move(callback)); return *this; }
    Sequence& OnComplete(std::function<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }
    Sequence& OnKill(std::function<void()> callback) { Tween::OnKill(std::move(callback)); return *this; }

private:
    explicit Sequence(const Tween& handle) : Tween(handle) {}
    // The sequence to build on, or null (with a warning) when it cannot change.
    SequenceCore* Editable(const char* what) const;
};

}  // namespace platform
