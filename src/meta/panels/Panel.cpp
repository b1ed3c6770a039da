#include "meta/panels/Panel.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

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
    wasShown = true;
    isShown = true;
    CompleteAnimation();
    platform::CanvasGroup* group = content.Get();
    if (group == nullptr) return;
    group->gameObject().SetActive(true);
    group->SetAlpha(useFadeAnimation ? 0.0f : 1.0f);
    group->SetInteractable(false);
    platform::Transform& scale = group->transform();
    scale.SetLocalScale(useScaleAnimation ? glm::vec3(0.0f) : glm::vec3(1.0f));

    const float d = shouldAnimate ? animationDuration : 0.0f;
    const platform::Handle<platform::CanvasGroup> target = content;
    const platform::Handle<platform::Transform> transform(&scale);
    platform::Sequence sequence = platform::Sequence::Create(Ref());
    sequence.Insert(0.0f, platform::Tween::To([target] { return target ? target->alpha() : 1.0f; },
                                              [target](float a) {
                                                  if (auto* g = target.Get()) g->SetAlpha(a);
                                              },
                                              1.0f, d)
                              .SetTarget(target.Ref()));
    sequence.Insert(0.0f, platform::Tween::To([transform] { return transform ? transform->localScale() : glm::vec3(1); },
                                              [transform](glm::vec3 s) {
                                                  if (auto* t = transform.Get()) t->SetLocalScale(s);
                                              },
                                              glm::vec3(1.0f), d)
                              .SetEase(platform::Ease::OutBack, scaleOvershoot)
                              .SetTarget(transform.Ref()));
    sequence.AppendCallback([this] { OnShow(); });
    animationSequence = sequence;
}

void Panel::Hide(bool shouldAnimate) {
    isShown = false;
    CompleteAnimation();
    platform::CanvasGroup* group = content.Get();
    if (group == nullptr) return;
    group->SetInteractable(false);

    const float d = shouldAnimate ? animationDuration : 0.0f;
    const platform::Handle<platform::CanvasGroup> target = content;
    const platform::Handle<platform::Transform> transform(&group->transform());
    platform::Sequence sequence = platform::Sequence::Create(Ref());
    sequence.Insert(0.0f, platform::Tween::To([target] { return target ? target->alpha() : 1.0f; },
                                              [target](float a) {
                                                  if (auto* g = target.Get()) g->SetAlpha(a);
                                              },
                                              useFadeAnimation ? 0.0f : 1.0f, d)
                              .SetTarget(target.Ref()));
    sequence.Insert(0.0f, platform::Tween::To([transform] { return transform ? transform->localScale() : glm::vec3(1); },
                                              [transform](glm::vec3 s) {
                                                  if (auto* t = transform.Get()) t->SetLocalScale(s);
                                              },
                                              useScaleAnimation ? glm::vec3(0.0f) : glm::vec3(1.0f), d)
                              .SetEase(platform::Ease::InBack, scaleOvershoot)
                              .SetTarget(transform.Ref()));
    sequence.AppendCallback([this] { OnHide(); });
    animationSequence = sequence;
}

void Panel::OnShow() {
    if (auto* group = content.Get()) group->SetInteractable(true);
}

void Panel::OnHide() {
    if (auto* group = content.Get()) group->gameObject().SetActive(false);
}

void Panel::OnDestroy() {
    if (animationSequence && animationSequence->IsActive()) animationSequence->Kill();
    animationSequence.reset();
}

}  // namespace sr
