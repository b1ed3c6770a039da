/*
 * Keeps one intensity that requests add to and LateUpdate spends. Each frame writes the parent's
 * local position afresh from the stored rest place, so offsets never accumulate. Awake has to run
 * while the parent still stands at rest, since that place is read only once.
 */
#include "presentation/camera/CameraShake.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/events/ServiceRecords.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sr {
namespace {
// A uniform point of the unit disc: the square root spreads the radius so
// that equal areas are equally likely.
glm::vec3 PointInsideUnitCircle() {
    constexpr float kTwoPi = 6.28318530717958647692f;
    const float radius = std::sqrt(platform::Random::value());
    const float angle = platform::Random::Range(0.0f, kTwoPi);
    return {radius * std::cos(angle), radius * std::sin(angle), 0.0f};
}
}  // namespace

void CameraShake::Awake() {
    if (const platform::Transform* parent = transform().parent()) {
        originalPosition = parent->localPosition();
    } else {
        platform::Log::Warning("[CameraShake] " + std::string(GetName()) + " has no parent to shake");
    }
    subscriptions_.Add<&CameraShake::OnCameraShakeRequested>(this);
}

void CameraShake::OnCameraShakeRequested(const CameraShakeRequested& record) { Shake(record.Intensity); }

void CameraShake::Shake(float intensity) { currentIntensity += intensity; }

void CameraShake::LateUpdate() {
    platform::Transform* parent = transform().parent();
    if (parent == nullptr) return;
    const glm::vec3 offset = PointInsideUnitCircle() * currentIntensity;
    parent->SetLocalPosition(originalPosition + offset);
    // Decays after the offset is used, so a request of 0.6 shows at full strength in its first
    // frame. At decay 2 it lasts about 0.3 s, and the clamp keeps a long frame from turning it
    // negative.
    currentIntensity = std::max(0.0f, currentIntensity - decay * platform::Time::unscaledDeltaTime());
}

}  // namespace sr
