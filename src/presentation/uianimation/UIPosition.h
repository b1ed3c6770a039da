#pragma once

#include <glm/vec3.hpp>

namespace platform {
class GameObject;
}

namespace sr {

// Where an interface element is "in the world", for animations that fly
// things between elements. The interface is laid out by RectTransforms, not
// by the Transform's position, so for an element on a canvas the world
// position is its pivot on screen, in pixels, at depth 0 (as a screen-space
// canvas puts its elements); anything else uses its Transform's position.
class UIPosition {
public:
    UIPosition() = delete;

    // The world position of `object`, read now.
    static glm::vec3 World(const platform::GameObject& object);
    // Moves `object` so that World(object) is `position`: on a canvas its
    // anchoredPosition is shifted (depth is ignored), elsewhere its
    // Transform is placed. An element under a parent of zero scale has no
    // place to go and is left where it is. Any time on the main thread.
    static void SetWorld(platform::GameObject& object, glm::vec3 position);
};

}  // namespace sr
