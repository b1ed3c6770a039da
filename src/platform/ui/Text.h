#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

namespace platform {

// A text label on the interface, drawn in its rectangle with the colour.
class Text final : public Cloneable<Text, Graphic> {
public:
    const std::string& text() const { return text_; }
    // Any time (counters write it on every tween step; the storage is reused).
    void SetText(std::string_view text) { text_.assign(text); }

    // Font size in canvas units.
    float fontSize() const { return fontSize_; }
    // Any time; must be positive.
    void SetFontSize(float size);
    // The font's resource path; empty: the default font.
    const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    // Where the text sits in its rectangle; any time.
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

private:
    std::string text_;
    float fontSize_ = 36.0f;
    std::string font_;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace platform
