/*
 * Folds the tints of all enabled volumes into one colour and amount with the same effect as laying
 * them on in turn. The list holds bare pointers, so a volume has to leave it through OnDisable
 * before it is destroyed.
 */
#include "platform/render/Volume.h"

#include <algorithm>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {
namespace {

std::vector<const Volume*>& enabledVolumes() {
    static std::vector<const Volume*> list;
    return list;
}

}  // namespace

void Volume::OnEnable() {
    auto& list = enabledVolumes();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Volume::OnDisable() { std::erase(enabledVolumes(), this); }

glm::vec4 Volume::Blend() {
    glm::vec3 color(0.0f);
    float amount = 0.0f;
    for (const Volume* volume : enabledVolumes()) {
        const float w = std::clamp(volume->weight, 0.0f, 1.0f) * std::clamp(volume->profile.tint.a, 0.0f, 1.0f);
        // Also keeps `next` above zero for the division below.
        if (w <= 0.0f) continue;
        // Over what the earlier volumes left: this one's share is w of the rest.
        const float next = amount + (1.0f - amount) * w;
        // Dividing by `next` undoes the weighting. Red then white, each with w 0.5: the amount
        // goes 0.5, 0.75, and the colour becomes (0.25 red + 0.5 white) / 0.75, about (1, 0.67,
        // 0.67).
        color = (color * amount * (1.0f - w) + glm::vec3(volume->profile.tint) * w) / next;
        amount = next;
    }
    return {color, amount};
}

}  // namespace platform
