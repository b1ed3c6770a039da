/*
 * Owns the started routines and resumes those whose wait is due. Start runs a body at once through
 * Resume; later the three public passes select waits by kind through ResumeDue. Ending a routine
 * only marks it finished, and Compact removes and destroys it afterwards. While a pass is under
 * way passDepth_ holds back the compaction that Resume and the stop calls would do, so the list
 * does not shrink under the loop.
 */
#include "platform/async/RoutineScheduler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {
namespace {
// Set by Resume for the time a body runs and null outside it.
thread_local RoutineState* g_currentRoutine = nullptr;
}

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineState* RoutineScheduler::Current() { return g_currentRoutine; }

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectRef owner, bool async, std::string label) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->root = routine.Release();
    state->leaf = state->root;
    state->owner = owner;
    state->async = async;
    state->label = std::move(label);
    // Must precede the first resume: awaiting and finishing both reach the scheduler's state
    // through the promise.
    state->root.promise().state = state.get();
    RoutineState& started = *state;
    // Compact takes this count back when it removes the entry, so the two must stay paired.
    if (!owner.Empty()) ++owners_[owner.Key()];
    routines_.push_back(std::move(state));
    // Copied before Resume, because a routine that ends without waiting may already have its state
    // freed when Resume returns.
    const RoutineHandle handle{started.id};
    Resume(started);
    return handle;
}

void RoutineScheduler::Resume(RoutineState& state) {
    // Calls nest when a body starts another routine, so the outer routine is put back afterwards
    // rather than null.
    RoutineState* previous = g_currentRoutine;
    g_currentRoutine = &state;
    state.running = true;
    // Clears the old condition before the body runs, as the body's next wait writes a new one into
    // the same place.
    state.wait = WaitCondition{};
    state.leaf.resume();
    state.running = false;
    g_currentRoutine = previous;
    if (state.finished) {
        Finish(state);
    } else if (state.stopRequested) {
        // The stop came while the body was running. It has now reached a suspension point, where
        // its frame can be destroyed.
        state.finished = true;
    }
    if (state.finished) maybeFinished_ = true;
    // Has to stay last: Compact may free the state that this reference names.
    if (state.finished && passDepth_ == 0) Compact();
}

