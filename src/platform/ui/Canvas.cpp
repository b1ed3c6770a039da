/*
 * Works out a canvas's place in its tree, its scale and its size from the parent chain and the
 * device's screen on each call, caching nothing. A nested canvas takes its scale from its root,
 * where a CanvasScaler may set it.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void Canvas::Awake() {
    // The system that dispatches pointer input exists once any canvas does.
    if (Scene* scene = gameObject().scene()) scene->System<UiSystem>();
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = RootCanvasOf(gameObject());
    return root != nullptr ? *root : *this;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        if (const Canvas* root = RootCanvasOf(gameObject())) return root->scaleFactor();
    }
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler != nullptr ? scaler->scaleFactor() : 1.0f;
}

// On a 1600x1200 screen with a factor of 2 this gives 800x600. A nested canvas gets its root's
// size, not that of its own rectangle.
glm::vec2 Canvas::size() const {
    const glm::vec2 screen(static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight()));
    return screen / scaleFactor();
}

Rect Canvas::pixelRect() const {
    return {{0.0f, 0.0f}, {static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())}};
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        // No early exit: each canvas found higher up replaces the last, so the topmost one
        // remains.
        if (auto* canvas = at->gameObject().GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

}  // namespace platform
