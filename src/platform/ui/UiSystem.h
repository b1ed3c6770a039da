#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TapCheck.h"

namespace platform {

class Canvas;
class Graphic;

// The interface's event system for one scene: the draw order of every
// graphic, the ray cast of a screen point, and the delivery of the primary
// pointer to the elements it presses and releases.
//
// Order. Root canvases draw in increasing sorting order (ties: creation
// order); inside a canvas the tree is drawn depth first, an object before its
// children, children in sibling order, so later siblings and children draw on
// top. The ray cast reports hits front to back: the reverse of that order.
//
// Hits. A graphic is hit at a point when it is enabled on an active object
// under an enabled root canvas (no disabled canvas between), is a ray cast
// target, contains the point in its screen rectangle, and every group above
// it blocks ray casts.
//
// Pointer. Once a frame, in its LateFrame, the system reads Input: on a press, the first
// hit decides the elements pressed (for each kind of handler, the nearest
// object from the hit upward with an enabled handler of that kind) and the
// down handler is told; while held and moving, the drag handler; on the
// release, the up handler, and the click handler when the release is over
// the same click handler's object. Down, drag and click are delivered only
// while every group above the receiver is interactable (controls check
// their own flag too). A handler that throws is logged and the dispatch goes
// on, as for any engine callback.
//
// When. The pointer is dispatched in the system's LateFrame: after this
// frame's Update, tweens and LateUpdate, before the render, in the same
// frame in which Input shows the press or the release. So a tap meets the
// interface as this frame's updates left it (a panel whose show animation
// ended in this frame's tween update already takes it), and clicks run
// outside any event dispatch. Nothing has to be wired: the first canvas of a
// scene creates the system.
//
// Pointers and references in the results are valid until objects are
// destroyed (the end of the frame); hold a Handle to keep one longer.
class UiSystem final : public SceneSystem {
public:
    explicit UiSystem(Scene& scene) : scene_(scene) {}

    // One graphic in draw order, with what the renderer needs of it.
    struct DrawItem {
        Graphic* graphic = nullptr;
        const Canvas* canvas = nullptr;  // the root canvas it belongs to
        Rect screenRect;                  // pixels
        CanvasGroup::State groups;        // opacity, input and ray cast switches above it
        int sortingOrder = 0;
        int depth = 0;                    // position in the draw order
    };
    // One graphic under a ray cast point.
    struct RaycastResult {
        Graphic* graphic = nullptr;
        Rect screenRect;
        int sortingOrder = 0;
        int depth = 0;
        GameObject& gameObject() const;
    };

    // Every drawn graphic, back to front. Any time on the main thread.
    std::vector<DrawItem> DrawList() const;
    // Every graphic hit at `screenPoint` (pixels), front to back.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;
    // Whether any interface graphic is hit at `screenPoint`.
    bool IsPointerOverUI(glm::vec2 screenPoint) const;

    // --- what a person can reach (the runner's tap, toggle and slider) ---
    // The first active object named `name` that carries an enabled control or
    // click handler, and its centre, if a tap there would reach it now: it is
    // interactable with every group above, has an area on screen, and the ray
    // cast at its centre hits it (or a child of it) first. Otherwise why not.
    // Changes nothing.
    TapCheck FindTappable(std::string_view name) const;
    // FindTappable, then queues a press and a release at the centre, which
    // arrive in the next two frames through Input and the pointer dispatch.
    TapCheck Tap(std::string_view name);
    // Sets the toggle named `name` as a person would: after the checks of a
    // tap, taps it when its state differs (a toggle its group keeps on cannot
    // be turned off, and is refused); nothing when it already is `on`.
    TapCheck SetToggle(std::string_view name, bool on);
    // Sets the slider named `name` as a person would: after the checks of a
    // tap, sets the value at once, notifying its listeners. A drag to an exact
    // value is impractical, so the value is written, not dragged.
    TapCheck SetSlider(std::string_view name, float value);

    // Delivers this frame's pointer changes (see the class comment).
    void LateFrame(Scene& scene) override;

private:
    void DispatchPointer();
    using Carries = bool (*)(const GameObject&);
    TapCheck Check(std::string_view name, Carries carries, std::string_view what) const;
    GameObject* FirstHit(glm::vec2 screenPoint) const;

    Scene& scene_;
    Handle<GameObject> downObject_;
    Handle<GameObject> clickObject_;
    Handle<GameObject> dragObject_;
    glm::vec2 pressPosition_{0.0f};
    glm::vec2 lastPosition_{0.0f};
};

}  // namespace platform
