#pragma once

#include <array>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace sr {

// A graphic that pops up on the screen interface over a point of the 3D
// world, rises and fades away: the plus sign and the points where score was
// earned. It owns a ring of PoolSize copies of one template graphic (a child
// of its object) and one sequence per copy; Show takes the next slot of the
// ring, so an eleventh popup in quick succession cuts the oldest off and
// reuses its copy at once. After the first PoolSize popups no object is made
// or destroyed again.
//
// One popup, with the default durations (1 s in all):
//   0 s     the copy appears at the point, scale 0, the template's colour
//   0-0.25  it grows to scale 1 (out-back, overshooting a little)
//   0-1     it rises hideOffset canvas units (out-cubic)
//   0.25-1  its alpha fades to 0 (out-cubic)
//   1 s     it is deactivated
//
// First frame: the subclass finds its template among its children; the
// canvas above the component gives the size positions are measured in; the
// template's colour is kept as the colour every popup starts with; the
// template is deactivated (it is never shown itself); the ring is emptied.
// A Show that comes before the first frame runs that step first.
//
// Scene building: put the template (anchored at the centre of the canvas,
// since positions are relative to the canvas centre) below the component's
// object, on a canvas. Positions come from Camera::main().
//
// T is the kind of graphic shown: platform::Image or platform::Text.
template <class T>
class FeedbackGraphic : public platform::Component {
    static_assert(std::is_base_of_v<platform::Graphic, T>, "a feedback graphic shows an interface graphic");

public:
    // Copies of the template in the ring.
    static constexpr int PoolSize = 10;

    // Editor: seconds of the pop-in.
    float showDuration = 0.25f;
    // Editor: seconds of the fade-out, which follows the pop-in.
    float hideDuration = 0.75f;
    // Editor: how far a popup rises over its whole life, canvas units.
    float hideOffset = 200.0f;

    // The rectangle of the canvas above the component, found on the first frame.
    platform::Handle<platform::RectTransform> canvasRectTransform;
    // The template's colour, read on the first frame.
    glm::vec4 originalColor{1.0f};
    // One sequence per slot of the ring; inactive once its popup has ended.
    std::array<platform::Sequence, PoolSize> animationSequencePool{};
    // The copies of the template, made on the first use of each slot.
    std::array<platform::Handle<T>, PoolSize> graphicPool{};
    // The slot the next Show takes.
    int currentIndex = 0;

    FeedbackGraphic() = default;
    // A copy takes the settings, not the ring: it finds its own template and
    // makes its own copies.
    FeedbackGraphic(const FeedbackGraphic& other);

    // The template graphic; null until the first frame has found it.
    virtual T* Graphic() const = 0;

    // Starts one popup over `worldPosition` and returns its graphic, for the
    // caller to give it its content at once. Null, with one warning, when
    // there is no template to copy.
    T* Show(glm::vec3 worldPosition);
    // The position of `worldPosition` on the canvas, relative to its centre,
    // in canvas units, as the main camera sees it (depth ignored; a point
    // behind the camera is not treated specially). The centre, with one
    // warning, when there is no main camera.
    glm::vec2 WorldToAnchoredPosition(glm::vec3 worldPosition);
    // Fills `sequence` with the popup of `graphic` at `anchoredPosition` (see
    // the class comment) and shows the graphic there.
    void ShowAnimation(platform::Sequence& sequence, T& graphic, glm::vec2 anchoredPosition);
    // Starts the ring afresh: slot 0 next, no sequences, no copies.
    void InitializePool();
    // Readies slot `i` for a popup: cuts off the one still running there
    // (killed, not completed), gives the slot a new empty sequence, copies the
    // template into it on its first use, and resets the copy to scale 0 and
    // the template's colour.
    void InitializePoolElement(int i);

    // The first-frame step, unless a Show has run it already.
    void Start() override;
    // Stops the popups where they are.
    void OnDestroy() override;

protected:
    // The first-frame step; a subclass finds its template, then calls this.
    virtual void FirstFrame();
    // The first T below the component's object (inactive ones included), not on it.
    T* FindTemplateBelow() const;

private:
    // The canvas's size in canvas units; zero without a canvas.
    glm::vec2 CanvasSize() const;
    // Finds the rectangle of the canvas above the component.
    void FindCanvas();

    bool firstFrameDone_ = false;
    bool warnedNoTemplate_ = false;
    bool warnedNoCamera_ = false;
};

}  // namespace sr
