#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/TextAlignment.h"

namespace platform {

// A text label placed in the 3D scene at its object's Transform (level
// numbers on scene objects, floating texts), facing the camera. It is part of
// the scene, not of an interface tree: it has no rectangle and the pointer
// never hits it.
class WorldText final : public Cloneable<WorldText> {
public:
    const std::string& text() const { return text_; }
    // Any time.
    void SetText(std::string_view text) { text_.assign(text); }
    // Linear RGBA, each in [0, 1].
    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    // Height of a line in world units.
    float fontSize() const { return fontSize_; }
    // Any time; must be positive.
    void SetFontSize(float size);
    const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    // Where the text sits around the object's position; any time.
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

private:
    std::string text_;
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    float fontSize_ = 1.0f;
    std::string font_;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace platform
