/*
 * Fans Play and Stop out to the animations gathered once in Awake; the search can also return the
 * composite itself, which is left out, because a member equal to `this` would make Play call
 * itself without end.
 */
#include "presentation/uianimation/UICompositeAnimation.h"

#include "platform/scene/GameObject.h"

namespace sr {

void UICompositeAnimation::Awake() {
    animations.clear();
    for (UIAnimation* animation : gameObject().GetComponentsInChildren<UIAnimation>(true)) {
        if (animation != this) animations.emplace_back(animation);
    }
}

void UICompositeAnimation::Play() {
    // A member's Play may destroy things; the handles tell which are gone.
    for (const platform::Handle<UIAnimation>& animation : animations) {
        if (UIAnimation* member = animation.Get()) member->Play();
    }
}

void UICompositeAnimation::Stop() {
    for (const platform::Handle<UIAnimation>& animation : animations) {
        if (UIAnimation* member = animation.Get()) member->Stop();
    }
}

}  // namespace sr
