/*
 * Makes a pool of zero-scaled copies in Awake and, on each Play, builds one tween sequence that
 * carries them from source to destination. Spawn fills `particles`, Play walks it and keeps the
 * result in `sequence`, and killing that sequence is how both a restart and the component's
 * destruction end a flight. The callbacks hold handles instead of raw pointers, so a particle or
 * component destroyed in mid-flight is passed over.
 */
#include "presentation/uianimation/UIParticleJumpAnimation.h"

#include <string>

#include "foundation/events/ServiceRecords.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "presentation/uianimation/UIPosition.h"

namespace sr {
namespace {

constexpr int PathSamplesPerSegment = 10;

void SetScale(const platform::Handle<platform::RectTransform>& particle, float scale) {
    if (platform::RectTransform* rect = particle.Get()) rect->transform().SetLocalScale(glm::vec3(scale));
}

}  // namespace

// The list leaves out `particles` and `sequence`, so both start at their defaults and the copy can
// neither move the original's particles nor kill its flight. A field added to the class has to be
// added here too, or copies silently get its default value.
UIParticleJumpAnimation::UIParticleJumpAnimation(const UIParticleJumpAnimation& other)
    : platform::Cloneable<UIParticleJumpAnimation, UIAnimation>(other),
      particleTemplate(other.particleTemplate),
      particleCount(other.particleCount),
      source(other.source),
      destination(other.destination),
      interval(other.interval),
      duration(other.duration),
      rescale(other.rescale),
      jumpMultiplier(other.jumpMultiplier),
      vibrationsEnabled(other.vibrationsEnabled) {}

void UIParticleJumpAnimation::Awake() { Spawn(); }

void UIParticleJumpAnimation::OnDestroy() { sequence.Kill(); }

void UIParticleJumpAnimation::Spawn() {
    particles.clear();
    platform::RectTransform* original = particleTemplate.Get();
    platform::Scene* scene = gameObject().scene();
    if (original == nullptr || scene == nullptr) {
        if (particleCount > 0) {
            platform::Log::Warning("[UIParticleJumpAnimation] " + std::string(GetName()) +
                                   ": no particleTemplate; no particles are made");
        }
        return;
    }
    for (int k = 0; k < particleCount; ++k) {
        platform::GameObject& copy = scene->Instantiate(original->gameObject(), &transform());
        copy.transform().SetLocalScale(glm::vec3(0.0f));
        // Scale 0 is what keeps a particle out of sight; an inactive template
        // must not make the copies unable to fly.
        if (!copy.activeSelf()) copy.SetActive(true);
        particles.emplace_back(copy.GetComponent<platform::RectTransform>());
    }
}

glm::vec2 UIParticleJumpAnimation::CalculateRandomWaypoint() const {
    const glm::vec3 start = source ? UIPosition::World(source->gameObject()) : glm::vec3(0.0f);
    const glm::vec3 end = destination ? UIPosition::World(destination->gameObject()) : glm::vec3(0.0f);
    const glm::vec2 middle((start.x + end.x) / 2.0f, (start.y + end.y) / 2.0f);
    const glm::vec3 span = end - start;
    const float side = platform::Random::Range(-1.0f, 1.0f);
    // (-span.y, span.x) is the span turned by 90 degrees, so the offset is perpendicular to the
    // flight and |side| * jumpMultiplier times its length. From (0, 0) to (100, 0) with a
    // multiplier of 0.25, side 1 gives (50, 25) and side -1 gives (50, -25).
    return {middle.x - side * jumpMultiplier * span.y, middle.y + side * jumpMultiplier * span.x};
}

void UIParticleJumpAnimation::Play() {
    // Comes before the early returns, so a Play that finds nothing to fly still ends the old
    // flight.
    sequence.Kill();
    if (particles.empty()) return;
    if (!source || !destination) {
        platform::Log::Warning("[UIParticleJumpAnimation] " + std::string(GetName()) +
                               ": source or destination is not set; nothing flies");
        return;
    }
    // Both ends are read once per Play, so an element that moves during the flight does not bend
    // the paths already built.
    const glm::vec3 start = UIPosition::World(source->gameObject());
    const glm::vec3 end = UIPosition::World(destination->gameObject());
    const float half = duration / 2.0f;
    const platform::Handle<UIParticleJumpAnimation> self(this);

    platform::Sequence flight = platform::Sequence::Create(Ref());
    for (std::size_t k = 0; k < particles.size(); ++k) {
        const platform::Handle<platform::RectTransform> particle = particles[k];
        platform::RectTransform* rect = particle.Get();
        if (rect == nullptr) continue;
        // With interval 0.1 and duration 0.5, particle 2 starts at 0.2 s, is largest at 0.45 s and
        // lands at 0.7 s, so flights overlap. A destroyed particle keeps its slot, and the later
        // ones do not move up.
        const float at = interval * static_cast<float>(k);
        UIPosition::SetWorld(rect->gameObject(), start);
        const glm::vec2 waypoint = CalculateRandomWaypoint();
        platform::Transform& body = rect->transform();
        const platform::Handle<platform::GameObject> object(&rect->gameObject());

        flight.InsertCallback(at, [particle] { SetScale(particle, 1.0f); });
        flight.Insert(at, platform::DOScale(body, rescale, half));
        // Starts from `start` itself, so the path does not begin with a
        // rounding-error stub between where the particle was put and source.
        flight.Insert(at, platform::Tween::PathTo(
                              [object] { return object ? UIPosition::World(*object) : glm::vec3(0.0f); },
                              [object](glm::vec3 position) {
                                  if (platform::GameObject* live = object.Get()) UIPosition::SetWorld(*live, position);
                              },
                              {start, glm::vec3(waypoint, 0.0f), end}, duration,
                              platform::PathOptions{PathSamplesPerSegment, true})
                              .From(start)
                              .SetEase(platform::Ease::OutQuad)
                              .SetTarget(object.Ref()));
        flight.Insert(at + half, platform::DOScale(body, 1.0f, half));
        flight.InsertCallback(at + duration, [particle] { SetScale(particle, 0.0f); });
        flight.InsertCallback(at + duration, [self] {
            if (self && self->vibrationsEnabled) VibrationRequested::Raise(VibrationType::LightImpact);
        });
    }
    sequence = flight;
}

}  // namespace sr
