#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace platform {

// How a canvas's units relate to screen pixels. Sits on the canvas's object.
//
// With ScaleWithScreenSize, the layout is authored for `referenceResolution`
// and scaled to the screen: the width ratio and the height ratio are blended
// in log space by `matchWidthOrHeight` (0: follow the width, 1: follow the
// height), so a half-way match of a screen twice as wide and equally tall
// gives a scale of sqrt(2), not 1.5. Expand and Shrink take the smaller or
// the larger ratio instead. With ConstantPixelSize the scale is `scaleFactor`.
//
// The factor is computed from the Device's screen size whenever it is read,
// so a resize (Device::SetScreenSize) or a new reference resolution is
// followed at once, with nothing to recompute.
class CanvasScaler final : public Cloneable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return scaleMode_; }
    // Any time; takes effect at the next read of the scale factor.
    void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }

    glm::vec2 referenceResolution() const { return referenceResolution_; }
    // Any time. Both sides must be positive; anything else is refused with a warning.
    void SetReferenceResolution(glm::vec2 resolution);

    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    // Any time.
    void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }

    float matchWidthOrHeight() const { return match_; }
    // Any time; clamped to [0, 1].
    void SetMatchWidthOrHeight(float match);

    // The factor of ConstantPixelSize. Any time; must be positive.
    float constantScaleFactor() const { return constantScaleFactor_; }
    void SetConstantScaleFactor(float factor);

    // Screen pixels per canvas unit on the current screen.
    float scaleFactor() const;

    // The factor for a screen of `screen` pixels laid out for `reference`;
    // 1 (with a warning) when either has a side that is not positive.
    static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight,
                                ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight);

private:
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float constantScaleFactor_ = 1.0f;
};

}  // namespace platform
