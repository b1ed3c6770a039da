/*
 * Sizes an element in its parent's units so that its edges land on the screen's edges. Awake sets
 * the anchors and both it and LateUpdate run Cover, which measures the parent's on-screen
 * rectangle afresh and keeps no state between frames.
 */
#include "presentation/screen/ScreenCover.h"

#include <glm/common.hpp>

#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace sr {

void ScreenCover::Awake() {
    platform::RectTransform* rect = gameObject().GetComponent<platform::RectTransform>();
    if (rect == nullptr) rect = &gameObject().AddComponent<platform::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    Cover();
}

void ScreenCover::LateUpdate() { Cover(); }

void ScreenCover::Cover() {
    platform::RectTransform* rect = gameObject().GetComponent<platform::RectTransform>();
    const platform::Transform* parent = transform().parent();
    if (rect == nullptr || parent == nullptr) return;
    const platform::RectSpace space = platform::RectTransform::SpaceOf(parent->gameObject());
    // A zero scale would divide by zero below; returning here leaves the offsets of the last
    // successful call.
    if (!space.onCanvas || space.scale.x == 0.0f || space.scale.y == 0.0f) return;
    const platform::Rect inside = space.ScreenRect();
    if (!inside.HasArea()) return;
    // Screen pixels back into the parent's units, through whatever scale the
    // chain carries (a panel that grows from nothing included).
    const glm::vec2 unitsPerPixel = 1.0f / glm::abs(space.scale);
    const glm::vec2 screen(static_cast<float>(platform::Device::ScreenWidth()),
                           static_cast<float>(platform::Device::ScreenHeight()));
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the parent spanning x 100 to 1820 on a 1920-pixel screen at scale 2, the offsets are
    // -50 and +50 units.
    rect->SetOffsetMin(-inside.min * unitsPerPixel);
    rect->SetOffsetMax((screen - inside.max) * unitsPerPixel);
}

}  // namespace sr
