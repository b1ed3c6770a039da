/*
 * Runs one canvas group's show and hide as tween sequences. Show and Hide update the flags, finish
 * the previous sequence, prepare the group and give Animate the target values and an end step,
 * OnShow or OnHide. Without content the flags still change, but no end step runs.
 */
#include "meta/panels/Panel.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

namespace sr {

void Panel::Start() { Hide(false); }

void Panel::OnEscapeClicked(const EscapeClicked&) {
    if (isShown) BackToHomeRequested::Raise();
}

void Panel::CompleteAnimation() {
    if (animationSequence && animationSequence->IsActive()) animationSequence->Complete();
    animationSequence.reset();
}

void Panel::Show(bool shouldAnimate) {
    // Hide leaves this set, so an OnHide override can tell the start-up hide from a later one.
    wasShown = true;
    isShown = true;
    // Finished before the group is reset below, so the old tweens cannot overwrite the starting
    // values.
    CompleteAnimation();
    platform::CanvasGroup* group = content.Get();
    if (group == nullptr) return;
    group->gameObject().SetActive(true);
    group->SetAlpha(useFadeAnimation ? 0.0f : 1.0f);
    group->SetInteractable(false);
    group->transform().SetLocalScale(useScaleAnimation ? glm::vec3(0.0f) : glm::vec3(1.0f));
    Animate(*group, 1.0f, glm::vec3(1.0f), platform::Ease::OutBack, shouldAnimate, [this] { OnShow(); });
}

void Panel::Hide(bool shouldAnimate) {
    isShown = false;
    CompleteAnimation();
    platform::CanvasGroup* group = content.Get();
    if (group == nullptr) return;
    group->SetInteractable(false);
    // With both effects off the targets equal the shown state, and the content stays visible until
    // OnHide deactivates it.
    Animate(*group, useFadeAnimation ? 0.0f : 1.0f, useScaleAnimation ? glm::vec3(0.0f) : glm::vec3(1.0f),
            platform::Ease::InBack, shouldAnimate, [this] { OnHide(); });
}

void Panel::Animate(platform::CanvasGroup& group, float alpha, glm::vec3 scale, platform::Ease scaleEase,
                    bool shouldAnimate, std::function<void()> endStep) {
    const float d = shouldAnimate ? animationDuration : 0.0f;
    platform::Sequence sequence = platform::Sequence::Create(Ref());
    // The opacity keeps the tween system's default ease.
    sequence.Insert(0.0f, platform::DOFade(group, alpha, d));
    sequence.Insert(0.0f, platform::DOScale(group.transform(), scale, d).SetEase(scaleEase, scaleOvershoot));
    // Both tweens start at 0, so this runs at d: 0.25 s by default, not 0.5.
    sequence.AppendCallback(std::move(endStep));
    animationSequence = sequence;
}

void Panel::OnShow() {
    if (auto* group = content.Get()) group->SetInteractable(true);
}

void Panel::OnHide() {
    if (auto* group = content.Get()) group->gameObject().SetActive(false);
}

void Panel::OnDestroy() {
    // Killed rather than completed, because the end step captures this panel.
    if (animationSequence && animationSequence->IsActive()) animationSequence->Kill();
    animationSequence.reset();
}

}  // namespace sr
