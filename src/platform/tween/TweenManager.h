#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenId.h"

namespace platform {

class TweenCore;

// The process-wide owner of every tween and sequence (see Tween, Sequence).
//
// Ownership. The manager owns every top-level tween; a tween added to a
// sequence is handed over to that sequence, which owns and drives it from
// then on. Game code holds Tween / Sequence handles, which read as inactive
// once the tween has finished, was killed or was dropped. Tweens are not tied
// to a scene: they survive a scene reload, and those whose target was
// destroyed are dropped at their next update.
//
// Update order. The engine calls Update once per frame, after the
// components' Update and the routines that wait for the frame. Top-level
// tweens are updated in the order they were created, each on scaled time,
// or on unscaled time when it was set so. A tween starts in the first Update
// of a later frame (Time::frameCount) than the one it was created in, never
// in the frame that built it, wherever in that frame it was made (a
// component's Update, a tap, a routine, a tween callback), and moves by that
// frame's time: a 0.25 s tween made in frame F plays in frames F+1 to F+15
// at 60 frames a second. In each tween's first update it takes its start
// values, runs OnStart, then moves. Update therefore belongs after
// Time::BeginFrame; calls without a new frame start nothing new.
//
// Ending. A tween that reaches its end runs OnComplete, is killed (OnKill)
// and is released. Complete() jumps to the end and ends the same way; Kill()
// stops where it is, runs OnKill and nothing else. A tween with a target
// (an engine object) whose target is gone is dropped silently: no callback
// runs, nothing is logged. Killed tweens are released at the end of the
// outermost manager call, so killing a tween inside its own callback is safe.
//
// Main thread only, like everything that touches the scene.
class TweenManager {
public:
    // Advances every running top-level tween by one frame. Called by the
    // engine's frame loop (and by tests); must not be called from inside a
    // tween callback (refused with a warning).
    static void Update(float scaledDelta, float unscaledDelta);

    // Kills (or with `complete`, completes) every top-level tween with this
    // id; returns how many. An empty id matches nothing.
    static int KillById(const TweenId& id, bool complete = false);
    // Completes every top-level tween with this id; returns how many.
    static int CompleteById(const TweenId& id);
    // Kills (or completes) every top-level tween whose own target is `target`
    // (not sequences that merely contain such a tween); returns how many.
    static int KillTarget(ObjectRef target, bool complete = false);
    // Kills (or completes) every top-level tween; returns how many.
    static int KillAll(bool complete = false);
    // Whether a live top-level tween carries this id.
    static bool IsTweening(const TweenId& id);
    // Live top-level tweens (sequences count once, with everything inside).
    static std::size_t ActiveCount();

    // The ease of tweens created from now on that set none (OutQuad unless changed).
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();

    // Drops every tween silently (no callbacks): test isolation, shutdown.
    static void Clear();

private:
    friend class Tween;
    friend class Sequence;
    friend class TweenCore;

    struct Slot {
        TweenCore* core = nullptr;
        std::uint32_t generation = 1;
    };
    // Keeps released cores alive while a manager call is on the stack.
    class Scope {
    public:
        explicit Scope(TweenManager& manager) : manager_(manager) { ++manager_.depth_; }
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TweenManager& manager_;
    };

    static TweenManager& Instance();

    // Takes a new top-level core; returns its handle slot.
    std::uint32_t Adopt(std::unique_ptr<TweenCore> core);
    std::uint32_t GenerationOf(std::uint32_t slot) const { return slots_[slot].generation; }
    // The live core of a handle, or null.
    TweenCore* Lookup(std::uint32_t slot, std::uint32_t generation) const;
    // Hands a top-level core over to a sequence.
    std::unique_ptr<TweenCore> Detach(TweenCore& core);

    void Tick(TweenCore& core, float seconds);
    void Finish(TweenCore& core);
    void CompleteCore(TweenCore& core);
    void KillCore(TweenCore& core, bool complete);
    void Drop(TweenCore& core);
    void Release(TweenCore& core);
    void ReleaseSlot(TweenCore& core);
    void Flush();

    std::vector<std::unique_ptr<TweenCore>> active_;  // creation order; null once handed over
    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 is never used
    std::vector<std::uint32_t> freeSlots_;
    int depth_ = 0;
    bool updating_ = false;
    bool dirty_ = false;  // active_ holds killed or handed-over entries
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace platform
