#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/core/Object.h"

namespace platform {

// Identifies a started routine; stopping a finished one does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

struct RoutineState {
    std::uint64_t id = 0;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost routine of the chain, resumed when due
    WaitCondition wait;
    ObjectRef owner;       // empty for asynchronous sequences
    bool async = false;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    std::string label;
};

// Keeps every running routine and resumes each at its point of the frame:
//   ResumeFixedStep  after each physics step and its contact callbacks,
//   ResumeAsync      after the start pass, before the frame's updates,
//   ResumeFrame      after every component's Update.
// Process-wide: asynchronous sequences outlive scene reloads; routines of
// components are stopped when their owner is destroyed or deactivated.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    // Runs `routine` at once up to its first wait. `owner` empty: an asynchronous sequence.
    RoutineHandle Start(Routine routine, ObjectRef owner, bool async, std::string label = {});
    void Stop(RoutineHandle handle);
    void StopOwnedBy(ObjectRef owner);

    void ResumeFixedStep();
    void ResumeAsync();
    void ResumeFrame();

    // Counts the physics steps that have run, for WaitForFixedUpdate.
    void NoteFixedStep() { ++fixedSteps_; }
    std::int64_t FixedSteps() const { return fixedSteps_; }

    std::size_t Count() const;
    std::size_t CountOwnedBy(ObjectRef owner) const;
    bool IsRunning(RoutineHandle handle) const;

    // Destroys every routine (end of process, test isolation).
    void Clear();

    // The routine whose body is running now, if any.
    static RoutineState* Current();

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();
    template <class Due>
    void ResumeDue(Due due);

    std::vector<std::unique_ptr<RoutineState>> routines_;
    // How many entries of routines_ each owner has, so stopping the routines
    // of a component that has none (most of those torn down) looks no further.
    std::unordered_map<std::uint64_t, std::uint32_t> owners_;
    // Some routine may have finished since the last Compact; when not, Compact
    // has nothing to take out.
    bool maybeFinished_ = false;
    std::uint64_t nextId_ = 1;
    std::int64_t fixedSteps_ = 0;
    int passDepth_ = 0;
};

// Starts an asynchronous sequence owned by the process (see RoutineScheduler).
RoutineHandle RunAsync(Routine routine, std::string label = {});

}  // namespace platform
