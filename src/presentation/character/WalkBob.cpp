/*
 * Derives a walking motion from how far the parent has moved since the last update, so nothing has
 * to tell it that the figure walks. Step turns that distance into a speed, which eases walking_
 * towards 0 or 1, and into phase_, then writes the local pose from the stored rest position.
 */
#include "presentation/character/WalkBob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sr {
namespace {}  // namespace

void WalkBob::Start() {
    restPosition_ = transform().localPosition();
    const platform::Transform* parent = transform().parent();
    lastParentPosition_ = parent != nullptr ? parent->position() : transform().position();
    started_ = true;
}

void WalkBob::Update() { Step(platform::Time::deltaTime()); }

void WalkBob::Step(float seconds) {
    if (!started_) Start();
    const platform::Transform* parent = transform().parent();
    const glm::vec3 at = parent != nullptr ? parent->position() : lastParentPosition_;
    glm::vec3 moved = at - lastParentPosition_;
    lastParentPosition_ = at;
    moved.y = 0.0f;
    const float distance = glm::length(moved);
    // A jump across the level (a restart, a revive) is no step.
    const bool teleported = distance > 2.0f;
    const float speed = seconds > 0.0f && !teleported ? distance / seconds : 0.0f;
    const float wanted = speed > restSpeed ? 1.0f : 0.0f;
    // Exponential easing gives the same curve at any frame rate: with blend 10, a step of 0.1 s
    // closes about 63% of the gap.
    if (seconds > 0.0f) walking_ += (wanted - walking_) * (1.0f - std::exp(-blend * seconds));
    if (walking_ < 0.001f) walking_ = 0.0f;
    // One stride adds pi, a full hump of |sin|. Wrapping at 4 pi rather than 2 pi keeps the rock
    // continuous, because sin(phase_ / 2) only repeats there.
    if (!teleported && stride > 0.0f) phase_ = std::fmod(phase_ + distance / stride * std::numbers::pi_v<float>, 4.0f * std::numbers::pi_v<float>);
    // One bounce a step (|sin| peaks once a stride); a rock to one side and
    // back over two steps.
    const float bounce = height * walking_ * std::abs(std::sin(phase_));
    const float side = rock * walking_ * std::sin(phase_ * 0.5f) * (std::numbers::pi_v<float> / 180.0f);
    transform().SetLocalPosition(restPosition_ + glm::vec3(0.0f, bounce, 0.0f));
    transform().SetLocalRotation(glm::angleAxis(side, glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace sr
