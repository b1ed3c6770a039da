/*
 * Scales the listed items down on enabling and up again on disabling, skipping handles that no
 * longer resolve.
 */
#include "meta/panels/HideUI.h"

#include <glm/vec3.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace sr {
namespace {
constexpr float HiddenScale = 0.001f;
}  // namespace

void HideUI::Start() { platform::Log::Info("start"); }

void HideUI::OnEnable() {
    ScaleItems(HiddenScale);
    platform::Log::Info("Enable");
}

// Full size means scale 1; the scale an item had before is not remembered.
void HideUI::OnDisable() { ScaleItems(1.0f); }

void HideUI::ScaleItems(float scale) const {
    for (const auto& item : hideItems) {
        if (platform::RectTransform* rect = item.Get()) rect->transform().SetLocalScale(glm::vec3(scale));
    }
}

}  // namespace sr
