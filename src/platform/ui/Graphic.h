#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectTransform;

// Something an interface element draws: a colour with opacity, drawn over
// the element's rectangle. A graphic that is a ray cast target catches the
// pointer inside its rectangle, whatever its opacity (an invisible graphic
// still covers what lies beneath; a group that lets ray casts through is the
// way to make it transparent to taps). Drawn, and hit, only while enabled on
// an active object under an enabled root canvas.
class Graphic : public Component {
public:
    // Linear RGBA, each in [0, 1].
    glm::vec4 color() const { return color_; }
    // Any time; takes effect in the next drawn frame.
    void SetColor(glm::vec4 color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    // Any time; applies to the next ray cast.
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // The element's rectangle on screen, in pixels.
    Rect ScreenRect() const;
    // The RectTransform beside it; null when the object has none.
    RectTransform* rectTransform() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget_ = true;
};

}  // namespace platform
