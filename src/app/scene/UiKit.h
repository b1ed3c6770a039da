#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Toggle;
class Transform;
}  // namespace platform

namespace sr::app {

// The few ways scene 0's interface is put together, on the 1080 x 1920
// reference canvas. Positions are in canvas units from the anchor, which is
// a fraction of the parent (0,0 bottom left, 1,1 top right). Every function
// creates active objects, so call them on a parent that is still inactive
// when the components below must see their fields set first.
class UiKit {
public:
    UiKit() = delete;

    // The backdrop colour of a panel that dims the screen behind it.
    static constexpr glm::vec4 PanelDim{0.0f, 0.0f, 0.0f, 0.6f};
    // A colour that shows nothing: a backdrop or blocker that only catches taps.
    static constexpr glm::vec4 Invisible{0.0f, 0.0f, 0.0f, 0.0f};

    // A button inside a wrapper of its own whose group fades and scales it.
    struct GroupedButton {
        platform::CanvasGroup* group;
        platform::Button* button;
    };

    // Gives `object` a rectangle of `size` at `position` from `anchor`.
    static platform::RectTransform& Place(platform::GameObject& object, glm::vec2 anchor, glm::vec2 position,
                                          glm::vec2 size);
    // A new element covering the whole of `parent`.
    static platform::GameObject& Stretched(platform::Scene& scene, const std::string& name,
                                           platform::Transform& parent);
    // A panel's holder: a full-screen element under `canvas`, inactive until
    // the panel's fields are set.
    static platform::GameObject& PanelHolder(platform::Scene& scene, const std::string& name,
                                             platform::Transform& canvas);
    // A panel's content: stretched over `holder`, with its group. With a
    // backdrop, a full-screen image of `backdrop` colour catches every tap
    // that no control of the panel takes, so nothing below can be touched.
    static platform::CanvasGroup& PanelContent(platform::Scene& scene, platform::GameObject& holder,
                                               const std::string& name, const glm::vec4* backdrop);
    // A text label that taps pass through (the element under it takes them).
    static platform::Text& Label(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize);
    // A label showing the translation of `key`, kept current when the
    // language changes.
    static platform::Text& LocalizedLabel(platform::Scene& scene, const std::string& name,
                                          platform::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                                          glm::vec2 size, float fontSize, std::string_view key);
    // A button with an image of `sprite` and, when `labelKey` is not empty, a
    // localized caption filling it. Its object is named `name` for taps.
    static platform::Button& TextButton(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                                        glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::string sprite,
                                        std::string_view labelKey);
    // A text button (as TextButton, centred in its wrapper) inside a wrapper
    // named `name` + "Group" of `size` at `position` from the middle of `parent`.
    static GroupedButton GroupedTextButton(platform::Scene& scene, const std::string& name,
                                           platform::Transform& parent, glm::vec2 position, glm::vec2 size,
                                           std::string sprite, std::string_view labelKey);
    // A switch with its check mark and a localized caption to its left.
    static platform::Toggle& LabelledToggle(platform::Scene& scene, const std::string& name,
                                            platform::Transform& parent, glm::vec2 position, std::string_view labelKey);
    // An image that is only a picture: taps pass through it.
    static platform::Image& Picture(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::string sprite);
};

}  // namespace sr::app
