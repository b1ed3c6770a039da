/*
 * Implements a light handle to tweens owned by the TweenManager. The creating functions build a
 * core and pass it to Register, which trades it for a slot and a generation; later calls look the
 * core up again from those two numbers, so the handle holds no pointer that could dangle. Settings
 * go through CoreFor, which warns about ended tweens, while Kill, Complete, Pause, Play and the
 * queries use Core and quietly do nothing or return a default. Some settings are refused once a
 * tween has started or joined a sequence, because their values are already in use.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/tween/PathTweenCore.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTweenCore.h"

namespace platform {

namespace {
// NaN fails this comparison as well, so it is also replaced by 0.
float NonNegative(float seconds, const char* what) {
    if (seconds >= 0.0f) return seconds;
    Log::Warning(std::string("[Tween] A negative ") + what + " was given; 0 is used");
    return 0.0f;
}
}  // namespace

// The manager owns the core from Adopt on. The generation is read right after, so the handle
// matches this use of the slot and not a later one.
Tween Tween::Register(std::unique_ptr<TweenCore> core) {
    TweenManager& manager = TweenManager::Instance();
    const std::uint32_t slot = manager.Adopt(std::move(core));
    return Tween(slot, manager.GenerationOf(slot));
}

template <class T>
Tween Tween::Create(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return Register(std::make_unique<ValueTweenCore<T>>(std::move(getter), std::move(setter), end,
                                                        NonNegative(duration, "duration")));
}

// The template's body is defined here, so each value type needs its instantiation here; using a
// type that is not listed would fail to link.
template Tween Tween::Create<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tween::Create<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tween::Create<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float);
template Tween Tween::Create<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float);
template Tween Tween::Create<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float);
template Tween Tween::Create<glm::quat>(std::function<glm::quat()>, std::function<void(glm::quat)>, glm::quat, float);

Tween Tween::PathTo(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                    std::vector<glm::vec3> waypoints, float duration, PathOptions options) {
    // Only a warning: the path is then built from the start point alone.
    if (waypoints.empty()) Log::Warning("[Tween] A path tween without waypoints stays where it starts");
    return Register(std::make_unique<PathTweenCore>(std::move(getter), std::move(setter), std::move(waypoints),
                                                    NonNegative(duration, "duration"), options));
}

Tween Tween::DelayedCall(float delay, std::function<void()> callback) {
    auto sequence = std::make_unique<SequenceCore>();
    sequence->AppendInterval(NonNegative(delay, "delay"));
    // Placed after the interval, when the duration already equals the delay: with a delay of 2 the
    // callback sits at 2.
    sequence->InsertCallback(sequence->duration, std::move(callback));
    return Register(std::move(sequence));
}

TweenCore* Tween::Core() const { return TweenManager::Instance().Lookup(slot_, generation_); }

TweenCore* Tween::CoreFor(const char* what) const {
    TweenCore* core = Core();
    // Slot 0 marks an empty handle and gets no warning here; Sequence::Editable adds its own.
    if (core == nullptr && slot_ != 0) {
        Log::Warning(std::string("[Tween] ") + what + " on a tween that is no longer active was ignored");
    }
    return core;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenCore* core = CoreFor("SetEase")) {
        if (core->IsSequence()) {
            Log::Warning("[Tween] A sequence's timeline is not eased; set the ease of its tweens instead");
        } else {
            core->ease = ease;
            core->overshoot = overshoot;
            core->customEase = nullptr;
        }
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (TweenCore* core = CoreFor("SetEase")) {
        if (core->IsSequence()) {
            Log::Warning("[Tween] A sequence's timeline is not eased; set the ease of its tweens instead");
        } else {
            core->customEase = std::move(curve);
        }
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenCore* core = CoreFor("SetLoops");
    if (core == nullptr) return *this;
    // The sequence used the tween's span to set its own length when the tween was added, so a new
    // loop count would no longer fit it.
    if (core->parent != nullptr) {
        Log::Warning("[Tween] The loops of a tween inside a sequence are fixed when it is added; SetLoops was ignored");
        return *this;
    }
    // Any negative count is stored as -1: -5 becomes -1, 0 becomes 1 and 3 stays 3.
    core->loops = loops < 0 ? -1 : std::max(1, loops);
    core->loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenCore* core = CoreFor("SetDelay");
    if (core == nullptr) return *this;
    // A sequence subtracts the delay from the tween's position on each move, so a later change
    // would shift a tween already placed.
    if (core->parent != nullptr || core->started()) {
        Log::Warning("[Tween] SetDelay only works before the tween starts and before it is added to a sequence");
        return *this;
    }
    core->delay = NonNegative(seconds, "delay");
    core->delayLeft = core->delay;
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    if (TweenCore* core = CoreFor("SetId")) core->rare().id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(ObjectRef target) {
    if (TweenCore* core = CoreFor("SetTarget")) core->target = target;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenCore* core = CoreFor("SetUpdate")) core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenCore* core = CoreFor("SetRelative");
    if (core == nullptr) return *this;
    // PathTweenCore::Startup, for one, reads the flag once when the tween starts, so a later
    // change would come too late. A tween inside a sequence can still be changed until the
    // timeline reaches it.
    if (core->started()) {
        Log::Warning("[Tween] SetRelative only works before the tween starts");
        return *this;
    }
    core->relative = relative;
    return *this;
}

// SetFrom checks the kind of value held in `start`: a path tween, for example, accepts a glm::vec3
// and refuses the rest.
Tween& Tween::FromValue(const TweenValue& start) {
    TweenCore* core = CoreFor("From");
    if (core == nullptr) return *this;
    if (core->started()) {
        Log::Warning("[Tween] From only works before the tween starts");
    } else if (!core->SetFrom(start)) {
        Log::Warning("[Tween] From was given a value of another kind than the tween's and was ignored");
    }
    return *this;
}

// Each event holds one callback: a second call replaces the first. The same goes for the four
// setters that follow.
Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenCore* core = CoreFor("OnStart")) core->rare().onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* core = CoreFor("OnUpdate")) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenCore* core = CoreFor("OnStepComplete")) core->rare().onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* core = CoreFor("OnComplete")) core->rare().onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenCore* core = CoreFor("OnKill")) core->rare().onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenCore* core = Core()) TweenManager::Instance().KillCore(*core, complete);
}

void Tween::Complete() {
    if (TweenCore* core = Core()) TweenManager::Instance().CompleteCore(*core);
}

void Tween::Pause() {
    TweenCore* core = Core();
    if (core == nullptr) return;
    // Insert cleared this flag when the tween joined the sequence; from then on the outermost
    // sequence's pause decides.
    if (core->parent != nullptr) {
        Log::Warning("[Tween] A tween inside a sequence is paused with its sequence; Pause was ignored");
        return;
    }
    core->paused = true;
}

void Tween::Play() {
    TweenCore* core = Core();
    if (core == nullptr) return;
    if (core->parent != nullptr) {
        Log::Warning("[Tween] A tween inside a sequence plays with its sequence; Play was ignored");
        return;
    }
    core->paused = false;
}

bool Tween::IsActive() const { return Core() != nullptr; }

// Also true for a tween that has not started yet: only a dead handle, or a pause on the tween or a
// sequence around it, gives false.
bool Tween::IsPlaying() const {
    const TweenCore* core = Core();
    if (core == nullptr) return false;
    // A nested tween plays when its sequence does.
    for (const TweenCore* at = core; at != nullptr; at = at->parent) {
        if (at->paused) return false;
    }
    return true;
}

bool Tween::IsStarted() const {
    const TweenCore* core = Core();
    return core != nullptr && core->started();
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenCore* core = Core();
    return core != nullptr ? core->Elapsed(includeLoops) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    const TweenCore* core = Core();
    if (core == nullptr) return 0.0f;
    return includeLoops ? core->TotalDuration() : core->duration;
}

int Tween::CompletedLoops() const {
    const TweenCore* core = Core();
    if (core == nullptr) return 0;
    const int loop = core->Loop();
    // A loop that has reached its full length counts as completed even before Loop moves on: Loop
    // 2 with 1 s elapsed of 1 s gives 3, with 0.5 s it gives 2.
    return core->duration > 0.0f && core->Elapsed(false) >= core->duration ? loop + 1 : loop;
}

}  // namespace platform
