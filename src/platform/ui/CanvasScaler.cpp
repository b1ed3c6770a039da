/*
 * Turns the screen size and the scaler's settings into one factor, screen pixels per canvas unit.
 * The setters refuse or clamp bad values before storing them. Reading the factor returns the
 * constant or hands the current screen and stored settings to a static calculation, which checks
 * its sizes itself because it can also be called directly.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/core/Device.h"
#include "platform/log/Log.h"

namespace platform {

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) {
    assert(resolution.x > 0.0f && resolution.y > 0.0f && "a reference resolution needs positive sides");
    // Negating the whole test also refuses NaN, which fails every comparison. Where asserts are
    // compiled out, the previous resolution stays.
    if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
        Log::Warning("[CanvasScaler] Reference resolution " + std::to_string(resolution.x) + "x" +
                     std::to_string(resolution.y) + " refused on '" + std::string(GetName()) + "'");
        return;
    }
    referenceResolution_ = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    // clamp would let NaN through, so any non-finite match becomes 0; even positive infinity gives
    // 0, not 1.
    match_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    assert(factor > 0.0f && "a scale factor must be positive");
    if (!(factor > 0.0f)) {
        Log::Warning("[CanvasScaler] Scale factor " + std::to_string(factor) + " refused on '" +
                     std::string(GetName()) + "'");
        return;
    }
    constantScaleFactor_ = factor;
}

float CanvasScaler::scaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScaleFactor_;
    const glm::vec2 screen(static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight()));
    return ScaleFactorFor(screen, referenceResolution_, match_, matchMode_);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight,
                                   ScreenMatchMode mode) {
    // Keeps zero sides away from the division and the logarithms below.
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) {
        Log::Warning("[CanvasScaler] Cannot scale a " + std::to_string(screen.x) + "x" + std::to_string(screen.y) +
                     " screen to a " + std::to_string(reference.x) + "x" + std::to_string(reference.y) +
                     " reference; using 1");
        return 1.0f;
    }
    const glm::vec2 ratio = screen / reference;
    switch (mode) {
        // A 1600x600 screen with an 800x600 reference has ratios 2 and 1: Expand takes 1, so the
        // whole reference fits, and Shrink takes 2.
        case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending the logarithms keeps the result symmetric: a screen twice the
    // reference on one axis and half on the other scales by 1 at match 0.5.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(ratio.x);
    const float logHeight = std::log2(ratio.y);
    // With ratios 2 and 1 the logarithms are 1 and 0, so a match of 0.25 gives 2^0.75, about 1.68.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace platform