void RoutineScheduler::Finish(RoutineState& state) {
    std::exception_ptr error = state.root.promise().error;
    if (!error) return;
    try {
        // Rethrown only to sort the error by type; none of these handlers passes it on to the pass
        // that resumed the routine.
        std::rethrow_exception(error);
    } catch (const MissingReferenceError&) {
        // What the sequence worked on is gone (a reload, a destroyed object).
        if (!state.async) Log::Error("[Routine] " + state.label + " touched a destroyed object");
    } catch (const std::exception& e) {
        Log::Error(std::string(state.async ? "[Async] Unhandled error in " : "[Routine] Unhandled error in ") +
                   (state.label.empty() ? "a sequence" : state.label) + ": " + e.what());
    } catch (...) {
        Log::Error("[Routine] Unhandled non-standard error");
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& state : routines_) {
        if (state->id == handle.id && !state->finished) {
            if (state->running) {
                // A frame cannot be destroyed while it executes, as when a routine stops itself,
                // so Resume completes the stop once the body suspends.
                state->stopRequested = true;
            } else {
                state->finished = true;
                maybeFinished_ = true;
            }
        }
    }
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopOwnedBy(ObjectRef owner) {
    if (owner.Empty()) return;
    // The count still includes finished entries that Compact has not yet removed, so a hit does
    // not promise a live routine.
    if (owners_.contains(owner.Key())) {
        for (auto& state : routines_) {
            if (state->owner == owner && !state->finished) {
                if (state->running) {
                    state->stopRequested = true;
                } else {
                    state->finished = true;
                    maybeFinished_ = true;
                }
            }
        }
    }
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // Destroying a frame can run destructors that stop other routines; take
    // the finished ones out first.
    // Most calls (a stop for each component torn down) find nothing to take out.
    if (!maybeFinished_) return;
    maybeFinished_ = false;
    bool anyDone = false;
    for (const auto& state : routines_) {
        if (!state->finished) continue;
        // One finished while it runs goes at a later call.
        if (state->running) {
            // Clear can mark a running routine finished. It stays in the list, and the flag is
            // raised again so that a later call looks once more.
            maybeFinished_ = true;
        } else {
            anyDone = true;
        }
    }
    if (!anyDone) return;
    const auto kept = [](const auto& state) { return !state->finished || state->running; };
    std::vector<std::unique_ptr<RoutineState>> done;
    // Keeps the start order of the rest: from A, B, C with B finished, the list becomes A, C and B
    // moves to done. The counts are lowered before the frames are destroyed, so destructors that
    // call back in find list and counts in agreement.
    auto keep = std::stable_partition(routines_.begin(), routines_.end(), kept);
    std::move(keep, routines_.end(), std::back_inserter(done));
    routines_.erase(keep, routines_.end());
    for (const auto& state : done) {
        if (state->owner.Empty()) continue;
        const auto counted = owners_.find(state->owner.Key());
        if (--counted->second == 0) owners_.erase(counted);
    }
    for (auto& state : done) {
        // Destroying the root is enough for the chain: a child's frame belongs to the Routine it
        // was awaited through, whose destructor destroys it.
        if (state->root) state->root.destroy();
    }
}

template <class Due>
void RoutineScheduler::ResumeDue(Due due) {
    ++passDepth_;
    // By index: routines started meanwhile are appended and not due yet.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        // The states are held by pointer, so this reference survives the list growing when the
        // body starts other routines.
        RoutineState& state = *routines_[i];
        if (state.finished || state.running) continue;
        // Tested before the condition, so a predicate is not called once its owner can no longer
        // be found. Asynchronous sequences have no owner to look up.
        if (!state.async && Object::Find(state.owner) == nullptr) {
            state.finished = true;
            maybeFinished_ = true;
            continue;
        }
        if (due(state.wait)) Resume(state);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeFixedStep() {
    // A wait stamped at step 7 is not due while the count is 7, only from 8 on. A routine that
    // waits again during this pass therefore stays parked until a later step.
    const std::int64_t steps = fixedSteps_;
    ResumeDue([steps](const WaitCondition& wait) {
        return wait.kind == WaitCondition::Kind::FixedStep && wait.afterStep < steps;
    });
}

void RoutineScheduler::ResumeAsync() {
    const double now = Time::realtimeSinceStartup();
    ResumeDue([now](const WaitCondition& wait) {
        return wait.kind == WaitCondition::Kind::AsyncDelay && now >= wait.until - 1e-9;
    });
}

void RoutineScheduler::ResumeFrame() {
    // Read once, so that all waits in this pass are measured against the same moment.
    const std::int64_t frame = Time::frameCount();
    const double gameTime = Time::time();
    const double now = Time::realtimeSinceStartup();
    ResumeDue([&](const WaitCondition& wait) {
        switch (wait.kind) {
            case WaitCondition::Kind::NextFrame: return frame > wait.afterFrame;
            // The tolerance accepts a clock a hair short of the target: with until at 10.5, a time
            // of 10.4999995 is already due.
            case WaitCondition::Kind::GameSeconds: return gameTime >= wait.until - 1e-6;
            case WaitCondition::Kind::RealSeconds: return now >= wait.until - 1e-9;
            // The predicate is called last, so a wait begun in frame 12 first calls it in frame
            // 13, even if it would already hold.
            case WaitCondition::Kind::Predicate: return frame > wait.afterFrame && wait.predicate && wait.predicate();
            default: return false;
        }
    });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->finished; }));
}

std::size_t RoutineScheduler::CountOwnedBy(ObjectRef owner) const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [owner](const auto& s) {
        return !s->finished && s->owner == owner;
    }));
}

// True for a parked routine too; the state's running flag is narrower and covers only the time its
// body executes.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [handle](const auto& s) { return s->id == handle.id && !s->finished; });
}

void RoutineScheduler::Clear() {
    for (auto& state : routines_) state->finished = true;
    maybeFinished_ = true;
    Compact();
}

RoutineHandle RunAsync(Routine routine, std::string label) {
    // The empty owner puts the sequence beyond StopOwnedBy, and the async flag exempts it from the
    // owner check in ResumeDue.
    return RoutineScheduler::Instance().Start(std::move(routine), ObjectRef{}, true, std::move(label));
}

}  // namespace platform
