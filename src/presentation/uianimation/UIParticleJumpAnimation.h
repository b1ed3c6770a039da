#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/RectTransform.h"
#include "presentation/uianimation/UIAnimation.h"

namespace sr {

// A handful of copies of an icon that jump from one interface element to
// another along random arcs (currency icons flying into the currency
// counter). The copies are made once, when the component is created, as
// its children at zero scale; Play flies them one after the other:
//
//   particle k starts at T = interval * k: it appears at scale 1, grows to
//   `rescale` over the first half of `duration` and shrinks back to 1 over
//   the second, while it moves along a Catmull-Rom curve from `source`
//   through a random waypoint to `destination` (out-quad); at T + duration
//   it vanishes (scale 0) and, with vibrationsEnabled, asks for a light
//   haptic (VibrationRequested LightImpact).
//
// Positions are world positions in the sense of UIPosition: on a canvas,
// pivots on screen. A new Play cuts a running flight off: every particle is
// put back on `source` at once and keeps its scale until its new start.
// isPlaying is not used by this kind.
//
// Scene building: set particleTemplate (a rectangle to copy; copies are
// activated), source and destination before the object is activated, under
// a canvas. The two scale steps use the tween system's default ease.
class UIParticleJumpAnimation final : public platform::Cloneable<UIParticleJumpAnimation, UIAnimation> {
public:
    UIParticleJumpAnimation() = default;
    // A copy has no particles and no flight of its own; it spawns its own.
    UIParticleJumpAnimation(const UIParticleJumpAnimation& other);

    // Editor: the element one particle is a copy of.
    platform::Handle<platform::RectTransform> particleTemplate;
    int particleCount = 5;
    // Editor: where the particles start and land.
    platform::Handle<platform::RectTransform> source;
    platform::Handle<platform::RectTransform> destination;
    // Seconds between the starts of consecutive particles.
    float interval = 0.1f;
    // Seconds of one particle's flight.
    float duration = 0.5f;
    // Uniform scale at mid-flight.
    float rescale = 2.0f;
    // Height of the arc as a share of the source-destination distance.
    float jumpMultiplier = 0.25f;
    // Ask for a light haptic as each particle lands.
    bool vibrationsEnabled = false;
    // The copies made by Spawn.
    std::vector<platform::Handle<platform::RectTransform>> particles;
    // The flight last started; inactive once it has ended.
    platform::Sequence sequence;

    // The creation hook: Spawn().
    void Awake() override;
    // Stops the flight where it is.
    void OnDestroy() override;

    // Makes particleCount copies of particleTemplate as children, at scale 0.
    // Called on creation; without a template it warns and makes none.
    void Spawn();
    // Starts a flight of every particle (see the class comment). Does not
    // change isPlaying. Without source or destination it warns and does nothing.
    void Play() override;
    // A point on the perpendicular through the middle of source and
    // destination, on a random side, at most jumpMultiplier times their
    // distance away. Draws one number from platform::Random.
    glm::vec2 CalculateRandomWaypoint() const;
};

}  // namespace sr
