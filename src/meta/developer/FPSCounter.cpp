/*
 * Averages recent frame rates and writes the mean to a label. Awake sizes the ring and keeps the
 * label's text as the format; Update then records a rate and passes Average through Shown.
 */
#include "meta/developer/FPSCounter.h"

#include <cmath>
#include <limits>

#include "platform/core/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "services/localization/TextFormat.h"

namespace sr {

void FPSCounter::Awake() {
    platform::Application::SetTargetFrameRate(TargetFrameRate);
    if (bufferLength < 1) {
        platform::Log::Warning("[FPSCounter] " + std::string(GetName()) + ": bufferLength " +
                               std::to_string(bufferLength) + " averages nothing; one frame is shown");
        bufferLength = 1;
    }
    // Sized after the correction above, so it has at least one slot and the modulo in Update never
    // divides by zero.
    buffer.assign(static_cast<std::size_t>(bufferLength), 0.0f);
    text = platform::Handle<platform::Text>(gameObject().GetComponent<platform::Text>());
    if (platform::Text* label = text.Get()) {
        // Kept because Update overwrites the label with the filled text.
        formatString = label->text();
    } else {
        platform::Log::Warning("[FPSCounter] " + std::string(GetName()) + ": no Text on the object");
    }
}

void FPSCounter::Update() {
    const float frameTime = platform::Time::unscaledDeltaTime();
    if (frameTime > 0.0f && !buffer.empty()) {
        // Advances before writing, so the first rate goes to slot 1 when there are several slots.
        bufferIndex = (bufferIndex + 1) % static_cast<int>(buffer.size());
        buffer[static_cast<std::size_t>(bufferIndex)] = 1.0f / frameTime;
    }
    if (platform::Text* label = text.Get()) label->SetText(TextFormat::Format(formatString, Shown(Average())));
}

int FPSCounter::Shown(float average) {
    // Frames of almost no time give rates no int holds (or an infinite one);
    // converting those would be undefined, so the readout stops at the top.
    constexpr int Top = std::numeric_limits<int>::max();
    return average < static_cast<float>(Top) ? static_cast<int>(std::trunc(average)) : Top;
}

float FPSCounter::Average() const {
    if (buffer.empty()) return 0.0f;
    float sum = 0.0f;
    for (const float rate : buffer) sum += rate;
    // Divides by all slots, written or not: with 10 slots, a first rate of 50 reads as 5.
    return sum / static_cast<float>(buffer.size());
}

}  // namespace sr
