/*
 * Holds a number and mirrors it in the anchors of two optional rectangles. Code and pointer input
 * meet in Set, which limits the value, ignores non-changes, moves the visuals and only then
 * notifies. Pointer positions reach it through FollowPointer and SetNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {
bool Reversed(Slider::Direction direction) {
    return direction == Slider::Direction::RightToLeft || direction == Slider::Direction::TopToBottom;
}
int Axis(Slider::Direction direction) {
    return direction == Slider::Direction::LeftToRight || direction == Slider::Direction::RightToLeft ? 0 : 1;
}
}  // namespace

RectTransform* Slider::fillRect() const { return fillRect_.Get(); }

RectTransform* Slider::handleRect() const { return handleRect_.Get(); }

void Slider::Awake() { UpdateVisuals(); }

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction moves: 5 shows as 0.5 of 0 to
    // 10 but 0.25 of 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    // Range first, then rounding: with whole numbers the ends of a
    // fractional range round inward or outward as the nearest integer is.
    float clamped = value;
    if (clamped < minValue_) {
        clamped = minValue_;
    } else if (clamped > maxValue_) {
        clamped = maxValue_;
    }
    if (wholeNumbers_) clamped = std::nearbyint(clamped);
    return clamped;
}

void Slider::Set(float value, bool notify) {
    // NaN would pass both range tests in Clamp and never equal the stored value, so it stops here.
    if (std::isnan(value)) return;
    const float next = Clamp(value);
    // Compared after clamping: at a maximum of 1, asking for 5 gives 1 again and calls no
    // listener.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    // The negated test also catches a NaN span, and a near-zero one never reaches the division.
    if (!(std::abs(span) > 1e-6f)) return 0.0f;
    return std::clamp((value_ - minValue_) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    if (std::isnan(fraction)) return;
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::SetFillRect(RectTransform* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& event) {
    // The base call keeps isPressed() working, since this override takes its place as the handler.
    Selectable::OnPointerDown(event);
    if (IsReady()) FollowPointer(event);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsReady()) FollowPointer(event);
}

void Slider::FollowPointer(const PointerEventData& event) {
    const RectTransform* fill = fillRect_.Get();
    // The fill cannot serve as the track itself, because its own length changes with the value.
    const Transform* trackParent = fill != nullptr ? fill->transform().parent() : nullptr;
    const GameObject& track = trackParent != nullptr ? trackParent->gameObject() : gameObject();
    const Rect area = RectTransform::SpaceOf(track).ScreenRect();
    const int axis = Axis(direction_);
    const float length = area.size()[axis];
    if (!(length > 0.0f)) return;
    float t = (event.position[axis] - area.min[axis]) / length;
    // Screen positions grow rightward and upward, so a reversed slider counts from the far end:
    // 0.2 along becomes 0.8.
    if (Reversed(direction_)) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = Axis(direction_);
    const bool reversed = Reversed(direction_);
    if (RectTransform* fill = fillRect_.Get()) {
        glm::vec2 low(0.0f), high(1.0f);
        // At t = 0.3 a reversed fill spans 0.7 to 1, otherwise 0 to 0.3; the other axis keeps 0 to
        // 1.
        if (reversed) {
            low[axis] = 1.0f - t;
        } else {
            high[axis] = t;
        }
        fill->SetAnchors(low, high);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        glm::vec2 low(0.0f), high(1.0f);
        // Equal anchors pin the handle to a point along the track, while across it the anchors
        // span the parent.
        low[axis] = high[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(low, high);
    }
}

}  // namespace platform
