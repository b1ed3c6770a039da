#include "platform/scene/DestroyHooks.h"

#include <algorithm>

namespace platform {

// A scene holds a few hundred subscribed components at most, each with one
// hook: a flat list, with a count per owner so that a destruction without
// hooks costs one lookup. Both are never destroyed: a listener that outlives
// main may still remove its hook.
std::vector<DestroyHooks::Hook>& DestroyHooks::Hooks() {
    static auto* const hooks = new std::vector<Hook>;
    return *hooks;
}

std::unordered_map<std::uint64_t, std::uint32_t>& DestroyHooks::Counts() {
    static auto* const counts = new std::unordered_map<std::uint64_t, std::uint32_t>;
    return *counts;
}

void DestroyHooks::Add(ObjectRef owner, void* self, Run run) {
    Hooks().push_back(Hook{owner, self, run});
    ++Counts()[owner.Key()];
}

void DestroyHooks::Remove(ObjectRef owner, const void* self) {
    auto& counts = Counts();
    const auto counted = counts.find(owner.Key());
    if (counted == counts.end()) return;
    auto& hooks = Hooks();
    const auto it = std::find_if(hooks.begin(), hooks.end(),
                                 [&](const Hook& hook) { return hook.owner == owner && hook.self == self; });
    if (it == hooks.end()) return;
    hooks.erase(it);
    if (--counted->second == 0) counts.erase(counted);
}

void DestroyHooks::RunFor(ObjectRef owner) {
    // Most destroyed objects have no hook.
    if (Counts().erase(owner.Key()) == 0) return;
    auto& hooks = Hooks();
    // Taken out first: a hook that removes itself must not shift the list under the loop.
    std::vector<Hook> due;
    const auto first = std::stable_partition(hooks.begin(), hooks.end(),
                                             [&](const Hook& hook) { return !(hook.owner == owner); });
    due.assign(first, hooks.end());
    hooks.erase(first, hooks.end());
    for (const Hook& hook : due) hook.run(hook.self);
}

std::size_t DestroyHooks::Count() { return Hooks().size(); }

}  // namespace platform
