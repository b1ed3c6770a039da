#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectSpace.h"

namespace platform {

class Canvas;
class GameObject;

// The rectangle of an interface element, laid out inside its parent's
// rectangle, in canvas units. The object's Transform stays its one
// transform; a RectTransform beside it carries the layout:
//
//   the anchors (fractions of the parent's rectangle, anchorMin to
//   anchorMax) give a reference rectangle; equal anchors make it a point;
//   sizeDelta is the size beyond that reference (the whole size for point
//   anchors); pivot (a fraction of the element's own rectangle) is the point
//   the anchoredPosition places, relative to the anchors' pivot-weighted point;
//   offsetMin / offsetMax are the corners' distances from their anchors, a
//   second view of the same values.
//
// The Transform's localScale (x, y) scales the element and its children
// around the pivot (the panels grow from zero this way). Its position and
// rotation are not part of the interface layout.
//
// An object under a canvas without a RectTransform is laid out as if it had
// one stretched over its parent with no offsets. A new RectTransform has
// point anchors and pivot at the centre and a size of 100 x 100.
class RectTransform final : public Cloneable<RectTransform> {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    // Any time; the layout is computed when read, so a change shows at once.
    void SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
    void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
    void SetSizeDelta(glm::vec2 size) { sizeDelta_ = size; }

    // The lower-left corner's offset from the lower-left anchor.
    glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    // The upper-right corner's offset from the upper-right anchor.
    glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
    // Moves the lower-left corner only; the upper-right one stays.
    void SetOffsetMin(glm::vec2 offset);
    // Moves the upper-right corner only; the lower-left one stays.
    void SetOffsetMax(glm::vec2 offset);

    // The element's rectangle in its own space: canvas units, the pivot at the
    // origin, before its own scale. Computed through the parent chain.
    Rect rect() const;
    // The element's rectangle on screen, in pixels (origin bottom-left), after
    // the scales up the chain; empty at the origin when under no canvas.
    Rect ScreenRect() const;
    // The rectangle's corners on screen: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> GetScreenCorners() const;
    // The root canvas above the element; null when there is none.
    Canvas* canvas() const;

    // --- layout, shared by every reader so the results always agree ---
    // The space of any object: walks its chain up to the root canvas.
    static RectSpace SpaceOf(const GameObject& object);
    // The space of a root canvas: the whole screen, pivot at its centre.
    static RectSpace RootSpace(const Canvas& canvas);
    // The space of `child` inside its parent's `parent` space.
    static RectSpace ChildSpace(const RectSpace& parent, const GameObject& child);

private:
    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0.0f, 0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace platform
