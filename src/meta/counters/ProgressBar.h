#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "meta/counters/CompositeFormatter.h"
#include "meta/counters/Counter.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sr {

// A bar that slides its fill to a new value and reports the end of the
// slide (OnAnimationFinished). The slider is the first active one on the
// object or below it; a Counter there, if any, rolls along with the whole
// part of the value; the optional labelCompleted shows the fill as a
// percentage of the slider's maximum, truncated, in the current language's
// text for CompletedPctFormatKey ("{0}" standing for the whole percent).
//
// Scene building: set labelCompleted (optional) before activation; the
// slider and the counter are found on creation, so they must be active then.
class ProgressBar : public platform::Cloneable<ProgressBar> {
public:
    // The localization key of the percentage text.
    static constexpr std::string_view CompletedPctFormatKey = "CompletedPctFormat";

    ProgressBar() = default;
    // A copy shares no animation with its original.
    ProgressBar(const ProgressBar& other);

    // Seconds for the fill to slide to a new value.
    float animationDuration = 0.5f;
    // Shows the fill as a percentage; optional (editor).
    platform::Handle<platform::Text> labelCompleted;
    // Found on creation.
    platform::Handle<platform::Slider> slider;
    // Found on creation; none when there is no counter.
    platform::Handle<Counter> counter;
    // The value currently displayed.
    float animatedValue = 0.0f;
    // The value the bar shows or slides to.
    float currentValue = 0.0f;

    // The creation hook: finds the slider and the counter. Subclasses call it first.
    void Awake() override;
    // Stops the slide where it is.
    void OnDestroy() override;
    // The end of a slide, or of a Set shown at once. Does nothing here.
    virtual void OnAnimationFinished() {}

    // Shows `newValue` at once (a running slide is completed first); the
    // counter shows its whole part at once too. Any time.
    void Initialize(float newValue);
    // Slides to `newValue` from the value shown now, then OnAnimationFinished;
    // the counter rolls to its whole part. The value already targeted, or a
    // bar not active in the scene, is shown at once and OnAnimationFinished
    // runs inside this call.
    void Set(float newValue);
    // Displays `value` on the slider and the percentage label. Called on
    // every step of a slide.
    void UpdateValue(float value);

private:
    // The translation of CompletedPctFormatKey, taken again only when the
    // language may have changed (so a step of a slide looks nothing up).
    const std::string& CompletedFormat();

    // The slide last started; dies with the bar.
    platform::Sequence animationSequence;
    std::string completedFormat_;
    std::uint64_t completedFormatRevision_ = 0;  // 0: not taken yet
    CompositeFormatter formatter{"ProgressBar"};
};

}  // namespace sr
