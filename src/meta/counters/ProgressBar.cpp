/*
 * Puts a float value on a slider, a percentage label and a counter, either at once or through a
 * tween. Set starts a sequence whose steps feed UpdateValue, the one place here that writes the
 * slider and the label; Initialize goes through it directly. currentValue holds the target and
 * animatedValue the value last displayed, so a new slide continues from wherever the previous one
 * stopped.
 */
#include "meta/counters/ProgressBar.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "services/localization/LocalizationManager.h"

namespace sr {
namespace {

// Truncates toward zero; values no int can hold (infinite, not a number)
// would be undefined behaviour in a plain cast, so they saturate or give 0.
int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // As a float the largest int rounds up to 2147483648, so >= also catches the first value that
    // no longer fits.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

// The cached translation is not copied either; with its revision at 0, the copy looks the text up
// at its first label update.
ProgressBar::ProgressBar(const ProgressBar& other)
    : platform::Cloneable<ProgressBar>(other),
      animationDuration(other.animationDuration),
      labelCompleted(other.labelCompleted),
      slider(other.slider),
      counter(other.counter),
      animatedValue(other.animatedValue),
      currentValue(other.currentValue) {}

void ProgressBar::Awake() {
    slider = gameObject().GetComponentInChildren<platform::Slider>();
    counter = gameObject().GetComponentInChildren<Counter>();
    if (!slider) platform::Log::Warning("[ProgressBar] " + std::string(GetName()) + ": no active slider on the object or below it");
}

void ProgressBar::OnDestroy() { animationSequence.Kill(); }

void ProgressBar::Initialize(float newValue) {
    currentValue = newValue;
    // Completed before the update below, so that the old slide's last step cannot overwrite the
    // new value.
    animationSequence.Complete();
    UpdateValue(currentValue);
    if (Counter* shown = counter.Get()) shown->Initialize(TruncateToInt(newValue));
}

void ProgressBar::Set(float newValue) {
    if (newValue == currentValue || !isActiveAndEnabled()) {
        Initialize(newValue);
        OnAnimationFinished();
        return;
    }
    currentValue = newValue;
    // Killed, not completed, so animatedValue stays put: a slide to 50 interrupted at 30 by
    // Set(80) goes on from 30 to 80.
    animationSequence.Kill();

    platform::Sequence sequence = platform::Sequence::Create(Ref());
    sequence.Append(platform::Tween::To([this] { return animatedValue; }, [this](float value) { UpdateValue(value); },
                                        currentValue, animationDuration)
                        .SetTarget(Ref()));
    sequence.AppendCallback([this] { OnAnimationFinished(); });
    animationSequence = sequence;

    if (Counter* shown = counter.Get()) shown->Set(TruncateToInt(newValue));
}

void ProgressBar::UpdateValue(float value) {
    animatedValue = value;
    platform::Slider* bar = slider.Get();
    if (bar != nullptr) bar->SetValue(value);
    platform::Text* label = labelCompleted.Get();
    if (label == nullptr) return;
    const float maximum = bar != nullptr ? bar->maxValue() : 1.0f;
    // A value of 50 on a slider with maximum 200 gives 25; without a slider the maximum is 1, so
    // 0.5 gives 50. A maximum of 0 shows 0 instead of dividing by it.
    const int percent = maximum != 0.0f ? TruncateToInt(value * 100.0f / maximum) : 0;
    const fmt::format_int digits(percent);
    label->SetText(formatter.Format(CompletedFormat(), std::string_view(digits.data(), digits.size())));
}

const std::string& ProgressBar::CompletedFormat() {
    if (completedFormatRevision_ == 0 || completedFormatRevision_ != LocalizationManager::Revision()) {
        completedFormat_ = LocalizationManager::Localize(CompletedPctFormatKey);
        // Read after the lookup, which may have read the tables just now.
        completedFormatRevision_ = LocalizationManager::Revision();
    }
    return completedFormat_;
}

}  // namespace sr
