/*
 * Lets a slider pick the stored level, translating between the level number on screen and the
 * index in the store, which is one lower. Enabling moves the slider to the saved level; later
 * changes of the slider update the label and write the level back.
 */
#include "meta/developer/LevelSelectSlider.h"

#include <cmath>
#include <string>

#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "platform/log/Log.h"

namespace sr {

namespace {

// The lowest level number the picker stores: index 0.
constexpr int FirstLevelNumber = 1;

}  // namespace

void LevelSelectSlider::Awake() {
    platform::Slider* control = slider.Get();
    if (control == nullptr) {
        platform::Log::Warning("[LevelSelectSlider] " + std::string(GetName()) + ": no slider is set");
        return;
    }
    changeToken_ = control->onValueChanged().AddListener([this](float value) { OnValueChanged(value); });
}

void LevelSelectSlider::OnEnable() {
    platform::Slider* control = slider.Get();
    if (control == nullptr) return;
    const int savedNumber = GameState::Default().Get<LevelIndexSavable>().Value() + 1;
    // Raised only around SetValue, so the change it triggers updates the label but does not write
    // the level back.
    settingSavedLevel_ = true;
    control->SetValue(static_cast<float>(savedNumber));
    settingSavedLevel_ = false;
    // A slider that already stood there raised no change: the label is set here.
    ShowNumber(static_cast<int>(std::trunc(control->value())));
    isInitialized = true;
}

void LevelSelectSlider::OnDestroy() {
    if (platform::Slider* control = slider.Get()) control->onValueChanged().RemoveListener(changeToken_);
}

void LevelSelectSlider::OnValueChanged(float value) {
    // Infinite or not-a-number values have no int to convert to, so they are dropped before the
    // cast.
    if (!std::isfinite(value)) return;
    const int number = static_cast<int>(std::trunc(value));
    ShowNumber(number);
    if (settingSavedLevel_) return;
    if (number < FirstLevelNumber) {
        platform::Log::Warning("[LevelSelectSlider] level " + std::to_string(number) + " does not exist; stored 1");
    }
    // Number 7 is stored as index 6; 0 or less is raised to 1 first, so the index never goes
    // negative.
    GameState::Default().Get<LevelIndexSavable>().SetValue(std::max(number, FirstLevelNumber) - 1);
}

void LevelSelectSlider::ShowNumber(int number) {
    if (platform::Text* label = levelIndexLabel.Get()) label->SetText(std::to_string(number));
}

}  // namespace sr
