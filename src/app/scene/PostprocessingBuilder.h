#pragma once

#include <memory>

namespace sr {
class MobilePostprocessingRendererFeature;
}

namespace sr::app {

// The screen's look: the mobile post-processing feature with the game's
// material and settings, added once to the render pipeline's renderer (it
// lives for the process, across scene loads). Headless, with no render back
// end, the pipeline never runs it. STORERUN_POSTPROCESSING=off leaves it
// inactive, =low or =high picks the bloom's quality (pictures and figures).
class PostprocessingBuilder {
public:
    // Adds the feature when it is not in the renderer yet; returns it.
    static std::shared_ptr<MobilePostprocessingRendererFeature> Install();
};

}  // namespace sr::app
