#pragma once

#include <memory>

#include "platform/scene/Scene.h"

namespace sr {
class TuningPostprocessingRendererFeature;
}

namespace sr::app {

// The live tuning of the screen's look: its post-processing feature, added
// once to the render pipeline after the shipped look (it lives for the
// process), and in each scene 0 the tuning values with their overlay, shown
// only in developer mode.
class TuningBuilder {
public:
    // Adds the feature when it is not in the renderer yet; returns it.
    static std::shared_ptr<TuningPostprocessingRendererFeature> Install();
    static void Build(platform::Scene& scene);
};

}  // namespace sr::app
