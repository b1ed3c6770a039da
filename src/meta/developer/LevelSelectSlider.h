#pragma once

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace sr {

// The developer panel's level picker: a slider of one-based level numbers
// (whole numbers, 1 and up) whose label shows the number and whose every
// change made by the player stores number - 1 as LevelIndexSavable. When it
// is enabled the slider is set to the saved level; that set only shows the
// number and never stores, even when the saved level lies outside the
// slider's range and the slider shows the nearest end. The new index counts
// from the next level start or scene load.
//
// Scene building: set slider and levelIndexLabel before activation, with
// the slider's range set; the slider's object is named "LevelSelectSlider".
class LevelSelectSlider final : public platform::Cloneable<LevelSelectSlider> {
public:
    platform::Handle<platform::Slider> slider;
    platform::Handle<platform::Text> levelIndexLabel;
    // Whether the saved level has been shown on the slider since creation.
    bool isInitialized = false;

    // Listens to the slider's changes.
    void Awake() override;
    // Shows the saved level on the slider and the label, storing nothing.
    void OnEnable() override;
    void OnDestroy() override;

    // Shows `value` truncated toward zero; stores it unless it comes from OnEnable.
    void OnValueChanged(float value);

private:
    void ShowNumber(int number);
    platform::UiEvent<float>::Token changeToken_ = 0;
    // Set while OnEnable moves the slider, so that change is not stored.
    bool settingSavedLevel_ = false;
};

}  // namespace sr
