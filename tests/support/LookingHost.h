#pragma once

#include <functional>

#include "app/FrameHost.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiSystem.h"

namespace testsupport {

// A headless frame host: simulated 60 frames a second, and a look at the
// scene after every frame.
class LookingHost final : public sr::app::FrameHost {
public:
    std::function<void(platform::Scene&, const platform::UiSystem&)> look;
    bool Start() override { return true; }
    double BeginFrame() override { return 1.0 / 60.0; }
    void EndFrame() override {
        platform::Scene* scene = platform::Scene::Current();
        if (scene == nullptr || !look) return;
        if (const auto* ui = scene->FindSystem<platform::UiSystem>()) look(*scene, *ui);
    }
    bool CloseRequested() const override { return false; }
    void Stop() override {}
};

}  // namespace testsupport
