#pragma once

#include <glm/vec3.hpp>

#include "foundation/events/Subscriptions.h"
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace sr {

class CartFull;
class CartNotFull;

// The screen arrow to the selling point, shown while the cart is full. After
// every frame's updates it follows the target's projection, kept inside the
// band between 35 % and 80 % of the screen's height, and turns towards it;
// it hides once the target is on screen and the player within 6 units.
class TargetArrow final : public platform::Cloneable<TargetArrow> {
public:
    platform::Handle<platform::Transform> player;
    platform::Handle<platform::Transform> target;
    platform::Handle<platform::Transform> trashTarget;
    platform::Handle<platform::Transform> targetSleep;
    platform::Handle<platform::Transform> targetShop;
    platform::Handle<platform::RectTransform> marker;
    // The main camera, taken on creation.
    platform::Handle<platform::Camera> _camera;
    // Screen position being computed, pixels.
    glm::vec3 newPos{0.0f};
    float upDown = 1.0f;
    // The graphic on marker, taken on creation.
    platform::Handle<platform::Image> image;
    bool isEnabled = false;
    bool isCleared = false;
    bool isPickupTarget = false;

    TargetArrow() = default;

    void ShowArrow(const CartFull& record);
    void HideArrow(const CartNotFull& record);
    // Shows the arrow; for controls and animations.
    void LostUIEnable();
    // Whether a world point lies behind the camera.
    bool Behind(glm::vec3 point) const;
    // Places, turns, shows or hides the arrow for screen point `screenPoint`.
    void DrawImage(glm::vec3 screenPoint, platform::Rect screenRect);

    void Awake() override;
    void LateUpdate() override;

private:
    void SetShown(bool shown);
    Subscriptions subscriptions_;
};

}  // namespace sr
