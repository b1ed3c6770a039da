#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Texture2D.h"

namespace platform {

// A picture cut from a run-time texture: a rectangle of it (pixels) and a
// pivot (0...1 across the rectangle). Registered under a sprite name, it is
// what an interface Image naming that sprite shows; names not registered are
// the looks of the design data. Main thread.
class Sprite {
public:
    // A sprite over `rect` of `texture` with `pivot`.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, glm::vec4 rect, glm::vec2 pivot);

    // Makes `sprite` the picture of `name`, replacing an earlier one (whose
    // texture goes with it when nothing else holds it), and tells the back end.
    static void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
    // The sprite registered as `name`; null when none.
    static const Sprite* Find(std::string_view name);
    // Forgets every registered sprite (tests).
    static void UnregisterAll();

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // x, y, width, height in the texture's pixels.
    glm::vec4 rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }

private:
    std::shared_ptr<Texture2D> texture_;
    glm::vec4 rect_{0.0f};
    glm::vec2 pivot_{0.5f};
};

}  // namespace platform
