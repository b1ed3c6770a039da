#pragma once

#include <cmath>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestSupport.h"

namespace floatingtest {

// A 1080 x 1920 canvas (one unit a pixel) seen through an orthographic main
// camera at the origin looking along +z, 10 world units high and 5.625 wide:
// the world point (x, y, z) in front of it lies at (192 x, 192 y) from the
// canvas centre. Frames of 10 ms.
class FloatingFixture : public uitest::UiFixture {
protected:
    static constexpr double Frame = 0.01;
    static constexpr glm::vec4 TemplateColor{1.0f, 0.8f, 0.2f, 1.0f};

    void SetUp() override {
        UiFixture::SetUp();
        LoadEmpty();
        canvas = &MakeCanvas();
        platform::GameObject& eye = scene().CreateObject("Main Camera");
        eye.SetTag(std::string(platform::Camera::MainCameraTag));
        auto& camera = eye.AddComponent<platform::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5.0f;
    }
    void TearDown() override {
        platform::Random::Seed(1);
        UiFixture::TearDown();
    }

    // A popup component of type TPopup over the whole canvas with a template
    // of kind TGraphic (unless `withTemplate` is false) at the canvas centre.
    template <class TPopup, class TGraphic>
    TPopup& MakePopups(const std::string& name, bool withTemplate = true) {
        platform::GameObject& holder = MakeStretched(name, *canvas);
        holder.SetActive(false);
        if (withTemplate) {
            platform::GameObject& original = MakeElement(name + "Template", holder, {300.0f, 100.0f});
            original.AddComponent<TGraphic>().SetColor(TemplateColor);
        }
        TPopup& popups = holder.AddComponent<TPopup>();
        holder.SetActive(true);
        return popups;
    }

    void Advance(double seconds) { Run(seconds, Frame); }

    static glm::vec2 PlaceOf(const platform::Graphic& graphic) {
        return graphic.rectTransform()->anchoredPosition();
    }
    // Within a hundredth of a canvas unit.
    static bool Near(glm::vec2 a, glm::vec2 b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    }
    static float ScaleOf(const platform::Graphic& graphic) { return graphic.transform().localScale().x; }
    static float AlphaOf(const platform::Graphic& graphic) { return graphic.color().a; }
    static bool Shown(const platform::Graphic& graphic) { return graphic.gameObject().activeSelf(); }

    platform::GameObject* canvas = nullptr;
};

}  // namespace floatingtest
