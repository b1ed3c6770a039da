#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenValue.h"

namespace platform {

class SequenceCore;
class TweenManager;

// Internal to the tween library: the state of one tween or sequence. Top
// level cores are owned by TweenManager, nested ones by their sequence; game
// code reaches them only through Tween and Sequence handles.
//
// Time model. A core plays `loops` loops of `duration` seconds (loops -1:
// without end). Its playhead is (loop, local time within the loop). Each loop
// maps local time to a timeline position: equal to it, or mirrored (duration
// minus it) in the odd loops of a yoyo. Moving the playhead applies the
// timeline position of the loop it lands in; crossing into a later loop
// first finishes the current loop, then (Restart, Incremental) rewinds the
// new loop to its start silently, so that a sequence's tweens return to their
// start values last to first.
class TweenCore {
public:
    using Callback = std::function<void()>;

    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Members are grouped by use: what every update reads first, then what
    // only starting, ending and lookups read, so that an update touches as
    // few cache lines as possible.

    // --- settings, written through the handles (read every update) ---
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool relative = false;
    float overshoot = Easing::DefaultOvershoot;
    ObjectRef target;

    // --- kept by TweenManager and SequenceCore ---
    SequenceCore* parent = nullptr;
    std::uint32_t slot = 0;    // the handle slot; 0 once released
    bool paused = false;
    bool killed = false;       // no longer runs; destroyed at the next flush
    bool completing = false;   // its OnComplete is running; it is killed next
    bool completeRequested = false;  // Complete() was called from inside its own move
    bool busy = false;         // a move of this (top level) core is on the stack
    float delayLeft = 0.0f;    // top level: waiting time before the first loop
    std::int64_t createdFrame = 0;  // top level: the engine frame it was created in

private:
    bool started_ = false;
    bool reachedEnd_ = false;
    int loop_ = 0;
    float local_ = 0.0f;
    int inheritedIncrement_ = 0;  // set by the sequence holding this core

public:
    std::function<float(float)> customEase;
    Callback onUpdate;

    // --- settings read only when starting, ending or searching; kept apart
    // and made on first write, so that an update reads fewer cache lines ---
    struct Rare {
        TweenId id;
        Callback onStart;
        Callback onStepComplete;
        Callback onComplete;
        Callback onKill;
    };
    // The rare settings, made on first use (creation-time allocation).
    Rare& rare();
    // The id, empty when none was set.
    const TweenId& id() const;
    // Runs one of the rare callbacks, when it was set (see Run).
    void RunRare(Callback Rare::*callback);

    // Whether its first update (or a Complete) has taken its start values.
    bool started() const { return started_; }
    // Whether it loops without end.
    bool Infinite() const { return loops < 0; }
    // The outermost sequence holding this core, or the core itself.
    TweenCore& Root();
    // Whether the tree this core belongs to must stop moving now: it was
    // killed or dropped, or asked to complete, by a callback.
    bool Aborted();
    // Time one run takes inside a sequence: delay plus every loop. Cores with
    // endless loops count one loop there.
    float Span() const;
    // Every loop together; infinity for endless loops.
    float TotalDuration() const;
    // The loop the playhead is in (0 for the first).
    int Loop() const { return loop_; }
    // Seconds played: in all loops, or in the current one.
    float Elapsed(bool includeLoops) const;

    // Whether this core is a sequence (holds other cores).
    virtual bool IsSequence() const { return false; }
    // False when this core, or any tween it holds, has a target that is gone.
    virtual bool TargetsAlive() const;
    // Calls `visit` for each core held by this one, depth first, in order.
    virtual void VisitChildren(const std::function<void(TweenCore&)>& visit) { (void)visit; }
    // Sets an explicit start value; false when the kind does not match.
    virtual bool SetFrom(const TweenValue& value) { (void)value; return false; }

    // Starts the core: takes its start values, then runs OnStart (when `fire`).
    void Begin(bool fire);
    // Moves the playhead to (`loop`, `local`), applying values on the way.
    // User callbacks run in the loop the playhead starts in when `fireFirst`
    // and in the loops it enters when `fireLater`. Returns true when this
    // move brought it to the end of its last loop.
    bool MoveTo(int loop, float local, bool fireFirst, bool fireLater);
    // The playhead after `seconds` more of play, capped at the end.
    void Advance(float seconds, int& loop, float& local) const;
    // The playhead at the end: of the last loop, or of the current one for
    // endless loops.
    void End(int& loop, float& local) const;
    // The playhead `elapsed` seconds after the start of the first loop
    // (endless loops count one loop; capped at the end).
    void Locate(float elapsed, int& loop, float& local) const;

    // Runs the user callback held in `slot`; an exception is logged and does
    // not stop the frame. A callback that touches a destroyed object
    // (MissingReferenceError) drops the whole tree silently, as a destroyed
    // target does. While it runs the slot is empty, so the callback may
    // replace itself, and a nested request to run the same slot is skipped.
    void Run(Callback& slot);

protected:
    TweenCore() = default;

    // Takes the start values (getters are read here, not at creation).
    virtual void Startup() = 0;
    // Applies timeline position `time` of loop `loop`; a negative time is
    // before the start. Sequences run their callbacks only when `fire`.
    virtual void ApplyAt(int loop, float time, bool fire) = 0;

    // The ease of normalized time `t`.
    float Eased(float t) const;
    // How many times the change has been added before this loop begins, for
    // Incremental loops of this core or of the sequences around it.
    int IncrementCount(int loop) const;
    // Whether loop `loop` plays backwards (the odd loops of a yoyo).
    bool IsBackward(int loop) const { return loopType == LoopType::Yoyo && (loop % 2) != 0; }
    // The timeline position of local time `local` in loop `loop`.
    float Timeline(int loop, float local) const {
        return IsBackward(loop) ? duration - local : local;
    }
    // Guards a setter or getter like Run does.
    template <class F>
    void Guard(F&& body) {
        try {
            body();
        } catch (const MissingReferenceError&) {
            DropTree();
        } catch (const std::exception& e) {
            ReportError(e.what());
        } catch (...) {
            ReportError("non-standard exception");
        }
    }

private:
    friend class SequenceCore;

    // How many times one full run adds the change (for Incremental parents).
    int NetLoops() const;
    void DropTree();
    void ReportError(std::string_view what) const;

    std::unique_ptr<Rare> rare_;
};

}  // namespace platform
