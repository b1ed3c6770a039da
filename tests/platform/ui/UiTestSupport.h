#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace uitest {

// An engine on a 1080 x 1920 screen with a clean pointer; restores the device.
class UiFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Input::Reset();
        savedScreen_ = platform::Device::Info().screenSize;
        platform::Device::SetScreenSize({1080, 1920});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::Input::Reset();
        platform::Device::SetScreenSize(savedScreen_);
    }

    // An empty scene 0, loaded now.
    void LoadEmpty() {
        Load([](platform::Scene&) {});
    }

    // A root canvas laid out for a 1080 x 1920 reference.
    platform::GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        platform::GameObject& object = scene().CreateObject(name);
        auto& canvas = object.AddComponent<platform::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        auto& scaler = object.AddComponent<platform::CanvasScaler>();
        scaler.SetReferenceResolution({1080.0f, 1920.0f});
        return object;
    }

    // An element with point anchors at the parent's centre, `size` units large, at `position`.
    platform::GameObject& MakeElement(const std::string& name, platform::GameObject& parent, glm::vec2 size,
                                      glm::vec2 position = {0.0f, 0.0f}) {
        platform::GameObject& object = scene().CreateObject(name, &parent.transform());
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }

    // An element stretched over its whole parent.
    platform::GameObject& MakeStretched(const std::string& name, platform::GameObject& parent) {
        platform::GameObject& object = scene().CreateObject(name, &parent.transform());
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        return object;
    }

    platform::UiSystem& ui() { return scene().System<platform::UiSystem>(); }

private:
    glm::ivec2 savedScreen_{1080, 1920};
};

}  // namespace uitest
