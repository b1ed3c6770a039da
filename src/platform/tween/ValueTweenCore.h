#pragma once

#include <cmath>
#include <functional>
#include <numbers>
#include <type_traits>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "platform/tween/TweenCore.h"

namespace platform {

// Internal to the tween library: a tween of one value read through a getter
// and written through a setter. The getter is read once, when the tween
// starts (after its delay, or when its sequence reaches it), unless an
// explicit start was given. The setter runs on every step, and also while a
// looping sequence rewinds.
template <class T>
class ValueTweenCore final : public TweenCore {
public:
    ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T end, float seconds)
        : setter_(std::move(setter)), getter_(std::move(getter)), target_(end) {
        duration = seconds;
    }

    bool SetFrom(const TweenValue& value) override {
        if (const T* from = std::get_if<T>(&value)) {
            from_ = *from;
        } else if constexpr (std::is_same_v<T, float>) {
            // A whole number written for a float tween (From(0)) means the same.
            const int* whole = std::get_if<int>(&value);
            if (whole == nullptr) return false;
            from_ = static_cast<float>(*whole);
        } else if constexpr (std::is_same_v<T, int>) {
            const float* number = std::get_if<float>(&value);
            if (number == nullptr) return false;
            from_ = static_cast<int>(std::lround(*number));
        } else {
            return false;
        }
        hasFrom_ = true;
        return true;
    }

protected:
    void Startup() override {
        start_ = hasFrom_ ? from_ : (getter_ ? getter_() : Zero());
        end_ = relative ? Offset(start_, target_) : target_;
        if constexpr (std::is_same_v<T, glm::quat>) PrepareTurn();
    }

    void ApplyAt(int loop, float time, bool fire) override {
        (void)fire;
        if (!setter_) return;
        const float t = time < 0.0f ? 0.0f : (duration > 0.0f ? time / duration : 1.0f);
        const T value = ValueAt(Eased(t), IncrementCount(loop));
        Guard([&] { setter_(value); });
    }

private:
    static T Zero() {
        if constexpr (std::is_same_v<T, glm::quat>) {
            return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        } else {
            return T{};
        }
    }

    static T Offset(const T& start, const T& by) {
        if constexpr (std::is_same_v<T, glm::quat>) {
            return start * by;  // turned further about its own axes
        } else {
            return start + by;
        }
    }

    T ValueAt(float eased, int increments) const {
        if constexpr (std::is_same_v<T, int>) {
            const double span = static_cast<double>(end_) - static_cast<double>(start_);
            return static_cast<int>(std::lround(static_cast<double>(start_) + span * (eased + increments)));
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            glm::quat value = eased == 0.0f ? start_ : eased == 1.0f ? end_ : glm::slerp(start_, end_, eased);
            if (increments != 0) value = TurnPower(increments) * value;
            return value;
        } else {
            // Written as a blend so that the ends are exact: a finished tween
            // sits on its end value, not a rounding error away from it.
            T value = start_ * (1.0f - eased) + end_ * eased;
            if (increments != 0) value += (end_ - start_) * static_cast<float>(increments);
            return value;
        }
    }

    // Rotations: the turn from start to end, as an axis and an angle, so that
    // Incremental loops can repeat it any number of times.
    void PrepareTurn() {
        if constexpr (std::is_same_v<T, glm::quat>) {
            glm::quat turn = end_ * glm::inverse(start_);
            if (turn.w < 0.0f) turn = -turn;  // the short way round, as slerp goes
            const float sine = std::sqrt(std::max(0.0f, 1.0f - turn.w * turn.w));
            turnAngle_ = 2.0f * std::acos(std::clamp(turn.w, -1.0f, 1.0f));
            turnAxis_ = sine > 1e-6f ? glm::vec3(turn.x, turn.y, turn.z) / sine : glm::vec3(0, 1, 0);
        }
    }
    glm::quat TurnPower(int times) const {
        const float angle = std::fmod(turnAngle_ * static_cast<float>(times), 2.0f * std::numbers::pi_v<float>);
        return glm::angleAxis(angle, turnAxis_);
    }

    // What every step reads first.
    std::function<void(T)> setter_;
    T start_{};
    T end_{};
    std::function<T()> getter_;
    T target_;
    T from_{};
    bool hasFrom_ = false;
    float turnAngle_ = 0.0f;
    glm::vec3 turnAxis_{0.0f, 1.0f, 0.0f};
};

}  // namespace platform
