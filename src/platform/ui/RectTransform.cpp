/*
 * Computes layout on demand: SpaceOf climbs the Transform parents to the top-most canvas, takes
 * its space from RootSpace, then applies ChildSpace step by step back down to the object. Nothing
 * is cached, so each read repeats the climb and sees current values. The rectangle and corner
 * getters all rest on that walk.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    // Size and position change together so that offsetMax holds. With pivot 0.5, size 100 and
    // position 0, a shift of 10 gives size 90 and position 5: offsetMin goes from -50 to -40 and
    // offsetMax stays 50.
    const glm::vec2 shift = offset - offsetMin();
    sizeDelta_ -= shift;
    anchoredPosition_ += shift * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 shift = offset - offsetMax();
    sizeDelta_ += shift;
    anchoredPosition_ += shift * pivot_;
}

// Under no canvas this is empty, whatever sizeDelta holds.
Rect RectTransform::rect() const { return SpaceOf(gameObject()).rect; }

Rect RectTransform::ScreenRect() const {
    const RectSpace space = SpaceOf(gameObject());
    return space.onCanvas ? space.ScreenRect() : Rect{};
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    const Rect r = ScreenRect();
    return {glm::vec2(r.min.x, r.min.y), glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.max.y),
            glm::vec2(r.max.x, r.min.y)};
}

Canvas* RectTransform::canvas() const { return Canvas::RootCanvasOf(gameObject()); }

RectSpace RectTransform::RootSpace(const Canvas& canvas) {
    const glm::vec2 size = canvas.size();
    const Rect screen = canvas.pixelRect();
    RectSpace space;
    space.rect = {-size * 0.5f, size * 0.5f};
    // Local zero is the canvas centre, so it must map to the centre of the pixel rectangle.
    space.origin = screen.center();
    space.scale = glm::vec2(canvas.scaleFactor());
    space.onCanvas = true;
    return space;
}

RectSpace RectTransform::ChildSpace(const RectSpace& parent, const GameObject& child) {
    // Without a RectTransform an object fills its parent.
    glm::vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), anchored(0.0f), sizeDelta(0.0f);
    if (const auto* layout = child.GetComponent<RectTransform>()) {
        anchorMin = layout->anchorMin_;
        anchorMax = layout->anchorMax_;
        pivot = layout->pivot_;
        anchored = layout->anchoredPosition_;
        sizeDelta = layout->sizeDelta_;
    }
    const Rect& outer = parent.rect;
    const glm::vec2 lowAnchor = outer.min + anchorMin * outer.size();
    const glm::vec2 highAnchor = outer.min + anchorMax * outer.size();
    // For a parent running from -200 to 200 and a default RectTransform, both anchors fall at 0,
    // the size is 100 and the rect runs from -50 to 50.
    const glm::vec2 size = highAnchor - lowAnchor + sizeDelta;
    const glm::vec2 pivotInParent = lowAnchor + (highAnchor - lowAnchor) * pivot + anchored;
    const glm::vec3 localScale = child.transform().localScale();

    RectSpace space;
    space.rect = {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
    space.origin = parent.ToScreen(pivotInParent);
    // The child's own scale enters only here, after its pivot was placed with the parent's scale,
    // so scaling cannot move the pivot.
    space.scale = parent.scale * glm::vec2(localScale.x, localScale.y);
    space.onCanvas = parent.onCanvas;
    return space;
}

RectSpace RectTransform::SpaceOf(const GameObject& object) {
    // The whole chain, innermost first; the layout starts at the top-most canvas.
    std::vector<const GameObject*> chain;
    std::size_t rootIndex = 0;
    const Canvas* root = nullptr;
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        const GameObject& step = at->gameObject();
        if (const auto* canvas = step.GetComponent<Canvas>()) {
            // A canvas further up overwrites this, so a nested canvas is laid out like an ordinary
            // child.
            root = canvas;
            rootIndex = chain.size();
        }
        chain.push_back(&step);
    }
    if (root == nullptr) return {};
    RectSpace space = RootSpace(*root);
    // With the chain label, panel, canvas, rootIndex is 2: panel (1) is laid out before label (0).
    // For the root canvas itself the loop does not run.
    for (std::size_t i = rootIndex; i-- > 0;) space = ChildSpace(space, *chain[i]);
    return space;
}

}  // namespace platform
