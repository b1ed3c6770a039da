#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {
namespace {
// Calls `visit` with each group on `object`, in component order, until it
// returns true; true when one did. (No list is built: the interface's walks
// ask this of every object they pass.)
template <class Visit>
bool AnyCanvasGroupOn(const GameObject& object, Visit&& visit) {
    for (const auto& component : object.components()) {
        const CanvasGroup* group = detail::ComponentCast<CanvasGroup>::From(component.get());
        if (group != nullptr && visit(*group)) return true;
    }
    return false;
}

bool EndsChain(const GameObject& object) {
    return AnyCanvasGroupOn(object, [](const CanvasGroup& group) { return group.enabled() && group.ignoreParentGroups(); });
}

// The nearest enabled group, walking up from `object` to where the chain
// ends, for which `fails` holds.
template <class Predicate>
const CanvasGroup* FindUp(const GameObject& object, Predicate fails) {
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        const GameObject& step = at->gameObject();
        const CanvasGroup* failing = nullptr;
        AnyCanvasGroupOn(step, [&](const CanvasGroup& group) {
            if (group.enabled() && fails(group)) failing = &group;
            return failing != nullptr;
        });
        if (failing != nullptr) return failing;
        if (EndsChain(step)) break;
    }
    return nullptr;
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f; }

CanvasGroup::State CanvasGroup::Combine(const State& above, const GameObject& object) {
    State state = EndsChain(object) ? State{} : above;
    AnyCanvasGroupOn(object, [&state](const CanvasGroup& group) {
        if (group.enabled()) {
            state.alpha *= group.alpha_;
            state.interactable = state.interactable && group.interactable_;
            state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts_;
        }
        return false;
    });
    return state;
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        chain.push_back(&at->gameObject());
    }
    State state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Combine(state, **it);
    return state;
}

const CanvasGroup* CanvasGroup::FindNotInteractable(const GameObject& object) {
    return FindUp(object, [](const CanvasGroup& group) { return !group.interactable(); });
}

const CanvasGroup* CanvasGroup::FindNotBlockingRaycasts(const GameObject& object) {
    return FindUp(object, [](const CanvasGroup& group) { return !group.blocksRaycasts(); });
}

}  // namespace platform
