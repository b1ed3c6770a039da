#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/PointerDragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;

// A value between minValue and maxValue, set by code or by a person pressing
// and dragging along it. Every value is clamped to the range and, with
// wholeNumbers, rounded to the nearest integer (halves to the even one); a
// change calls onValueChanged with the new value. Changing the range or
// wholeNumbers re-applies them to the value (notifying when it changes).
//
// The optional fill rectangle is stretched from the start of the track to
// the value, the optional handle rectangle is anchored at the value; both
// follow every change. The track is the fill's parent rectangle when there is
// a fill, else the slider's own.
class Slider final : public Cloneable<Slider, Selectable>, public PointerDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // The range; min above max is not meant to be used.
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Any time; the value is brought into the new range.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    // Any time; the value is rounded when turned on.
    void SetWholeNumbers(bool whole);
    // Which way the value grows on screen; any time (the fill and handle follow).
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    float value() const { return value_; }
    // Sets the value (clamped, rounded); notifies when it changes.
    void SetValue(float value) { Set(value, true); }
    // As SetValue, without calling onValueChanged (to show a stored value).
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range, in [0, 1]; 0 for an empty range.
    float normalizedValue() const;
    // Sets the value at that fraction of the range; notifies when it changes.
    void SetNormalizedValue(float fraction);

    // The change event, called with the new value.
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    // The rectangles that show the value (null: none); any time, placed at once.
    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* fill);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* handle);

    // A press or a drag moves the value to the pointer's place on the track.
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    void Awake() override;
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void FollowPointer(const PointerEventData& event);
    void UpdateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    UiEvent<float> onValueChanged_;
    Handle<RectTransform> fillRect_;
    Handle<RectTransform> handleRect_;
};

}  // namespace platform
