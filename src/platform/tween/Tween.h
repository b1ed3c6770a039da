#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/PathOptions.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenValue.h"

namespace platform {

class TweenCore;

// A handle to a tween owned by TweenManager: a value tween (To), a path
// tween (PathTo) or a sequence (see Sequence). Copying a handle copies the
// reference, not the tween. Once the tween has finished, was killed or was
// dropped, the handle reads as inactive: control calls and queries on it do
// nothing (settings log a warning), so a field can keep a handle and call
// Kill or Complete on it at any time. A default-constructed handle refers to
// nothing.
//
// Life of a tween (TweenManager has the frame order):
//   created -> [next frame's update] start values read, OnStart -> moves every
//   update, OnUpdate after each step, OnStepComplete after each loop ->
//   at the end OnComplete, then OnKill; released.
//   Kill(): OnKill only, values stay where they are. Complete(): jumps to the
//   end (pending sequence callbacks run), OnComplete, OnKill.
//   Target destroyed: dropped at its next update, no callback at all.
//   A callback, getter or setter that throws is logged as an error and the
//   frame goes on; one that meets a destroyed object (MissingReferenceError)
//   drops the tween silently, like a destroyed target.
//
// Settings (Set..., From, On...) are meant to be made right after creation,
// before the first update; they return the handle for chaining. A tween put
// into a sequence is driven by it: Kill, Complete, Pause, Play, SetLoops and
// SetDelay on it are refused with a warning. Main thread only.
class Tween {
public:
    Tween() = default;

    // A tween of the value read by `getter` (once, when the tween starts) to
    // `end` over `duration` seconds, written through `setter` on every step.
    // The value's kind is the getter's result: float, int (rounded), glm::vec2,
    // vec3, vec4 (colours) or glm::quat (shortest arc).
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter,
                    std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>> end, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, glm::vec2> ||
                          std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
                          std::is_same_v<T, glm::quat>,
                      "tweens animate float, int, glm::vec2/3/4 or glm::quat values");
        return Create<T>(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), end,
                         duration);
    }
    // A move along a Catmull-Rom spline from the value `getter` gives when the
    // tween starts through every point of `waypoints`, in `duration` seconds.
    static Tween PathTo(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                        std::vector<glm::vec3> waypoints, float duration, PathOptions options = {});
    // Runs `callback` once `delay` seconds from the next update.
    static Tween DelayedCall(float delay, std::function<void()> callback);

    // --- settings ---
    // The ease (TweenManager::DefaultEase unless set); `overshoot` is used by
    // the Back eases. On a sequence, whose timeline is not eased, it is refused.
    Tween& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot);
    // A custom curve from normalized time to progress (0 -> 0 and 1 -> 1 are
    // up to the curve).
    Tween& SetEase(std::function<float(float)> curve);
    // `loops` loops in all (-1: without end; 0 counts as 1). A tween of zero
    // length has nothing to loop and ends at its first update.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Waits `seconds` before the first loop (inside a sequence: after the
    // sequence reaches it). Only before the tween starts.
    Tween& SetDelay(float seconds);
    Tween& SetId(TweenId id);
    // The engine object this tween animates: when it is gone the tween is
    // dropped silently. Sequences are dropped when any of their tweens' targets is gone.
    Tween& SetTarget(ObjectRef target);
    // Runs on unscaled time (keeps moving while the game's time scale is 0).
    // A tween inside a sequence follows its sequence.
    Tween& SetUpdate(bool unscaled);
    // The end value is an offset from the start value (a rotation is turned
    // further about its own axes; path waypoints are offsets from the start).
    Tween& SetRelative(bool relative = true);
    // Starts from `start` instead of the value read by the getter; the kind
    // must match the tween's. Applied at the first update, never at creation.
    Tween& From(float start) { return FromValue(start); }
    Tween& From(int start) { return FromValue(start); }
    Tween& From(glm::vec2 start) { return FromValue(start); }
    Tween& From(glm::vec3 start) { return FromValue(start); }
    Tween& From(glm::vec4 start) { return FromValue(start); }
    Tween& From(glm::quat start) { return FromValue(start); }

    // Callbacks; each replaces the previous one of its kind.
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // --- control: top-level tweens only; no effect on an inactive handle ---
    // Stops where it is and releases the tween; OnKill runs. With `complete`
    // it completes instead (see Complete).
    void Kill(bool complete = false);
    // Jumps to the end: a tween to its end value, a sequence's tweens each to
    // theirs, with every sequence callback not yet run in the current loop
    // run once, in time order; then OnComplete and OnKill. Endless loops end
    // at the end of the current loop. A tween that has not started yet takes
    // its start values first. Safe inside the tween's own callbacks.
    void Complete();
    void Pause();
    void Play();

    // --- queries ---
    // Neither finished, killed nor dropped.
    bool IsActive() const;
    // Active and not paused (also while waiting for its start or its delay).
    bool IsPlaying() const;
    // Whether its first update has happened.
    bool IsStarted() const;
    // Seconds played since it started, delay excluded: in all loops, or in
    // the current loop only.
    float Elapsed(bool includeLoops = true) const;
    // Length of one loop, or of every loop (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    // Loops finished so far.
    int CompletedLoops() const;

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    TweenCore* Core() const;
    // The core for a setting; logs `what` when the handle is inactive.
    TweenCore* CoreFor(const char* what) const;

private:
    friend class Sequence;

    template <class T>
    static Tween Create(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
    static Tween Register(std::unique_ptr<TweenCore> core);
    Tween& FromValue(const TweenValue& start);

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace platform
