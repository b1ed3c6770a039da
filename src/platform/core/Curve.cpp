/*
 * Keeps a time-sorted list of keys and evaluates it as cubic Hermite segments. The constructor and
 * AddKey maintain the order that Evaluate's binary search relies on, while UseLinearTangents
 * derives slopes from neighbouring keys. Those slopes come from the keys present at that moment,
 * so a key added later leaves its neighbours' tangents as they were.
 */
#include "platform/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Slope(const Keyframe& from, const Keyframe& to) {
    const float span = to.time - from.time;
    // Two keys at the same time give slope 0 instead of a division by zero.
    return span > 0.0f ? (to.value - from.value) / span : 0.0f;
}
}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

Curve Curve::Linear(std::vector<std::pair<float, float>> points) {
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    for (const auto& [time, value] : points) keys.push_back(Keyframe{time, value, 0.0f, 0.0f});
    Curve curve(std::move(keys));
    curve.UseLinearTangents();
    return curve;
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return Linear({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

std::size_t Curve::AddKey(Keyframe key) {
    const auto index = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierThan) - keys_.begin();
    keys_.insert(keys_.begin() + index, key);
    return static_cast<std::size_t>(index);
}

void Curve::UseLinearTangents(const std::vector<bool>& keepTangents) {
    const std::size_t count = keys_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i < keepTangents.size() && keepTangents[i]) continue;
        // An end key has one neighbour, so that segment's slope serves both its sides; a lone key
        // gets 0. For keys (0, 0), (2, 4), (3, 4) the middle one gets in 2 and out 0.
        const float in = i > 0 ? Slope(keys_[i - 1], keys_[i]) : (count > 1 ? Slope(keys_[0], keys_[1]) : 0.0f);
        const float out = i + 1 < count ? Slope(keys_[i], keys_[i + 1]) : in;
        keys_[i].inTangent = in;
        keys_[i].outTangent = out;
    }
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // First key strictly after `time`; the segment starts at the key before it.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Must come before the blend: at s = 0 an infinite tangent would be multiplied by a zero
    // weight and give NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

    // Tangents are per unit of time but s runs from 0 to 1, hence the factor span below. At s =
    // 0.5 the weights are 0.5, 0.125, 0.5 and -0.125, so equal tangents cancel and the result is
    // the mean of both values.
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace platform
