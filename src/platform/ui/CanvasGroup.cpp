#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {
namespace {
bool EndsChain(const GameObject& object) {
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->enabled() && group->ignoreParentGroups()) return true;
    }
    return false;
}

// The nearest enabled group, walking up from `object` to where the chain
// ends, for which `fails` holds.
template <class Predicate>
const CanvasGroup* FindUp(const GameObject& object, Predicate fails) {
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        const GameObject& step = at->gameObject();
        for (const CanvasGroup* group : step.GetComponents<CanvasGroup>()) {
            if (group->enabled() && fails(*group)) return group;
        }
        if (EndsChain(step)) break;
    }
    return nullptr;
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f; }

CanvasGroup::State CanvasGroup::Combine(const State& above, const GameObject& object) {
    State state = EndsChain(object) ? State{} : above;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        state.alpha *= group->alpha_;
        state.interactable = state.interactable && group->interactable_;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
    }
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
