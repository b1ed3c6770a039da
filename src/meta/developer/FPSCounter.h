#pragma once

#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sr {

// A frame-rate readout: the mean of the last `bufferLength` frame rates
// (1 / unscaled frame time) kept in a ring, shown truncated through the
// label's authored text ("{0} FPS"). Slots not yet written count as zero, so
// the readout climbs to the true rate over the first bufferLength frames. A
// frame that took no measurable time says nothing about the rate and leaves
// the ring as it is; a mean too large for an int (frames of almost no time)
// reads as the largest int. Creating it asks the platform for 60 frames per second.
class FPSCounter final : public platform::Cloneable<FPSCounter> {
public:
    // The frame rate asked of the platform.
    static constexpr int TargetFrameRate = 60;

    // Frames averaged; a value below 1 counts as 1 (with a warning).
    int bufferLength = 10;
    // Per-frame rates, used as a ring; allocated on creation.
    std::vector<float> buffer;
    // Slot written last.
    int bufferIndex = 0;
    // The label on the same object, taken on creation.
    platform::Handle<platform::Text> text;
    // The label's authored text, taken on creation (not localized).
    std::string formatString;

    void Awake() override;
    // Records this frame's rate and shows the mean.
    void Update() override;

    // The mean of the ring, every slot counted.
    float Average() const;
    // The readout of a mean: truncated toward zero, and the largest int for
    // a mean past it.
    static int Shown(float average);
};

}  // namespace sr
