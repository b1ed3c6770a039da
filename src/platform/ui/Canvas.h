#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class GameObject;

// The root of an interface tree, drawn over the scene in screen space. A
// canvas with no canvas above it is a root canvas: it covers the whole screen
// and its size in canvas units is the screen size divided by the scale factor
// of the CanvasScaler on its object (1 without one). Its own RectTransform,
// if it has one, is ignored: the screen decides. A canvas below another one
// is laid out as a plain element of its parent's tree and draws in its order.
//
// Root canvases draw in increasing `sortingOrder`; of two with the same
// order, the one created later draws on top. Only the overlay mode exists:
// no camera or world-space canvases are needed here.
class Canvas final : public Cloneable<Canvas> {
public:
    enum class RenderMode { ScreenSpaceOverlay };

    // Always the overlay: drawn over the scene, in screen space.
    RenderMode renderMode() const { return RenderMode::ScreenSpaceOverlay; }

    int sortingOrder() const { return sortingOrder_; }
    // Any time; applies from the next draw or ray cast.
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Whether no canvas sits above this one.
    bool isRootCanvas() const;
    // The root canvas of this one's tree (itself when it is a root).
    Canvas& rootCanvas();

    // Screen pixels per canvas unit: the scaler's factor on a root canvas, or
    // the root's for a nested one.
    float scaleFactor() const;
    // A root canvas's size in canvas units (the screen divided by the scale factor).
    glm::vec2 size() const;
    // The screen rectangle a root canvas covers, in pixels.
    Rect pixelRect() const;

    // The top-most canvas on `object` or above it, enabled or not; null when
    // the object is under no canvas.
    static Canvas* RootCanvasOf(const GameObject& object);

private:
    void Awake() override;

    int sortingOrder_ = 0;
};

}  // namespace platform
