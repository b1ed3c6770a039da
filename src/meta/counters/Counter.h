#pragma once

#include <string>

#include "meta/counters/CompositeFormatter.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Text.h"

namespace sr {

// A number on screen that never jumps silently: Set rolls the shown number
// from what is displayed to the new target over animationDuration and gives
// the label a pulse (up to `scale` at once, back to 1 after the roll);
// Initialize shows a value at once. The label is the first text on the
// object or below it (inactive ones included); its authored text, looked up
// in the localization tables (a text that is no key stands as it is), is the
// format, with "{0}" standing for the number.
//
// Scene building: nothing has to be set before activation; the label is
// found and its text localized when the counter is created.
class Counter : public platform::Cloneable<Counter> {
public:
    Counter() = default;
    // A copy shares no animation with its original.
    Counter(const Counter& other);

    // Seconds for the number to roll to a new value.
    float animationDuration = 0.5f;
    // Seconds of each half of the label's pulse.
    float scaleDuration = 0.15f;
    // The uniform scale the label grows to during a pulse.
    float scale = 1.1f;
    // The label; found on creation.
    platform::Handle<platform::Text> counter;
    // The localized text of the label when the counter was created (the "{0}" format).
    std::string formatString;
    // The number currently displayed.
    int animatedValue = 0;
    // The value the counter shows or rolls to.
    int CurrentValue = 0;

    // The creation hook: finds the label and takes its localized text as the format.
    // Subclasses call it first.
    void Awake() override;
    // Stops the roll where it is.
    void OnDestroy() override;

    // Shows `newValue` at once: a running roll is completed first (number and
    // pulse at their ends), then the label shows newValue. Any time.
    void Initialize(int newValue);
    // Rolls to `newValue`, continuing from the number shown now. The value
    // already targeted, or a counter not active in the scene, is shown at
    // once instead (Initialize).
    void Set(int newValue);
    // Displays `value` through the format. Called on every step of a roll.
    void UpdateValue(int value);

private:
    // Finds the label once, on creation or at the first display if that
    // comes earlier (a panel may set a counter before it was ever active).
    void Bind();

    // The roll and pulse last started; dies with the counter.
    platform::Sequence animationSequence;
    CompositeFormatter formatter{"Counter"};
    bool bound = false;
};

}  // namespace sr
