/*
 * Builds tweens that animate one property of an interface element. Each public function supplies a
 * read and a write for its property; the shared helper wraps them in closures over a handle and
 * makes the element the tween's target. The closures copy the handle, not the reference, because
 * they run long after the call has returned.
 */
#include "platform/tween/UiTweens.h"

#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Reads and writes through a handle, so a tween that outlives its element
// (before the tween system drops it) touches no freed memory.
template <class E, class T, class Read, class Write>
Tween ElementTween(E& element, T end, float duration, T gone, Read read, Write write) {
    const Handle<E> live(&element);
    // `gone` only gives the getter something to return for a dead element; the setter writes
    // nothing then.
    return Tween::To([live, gone, read]() -> T { return live ? read(*live) : gone; },
                     [live, write](T value) {
                         if (E* e = live.Get()) write(*e, value);
                     },
                     end, duration)
        .SetTarget(element.Ref());
}

}  // namespace

Tween DOFade(CanvasGroup& group, float end, float duration) {
    return ElementTween(
        group, end, duration, 1.0f, [](const CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

Tween DOFade(Graphic& graphic, float end, float duration) {
    return ElementTween(
        graphic, end, duration, 0.0f, [](const Graphic& g) { return g.color().a; },
        [](Graphic& g, float a) {
            // Read again on every step, so a colour change made during the fade keeps its red,
            // green and blue.
            glm::vec4 color = g.color();
            color.a = a;
            g.SetColor(color);
        });
}

Tween DOAnchorPos(RectTransform& rect, glm::vec2 end, float duration) {
    return ElementTween(
        rect, end, duration, glm::vec2(0.0f), [](const RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, glm::vec2 p) { r.SetAnchoredPosition(p); });
}

}  // namespace platform
