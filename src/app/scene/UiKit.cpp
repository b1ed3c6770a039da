/*
 * Assembles interface elements as scene objects, each a rectangle under a parent with the
 * components that draw it or react to taps. Fixed-size elements get their rectangle from Place and
 * full-parent ones from Stretched; the larger builders stack on the smaller, so a grouped button
 * is a text button in a wrapper, and its caption is a localized label, which is a plain label with
 * one more component. No state is kept between calls: what a caller gets back is a reference or
 * pointer into the objects just created, and the order of calls under one parent sets what is
 * drawn over what.
 */
#include "app/scene/UiKit.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/screen/ScreenCover.h"
#include "services/localization/LocalizeText.h"

namespace sr::app {

using platform::GameObject;

// Both anchor corners are the same point, so the rectangle does not grow with its parent and the
// size delta is its actual size. It adds the RectTransform itself, so call it once per object and
// not on one from Stretched.
platform::RectTransform& UiKit::Place(GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

GameObject& UiKit::Stretched(platform::Scene& scene, const std::string& name, platform::Transform& parent) {
    GameObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<platform::RectTransform>();
    // With the anchors on opposite corners the size delta is added to the parent's size, so zero
    // matches the parent exactly and follows it when it resizes.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

GameObject& UiKit::PanelHolder(platform::Scene& scene, const std::string& name, platform::Transform& canvas) {
    GameObject& holder = Stretched(scene, name, canvas);
    holder.SetActive(false);
    return holder;
}

// A null backdrop makes no cover at all, while a pointer to a fully transparent colour still makes
// one that takes taps. The cover is a child of the content, so the returned group applies to it as
// well.
platform::CanvasGroup& UiKit::PanelContent(platform::Scene& scene, GameObject& holder, const std::string& name,
                                           const glm::vec4* backdrop) {
    GameObject& content = Stretched(scene, name, holder.transform());
    auto& group = content.AddComponent<platform::CanvasGroup>();
    if (backdrop != nullptr) {
        // First under the content, so it lies behind everything else of the
        // screen; it reaches past the safe area to the screen's edges.
        GameObject& cover = Stretched(scene, name + "Backdrop", content.transform());
        cover.AddComponent<platform::Image>().SetColor(*backdrop);
        cover.AddComponent<ScreenCover>();
    }
    return group;
}

UiKit::GroupedButton UiKit::GroupedTextButton(platform::Scene& scene, const std::string& name,
                                              platform::Transform& parent, glm::vec2 position, glm::vec2 size,
                                              std::string sprite, std::string_view labelKey) {
    GameObject& wrapper = scene.CreateObject(name + "Group", &parent);
    // The wrapper carries the position and the button sits at zero offset inside it; giving the
    // offset to both would apply it twice.
    Place(wrapper, {0.5f, 0.5f}, position, size);
    auto& group = wrapper.AddComponent<platform::CanvasGroup>();
    platform::Button& button =
        TextButton(scene, name, wrapper.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size, std::move(sprite), labelKey);
    return {&group, &button};
}

platform::Text& UiKit::Label(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                             glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize) {
    GameObject& object = scene.CreateObject(name, &parent);
    Place(object, anchor, position, size);
    auto& text = object.AddComponent<platform::Text>();
    text.SetFontSize(fontSize);
    text.SetRaycastTarget(false);
    return text;
}

platform::Text& UiKit::LocalizedLabel(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                                      glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                                      std::string_view key) {
    platform::Text& text = Label(scene, name, parent, anchor, position, size, fontSize);
    // The key is handed over only as the label's text, so it has to be set before LocalizeText is
    // added.
    text.SetText(key);
    text.gameObject().AddComponent<LocalizeText>();
    return text;
}

platform::Button& UiKit::TextButton(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::string sprite,
                                    std::string_view labelKey) {
    GameObject& object = scene.CreateObject(name, &parent);
    Place(object, anchor, position, size);
    object.AddComponent<platform::Image>().SetSprite(std::move(sprite));
    auto& button = object.AddComponent<platform::Button>();
    if (!labelKey.empty()) {
        // The caption's font is 45% of the button's height, so a button 120 units high gets size
        // 54. Being a Label it ignores taps, which leaves them to the button's image.
        LocalizedLabel(scene, name + "Label", object.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size,
                       size.y * 0.45f, labelKey);
    }
    return button;
}

// The returned toggle sits on the inner object, not on the row, so moving or hiding the whole
// control with its caption means going to the toggle's parent.
platform::Toggle& UiKit::LabelledToggle(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                                        glm::vec2 position, std::string_view labelKey) {
    GameObject& row = scene.CreateObject(name + "Row", &parent);
    Place(row, {0.5f, 0.5f}, position, {800.0f, 140.0f});
    LocalizedLabel(scene, name + "Label", row.transform(), {0.0f, 0.5f}, {250.0f, 0.0f}, {500.0f, 120.0f}, 60.0f,
                   labelKey);

    GameObject& object = scene.CreateObject(name, &row.transform());
    // Measured from the row's right edge: with centred pivots the switch spans 600 to 780 of the
    // 800 units, clear of the caption, which ends at 500.
    Place(object, {1.0f, 0.5f}, {-110.0f, 0.0f}, {180.0f, 110.0f});
    object.AddComponent<platform::Image>().SetSprite("Settings/Switch");
    GameObject& check = scene.CreateObject("Checkmark", &object.transform());
    Place(check, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 90.0f});
    auto& mark = check.AddComponent<platform::Image>();
    mark.SetSprite("Settings/SwitchOn");
    // The mark lies over the switch, so it must let taps through to the image that carries the
    // toggle.
    mark.SetRaycastTarget(false);
    auto& toggle = object.AddComponent<platform::Toggle>();
    toggle.SetGraphic(&mark);
    return toggle;
}

platform::Image& UiKit::Picture(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                                glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::string sprite) {
    GameObject& object = scene.CreateObject(name, &parent);
    Place(object, anchor, position, size);
    auto& image = object.AddComponent<platform::Image>();
    image.SetSprite(std::move(sprite));
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace sr::app
