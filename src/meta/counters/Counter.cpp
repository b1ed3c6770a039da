/*
 * Shows a number on a text label and rolls it to new values. Set builds a sequence whose steps
 * pass through UpdateValue, which records the displayed number and writes the label; Initialize
 * takes the same path without a roll. Bind runs ahead of the first write, because that write
 * replaces the authored text that serves as the format.
 */
#include "meta/counters/Counter.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "services/localization/LocalizationManager.h"

namespace sr {

// The sequence and the formatter are left out, so the copy starts with its own. bound is copied
// along with formatString, so a copy of a bound counter does not read an already formatted label
// as its format.
Counter::Counter(const Counter& other)
    : platform::Cloneable<Counter>(other),
      animationDuration(other.animationDuration),
      scaleDuration(other.scaleDuration),
      scale(other.scale),
      counter(other.counter),
      formatString(other.formatString),
      animatedValue(other.animatedValue),
      CurrentValue(other.CurrentValue),
      bound(other.bound) {}

void Counter::Awake() { Bind(); }

void Counter::Bind() {
    if (bound) return;
    // Set before the search, so a counter without a label searches and warns only once.
    bound = true;
    counter = gameObject().GetComponentInChildren<platform::Text>(true);
    if (platform::Text* label = counter.Get()) {
        formatString = LocalizationManager::Localize(label->text());
    } else {
        platform::Log::Warning("[Counter] " + std::string(GetName()) + ": no text label on the object or below it");
    }
}

void Counter::OnDestroy() { animationSequence.Kill(); }

void Counter::Initialize(int newValue) {
    CurrentValue = newValue;
    // Completing first lets the old roll write its end value before the new one; the other way
    // round, the old target would stay on screen.
    animationSequence.Complete();
    UpdateValue(CurrentValue);
}

void Counter::Set(int newValue) {
    if (newValue == CurrentValue || !isActiveAndEnabled()) {
        Initialize(newValue);
        return;
    }
    CurrentValue = newValue;
    // Kill leaves animatedValue where the roll stopped: a roll from 0 to 10 cut at 6 by Set(20)
    // goes on from 6.
    animationSequence.Kill();
    Bind();

    platform::Sequence sequence = platform::Sequence::Create(Ref());
    sequence.Append(platform::Tween::To([this] { return animatedValue; }, [this](int value) { UpdateValue(value); },
                                        CurrentValue, animationDuration)
                        .SetTarget(Ref()));
    if (platform::Text* label = counter.Get()) {
        platform::Transform& labelTransform = label->transform();
        // With the default durations the label grows from 0 to 0.15 s, the number arrives at 0.5
        // s, and the label is back to scale 1 at 0.65 s.
        sequence.Insert(0.0f, platform::DOScale(labelTransform, scale, scaleDuration).SetEase(platform::Ease::OutCubic));
        // Append lands after the roll, the latest end so far.
        sequence.Append(platform::DOScale(labelTransform, 1.0f, scaleDuration).SetEase(platform::Ease::OutCubic));
    }
    animationSequence = sequence;
}

void Counter::UpdateValue(int value) {
    animatedValue = value;
    Bind();
    if (platform::Text* label = counter.Get()) label->SetText(formatter.Format(formatString, value));
}

}  // namespace sr
