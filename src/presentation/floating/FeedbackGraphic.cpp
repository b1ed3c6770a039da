/*
 * Shows short-lived interface popups over world points, reusing a fixed ring of copies of one
 * template. Start, or an earlier Show, runs FirstFrame once to find the canvas, store the
 * template's colour and hide the template. Show then converts the world point to canvas units,
 * readies the slot at currentIndex, fills that slot's sequence with the animation and moves the
 * index on. A slot's old sequence has to be killed before its copy is reset, or it would go on
 * writing to the reused graphic.
 */
#include "presentation/floating/FeedbackGraphic.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sr {

// The first-frame flag is left out as well, so the copy runs its own first frame and looks up its
// own canvas.
template <class T>
FeedbackGraphic<T>::FeedbackGraphic(const FeedbackGraphic& other)
    : platform::Component(other),
      showDuration(other.showDuration),
      hideDuration(other.hideDuration),
      hideOffset(other.hideOffset) {}

template <class T>
void FeedbackGraphic<T>::Start() {
    if (!firstFrameDone_) FirstFrame();
}

template <class T>
void FeedbackGraphic<T>::OnDestroy() {
    for (platform::Sequence& sequence : animationSequencePool) sequence.Kill();
}

template <class T>
void FeedbackGraphic<T>::FirstFrame() {
    // Set before the work, so that a Show reached from within this step does not start it a second
    // time.
    firstFrameDone_ = true;
    FindCanvas();
    if (T* original = Graphic()) {
        originalColor = original->color();
        original->gameObject().SetActive(false);
    }
    InitializePool();
}

