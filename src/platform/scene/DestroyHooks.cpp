#include "platform/scene/DestroyHooks.h"

#include <algorithm>

namespace platform {

// A scene holds a few hundred subscribed components at most, each with one
// hook: a flat list scanned at each destruction costs less than a map's nodes.
std::vector<DestroyHooks::Hook>& DestroyHooks::Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}

void DestroyHooks::Add(ObjectRef owner, void* self, Run run) { Hooks().push_back(Hook{owner, self, run}); }

void DestroyHooks::Remove(ObjectRef owner, const void* self) {
    auto& hooks = Hooks();
    const auto it = std::find_if(hooks.begin(), hooks.end(),
                                 [&](const Hook& hook) { return hook.owner == owner && hook.self == self; });
    if (it != hooks.end()) hooks.erase(it);
}

void DestroyHooks::RunFor(ObjectRef owner) {
    auto& hooks = Hooks();
    // Most destroyed objects have no hook.
    if (std::none_of(hooks.begin(), hooks.end(), [&](const Hook& hook) { return hook.owner == owner; })) return;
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
