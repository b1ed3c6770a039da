#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// Work that ends when a component's OnDestroy has run, before its memory
// goes: the scene calls a component's hooks right after its OnDestroy, as it
// stops the routines the component owns. A component's listeners on the event
// bus end this way, so a record raised by a later OnDestroy of the same
// teardown never reaches a component whose OnDestroy is over.
// Main thread only.
class DestroyHooks {
public:
    using Run = void (*)(void* self);

    // Calls `run(self)` once, right after the OnDestroy of `owner`. The caller
    // removes the hook when `self` goes first.
    static void Add(ObjectRef owner, void* self, Run run);
    // Removes the hook of `self` for `owner`; nothing when there is none.
    static void Remove(ObjectRef owner, const void* self);
    // Runs and forgets every hook of `owner`, in order of addition. Called
    // by the scene; a hook may remove itself or others while it runs.
    static void RunFor(ObjectRef owner);
    // The number of hooks held, for tests.
    static std::size_t Count();

private:
    struct Hook {
        ObjectRef owner;
        void* self;
        Run run;
    };
    static std::vector<Hook>& Hooks();
    // How many hooks each owner holds (by slot and generation), so the
    // destruction of an owner without any looks no further.
    static std::unordered_map<std::uint64_t, std::uint32_t>& Counts();
};

}  // namespace platform