template <class T>
T* FeedbackGraphic<T>::FindTemplateBelow() const {
    // Not the object itself: the template is deactivated, the component must not be.
    for (platform::Transform* child : transform().children()) {
        // The walk stops at the first direct child that yields a T, so child order decides which
        // of several candidates becomes the template.
        if (T* found = child->gameObject().template GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

template <class T>
void FeedbackGraphic<T>::FindCanvas() {
    platform::Canvas* canvas = gameObject().template GetComponentInParent<platform::Canvas>();
    if (canvas == nullptr) {
        platform::Log::Warning("[FeedbackGraphic] " + std::string(GetName()) +
                               ": no canvas above; popups show at its centre");
        return;
    }
    platform::GameObject& object = canvas->gameObject();
    auto* rect = object.template GetComponent<platform::RectTransform>();
    // A root canvas covers the screen whatever its own rectangle says, so
    // giving it one changes nothing drawn and lets its size be read like any
    // element's.
    if (rect == nullptr && canvas->isRootCanvas()) rect = &object.template AddComponent<platform::RectTransform>();
    if (rect == nullptr) {
        platform::Log::Warning("[FeedbackGraphic] " + std::string(GetName()) +
                               ": the canvas above has no rectangle; popups show at its centre");
    }
    canvasRectTransform = platform::Handle<platform::RectTransform>(rect);
}

template <class T>
void FeedbackGraphic<T>::InitializePool() {
    currentIndex = 0;
    animationSequencePool.fill(platform::Sequence());
    graphicPool.fill(platform::Handle<T>());
}

template <class T>
T* FeedbackGraphic<T>::Show(glm::vec3 worldPosition) {
    // Callers should wait for the first frame; one that does not still gets its popup.
    if (!firstFrameDone_) FirstFrame();
    if (Graphic() == nullptr) {
        if (!warnedNoTemplate_) {
            warnedNoTemplate_ = true;
            platform::Log::Warning("[FeedbackGraphic] " + std::string(GetName()) +
                                   ": no template graphic below it; nothing pops up");
        }
        return nullptr;
    }
    const glm::vec2 position = WorldToAnchoredPosition(worldPosition);
    const int slot = currentIndex;
    InitializePoolElement(slot);
    T* graphic = graphicPool[slot].Get();
    if (graphic == nullptr) return nullptr;
    ShowAnimation(animationSequencePool[slot], *graphic, position);
    // The index moves on only after a popup has started, so a failed copy leaves the same slot to
    // be tried by the next Show. After slot 9 it wraps to 0.
    currentIndex = (currentIndex + 1) % PoolSize;
    return graphic;
}

template <class T>
glm::vec2 FeedbackGraphic<T>::WorldToAnchoredPosition(glm::vec3 worldPosition) {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        if (!warnedNoCamera_) {
            warnedNoCamera_ = true;
            platform::Log::Warning("[FeedbackGraphic] " + std::string(GetName()) +
                                   ": no main camera; popups show at the canvas centre");
        }
        return glm::vec2(0.0f);
    }
    const glm::vec3 viewport = camera->WorldToViewportPoint(worldPosition);
    const glm::vec2 size = CanvasSize();
    // Viewport coordinates have 0.5 at the middle, so on a canvas 1080 wide x = 0.75 gives 810 -
    // 540 = 270 units right of the centre. Without a canvas the size is zero and both results
    // collapse to 0.
    return {viewport.x * size.x - size.x / 2.0f, viewport.y * size.y - size.y / 2.0f};
}

template <class T>
glm::vec2 FeedbackGraphic<T>::CanvasSize() const {
    const platform::RectTransform* canvas = canvasRectTransform.Get();
    return canvas != nullptr ? canvas->rect().size() : glm::vec2(0.0f);
}

template <class T>
void FeedbackGraphic<T>::InitializePoolElement(int i) {
    // A popup still running in this slot is cut off where it is; its copy is reused at once.
    animationSequencePool[i].Kill();
    animationSequencePool[i] = platform::Sequence::Create(Ref());
    if (!graphicPool[i]) {
        const T* original = Graphic();
        platform::Scene* scene = gameObject().scene();
        if (original == nullptr || scene == nullptr) return;
        platform::GameObject& copy = scene->Instantiate(original->gameObject(), &transform());
        graphicPool[i] = platform::Handle<T>(copy.template GetComponent<T>());
    }
    T* graphic = graphicPool[i].Get();
    if (graphic == nullptr) return;
    // The growth starts from the scale the graphic has now; a copy left at scale 1 by its last
    // popup would have nothing to grow.
    graphic->transform().SetLocalScale(glm::vec3(0.0f));
    // The last fade took the alpha away.
    graphic->SetColor(originalColor);
}

template <class T>
void FeedbackGraphic<T>::ShowAnimation(platform::Sequence& sequence, T& graphic, glm::vec2 anchoredPosition) {
    platform::RectTransform* rect = graphic.rectTransform();
    if (rect != nullptr) rect->SetAnchoredPosition(anchoredPosition);
    graphic.gameObject().SetActive(true);

    sequence.Append(platform::DOScale(graphic.transform(), 1.0f, showDuration).SetEase(platform::Ease::OutBack));
    if (rect != nullptr) {
        const glm::vec2 risen = anchoredPosition + glm::vec2(0.0f, hideOffset);
        // Inserting at 0 runs the rise beside the growth instead of after it. Its length, 0.25 +
        // 0.75 = 1 s by default, makes it end together with the fade.
        sequence.Insert(0.0f, platform::DOAnchorPos(*rect, risen, showDuration + hideDuration).SetEase(platform::Ease::OutCubic));
    }
    sequence.Insert(showDuration, platform::DOFade(graphic, 0.0f, hideDuration).SetEase(platform::Ease::OutCubic));
    const platform::Handle<T> shown(&graphic);
    // Appended last, so it runs once the fade and the rise are over. It captures a handle rather
    // than the reference, so a graphic that no longer exists by then is skipped.
    sequence.AppendCallback([shown] {
        if (shown) shown->gameObject().SetActive(false);
    });
}

// The member definitions live in this source file, so each kind of graphic in use has to be
// instantiated here; another T would fail to link.
template class FeedbackGraphic<platform::Image>;
template class FeedbackGraphic<platform::Text>;

}  // namespace sr
