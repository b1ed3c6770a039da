/*
 * Owns the top-level tween cores and moves them on each update. active_ holds the cores in the
 * order they were adopted, and slots_ maps a handle's slot and generation to a core, so a stale
 * handle finds nothing. A core that reaches its end in Tick goes through Finish to KillCore, while
 * one whose target is gone goes to Drop, which runs no callback. Both only mark the core and free
 * its slots; Flush destroys it once the outermost Scope has closed, so callers further up the
 * stack can still read it.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenCore.h"

namespace platform {

TweenManager::Scope::~Scope() {
    if (--manager_.depth_ == 0) manager_.Flush();
}

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

// Takes ownership and returns the handle slot. A reused slot keeps the generation ReleaseSlot gave
// it. The default ease is written here, so an ease set before adoption is lost.
std::uint32_t TweenManager::Adopt(std::unique_ptr<TweenCore> core) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].core = core.get();
    core->slot = slot;
    core->ease = defaultEase_;
    core->createdFrame = Time::frameCount();
    active_.push_back(std::move(core));
    return slot;
}

TweenCore* TweenManager::Lookup(std::uint32_t slot, std::uint32_t generation) const {
    if (slot == 0 || slot >= slots_.size()) return nullptr;
    const Slot& entry = slots_[slot];
    return entry.generation == generation ? entry.core : nullptr;
}

// Hands ownership to the caller but leaves a null entry in active_ until the next flush, which is
// why the loops below test for null. The slot is untouched, so existing handles still resolve.
std::unique_ptr<TweenCore> TweenManager::Detach(TweenCore& core) {
    // Searched from the back: a tween is normally added to its sequence
    // right after it was created.
    for (auto it = active_.rbegin(); it != active_.rend(); ++it) {
        if (it->get() == &core) {
            dirty_ = true;
            return std::move(*it);
        }
    }
    return nullptr;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    TweenManager& m = Instance();
    if (m.updating_) {
        Log::Warning("[TweenManager] Update was called from inside a tween callback and was ignored");
        return;
    }
    Scope scope(m);
    // Reset even if something below throws, so the next frame still runs.
    struct Updating {
        bool& flag;
        explicit Updating(bool& f) : flag(f) { flag = true; }
        ~Updating() { flag = false; }
    } updating(m.updating_);
    // Tweens created in this frame (before this update, or by the callbacks
    // below, which append after `count`) wait for the next frame.
    const std::int64_t frame = Time::frameCount();
    const std::size_t count = m.active_.size();
    // Indexed because a callback may append to active_ and reallocate it. The scope holds back the
    // flush, so no index shifts.
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* core = m.active_[i].get();
        if (core == nullptr || core->killed || core->createdFrame == frame) continue;
        // Tested before the pause, so a paused tween whose target is gone is released too.
        if (!core->TargetsAlive()) {
            m.Drop(*core);
            continue;
        }
        if (core->paused) continue;
        m.Tick(*core, core->unscaled ? unscaledDelta : scaledDelta);
    }
}

void TweenManager::Tick(TweenCore& core, float seconds) {
    // While this is set, a Complete from one of the core's own callbacks is only recorded in
    // completeRequested and served below.
    core.busy = true;
    if (!core.started()) {
        if (core.delayLeft > 0.0f) {
            // With 0.1 s left and a step of 0.25 s, delayLeft becomes -0.15 and the tween plays
            // 0.15 s in this same update.
            core.delayLeft -= seconds;
            if (core.delayLeft > 0.0f) {
                core.busy = false;
                return;
            }
            // The part of this frame beyond the delay is played.
            seconds = -core.delayLeft;
            core.delayLeft = 0.0f;
        }
        core.Begin(true);
    }
    bool ended = false;
    if (!core.Aborted()) {
        int loop = 0;
        float local = 0.0f;
        core.Advance(seconds, loop, local);
        ended = core.MoveTo(loop, local, true, true);
    }
    core.busy = false;
    // A callback may have killed the core during the move; it still exists here because the flush
    // waits for the scope.
    if (core.killed) return;
    if (core.completeRequested) {
        // A callback asked for Complete while the tween was moving.
        core.completeRequested = false;
        CompleteCore(core);
        return;
    }
    if (ended) Finish(core);
}

void TweenManager::Finish(TweenCore& core) {
    // Stays set through OnComplete, so a Complete made there returns at once and a Kill with
    // complete goes straight to killing instead of completing again.
    core.completing = true;
    core.RunRare(&TweenCore::Rare::onComplete);
    if (!core.killed) KillCore(core, false);
}

void TweenManager::CompleteCore(TweenCore& core) {
    if (core.killed || core.completing) return;
    if (core.parent != nullptr) {
        Log::Warning("[Tween] A tween inside a sequence is completed by its sequence; Complete was ignored");
        return;
    }
    if (!core.TargetsAlive()) {
        Drop(core);
        return;
    }
    if (core.busy) {
        core.completeRequested = true;
        return;
    }
    Scope scope(*this);
    // Set for the whole jump: a callback that asks again is already served.
    core.completing = true;
    core.busy = true;
    if (!core.started()) {
        core.delayLeft = 0.0f;
        core.Begin(true);
    }
    if (!core.Aborted()) {
        // Callbacks still pending in the current loop run on the way, in time
        // order; later loops are jumped over without them.
        int loop = 0;
        float local = 0.0f;
        // With 3 loops of 2 s this gives loop 2 at local time 2, whichever loop is playing now.
        core.End(loop, local);
        core.MoveTo(loop, local, true, false);
    }
    core.busy = false;
    core.completeRequested = false;
    if (core.killed) return;
    Finish(core);
}

void TweenManager::KillCore(TweenCore& core, bool complete) {
    if (core.killed) return;
    if (core.parent != nullptr) {
        Log::Warning("[Tween] A tween inside a sequence is killed with its sequence; Kill was ignored");
        return;
    }
    if (!core.TargetsAlive()) {
        Drop(core);
        return;
    }
    if (complete && !core.completing) {
        CompleteCore(core);
        return;
    }
    Scope scope(*this);
    core.killed = true;
    // Slots are freed before the callbacks, so handles to this tree already read as inactive
    // inside OnKill. Held tweens get their OnKill before the sequence does.
    Release(core);
    core.VisitChildren([](TweenCore& child) { child.RunRare(&TweenCore::Rare::onKill); });
    core.RunRare(&TweenCore::Rare::onKill);
}

void TweenManager::Drop(TweenCore& core) {
    if (core.killed) return;
    core.killed = true;
    Release(core);
}

void TweenManager::ReleaseSlot(TweenCore& core) {
    if (core.slot == 0) return;
    Slot& entry = slots_[core.slot];
    entry.core = nullptr;
    // A handle kept from generation 5 no longer matches once the entry holds 6. Zero is skipped on
    // wraparound, as it is the generation of a default-constructed handle.
    if (++entry.generation == 0) entry.generation = 1;
    freeSlots_.push_back(core.slot);
    core.slot = 0;
}

void TweenManager::Release(TweenCore& core) {
    ReleaseSlot(core);
    core.VisitChildren([this](TweenCore& child) { ReleaseSlot(child); });
    dirty_ = true;
}

void TweenManager::Flush() {
    if (!dirty_ || depth_ != 0) return;
    dirty_ = false;
    // Order kept: later tweens keep writing after earlier ones.
    std::erase_if(active_, [](const std::unique_ptr<TweenCore>& core) { return core == nullptr || core->killed; });
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    TweenManager& m = Instance();
    // Tweens without an id compare equal to an empty one, so without this test they would all be
    // killed.
    if (id.Empty()) return 0;
    Scope scope(m);
    int count = 0;
    const std::size_t size = m.active_.size();
    for (std::size_t i = 0; i < size; ++i) {
        TweenCore* core = m.active_[i].get();
        if (core == nullptr || core->killed || !(core->id() == id)) continue;
        // Counted even when the core is in the middle of its move and its completion is only
        // requested.
        m.KillCore(*core, complete);
        ++count;
    }
    return count;
}

int TweenManager::CompleteById(const TweenId& id) { return KillById(id, true); }

int TweenManager::KillTarget(ObjectRef target, bool complete) {
    TweenManager& m = Instance();
    if (target.Empty()) return 0;
    Scope scope(m);
    int count = 0;
    const std::size_t size = m.active_.size();
    for (std::size_t i = 0; i < size; ++i) {
        TweenCore* core = m.active_[i].get();
        if (core == nullptr || core->killed || !(core->target == target)) continue;
        m.KillCore(*core, complete);
        ++count;
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    TweenManager& m = Instance();
    Scope scope(m);
    int count = 0;
    const std::size_t size = m.active_.size();
    for (std::size_t i = 0; i < size; ++i) {
        TweenCore* core = m.active_[i].get();
        if (core == nullptr || core->killed) continue;
        m.KillCore(*core, complete);
        ++count;
    }
    return count;
}

bool TweenManager::IsTweening(const TweenId& id) {
    if (id.Empty()) return false;
    const auto& active = Instance().active_;
    return std::any_of(active.begin(), active.end(), [&id](const std::unique_ptr<TweenCore>& core) {
        return core != nullptr && !core->killed && core->id() == id;
    });
}

// Counts top-level cores, paused and delayed ones included; a sequence counts as one.
std::size_t TweenManager::ActiveCount() {
    const auto& active = Instance().active_;
    return static_cast<std::size_t>(std::count_if(active.begin(), active.end(), [](const std::unique_ptr<TweenCore>& core) {
        return core != nullptr && !core->killed;
    }));
}

// Read only in Adopt, so tweens that already exist keep their ease.
void TweenManager::SetDefaultEase(Ease ease) { Instance().defaultEase_ = ease; }
Ease TweenManager::DefaultEase() { return Instance().defaultEase_; }

void TweenManager::Clear() {
    TweenManager& m = Instance();
    Scope scope(m);
    // Iterators hold here because Drop runs no user callback that could append to active_.
    for (const auto& core : m.active_) {
        if (core != nullptr) m.Drop(*core);
    }
}

}  // namespace platform
