#pragma once

#include "platform/scene/Component.h"

namespace platform {

class GameObject;

// A node of the interface tree that applies to everything below it: an
// opacity, whether its elements take input, and whether they are ray cast
// targets at all. Groups combine down the hierarchy:
//
//   the effective opacity of an element is the product of the alphas of the
//   groups above it (its own object's included);
//   an element is interactable only when every group above is interactable;
//   an element is hit by the ray cast only when every group above blocks ray
//   casts: one that does not lets the pointer through to what lies beneath;
//   a group with ignoreParentGroups ends the chain: groups above it count
//   for nothing below it.
//
// Only enabled groups count. Several groups on one object all count.
class CanvasGroup final : public Cloneable<CanvasGroup> {
public:
    // The combined effect of the groups above one element.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        friend bool operator==(const State&, const State&) = default;
    };

    float alpha() const { return alpha_; }
    // Any time; clamped to [0, 1] (a tween may write it every frame).
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    // Any time; applies to the next pointer event.
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    // Any time; applies to the next ray cast.
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    // Any time.
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    // The state of the groups on and above `object`.
    static State StateOf(const GameObject& object);
    // The state below `object`, given the state `above` it: a top-down step,
    // so a walk of the tree gets each element's state in one pass.
    static State Combine(const State& above, const GameObject& object);
    // The nearest group on or above `object` that makes it not interactable;
    // null when it is interactable.
    static const CanvasGroup* FindNotInteractable(const GameObject& object);
    // The nearest group on or above `object` that lets ray casts through;
    // null when its elements can be hit.
    static const CanvasGroup* FindNotBlockingRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace platform
