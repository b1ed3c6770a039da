/*
 * Keeps the run's energy as a number and mirrors it on a slider. Awake subscribes to the level
 * start, added energy and revive records, whose handlers set the number back to the full amount
 * for the saved level; between them Decrease and Add move it up and down. The number goes on
 * without the display: slider, fill and warning text are each skipped when unset.
 */
#include "gameplay/EnergyBar.h"

#include <algorithm>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/EnergySavable.h"
#include "foundation/persistence/GameState.h"
#include "gameplay/PlayerController.h"
#include "platform/async/RoutineScheduler.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"

namespace sr {

// Level 0 gives 0.8, level 3 gives 0.8 + 0.75 = 1.55.
float EnergyBar::FullEnergyFor(int level, float startEnergy) {
    return startEnergy + 0.25f * static_cast<float>(level);
}

float EnergyBar::FullEnergy() const {
    return FullEnergyFor(GameState::Default().Get<EnergySavable>().Value(), startEnergy);
}

void EnergyBar::Awake() {
    instance = this;
    // Scaled to zero so that the warning stays unseen until LowEnergyText grows it.
    if (platform::Text* text = lowEnergyText.Get()) text->transform().SetLocalScale(glm::vec3(0.0f));
    current = FullEnergy();
    subscriptions_.Add<&EnergyBar::OnLevelStartRequested>(this);
    subscriptions_.Add<&EnergyBar::IncreaseEnergy>(this);
    subscriptions_.Add<&EnergyBar::OnReviveUsed>(this);
}

void EnergyBar::OnLevelStartRequested(const LevelStartRequested&) {
    current = FullEnergy();
    if (platform::Slider* bar = slider.Get()) {
        // Maximum first, since a slider holds its value within its range and a smaller old maximum
        // would cut the new value short.
        bar->SetMaxValue(current);
        bar->SetValue(current);
    }
}

void EnergyBar::IncreaseEnergy(const AddEnergy&) {
    // The slider follows at the next LevelStartRequested.
    current = FullEnergy();
}

void EnergyBar::OnReviveUsed(const ReviveUsed&) { Refill(); }

void EnergyBar::Refill() {
    current = FullEnergy();
    if (platform::GameObject* fill = fillArea.Get(); fill != nullptr && !fill->activeSelf()) fill->SetActive(true);
    if (platform::Slider* bar = slider.Get()) {
        bar->SetMaxValue(current);
        bar->SetValue(current);
    }
}

void EnergyBar::Decrease(float multiplier) {
    const float drain = 0.01f * multiplier;
    current -= drain;
    // The slider stops at its minimum while the energy goes on below it.
    if (platform::Slider* bar = slider.Get()) bar->SetValue(bar->value() - drain);
    // The fill goes while a sliver is left, just above zero; Add and Refill bring it back.
    if (current <= 0.015f) {
        if (platform::GameObject* fill = fillArea.Get(); fill != nullptr && fill->activeSelf()) fill->SetActive(false);
    }
}

void EnergyBar::Add(float fraction) {
    if (platform::GameObject* fill = fillArea.Get(); fill != nullptr && !fill->activeSelf()) fill->SetActive(true);
    platform::Slider* const bar = slider.Get();
    const float maximum = bar != nullptr ? bar->maxValue() : FullEnergy();
    // With a maximum of 1.55 and a fraction of 0.25 the gain is 0.3875, so 1.4 would reach 1.7875
    // and is cut to 1.55.
    current = std::min(maximum, current + maximum * fraction);
    EnergyBarAnimation();
    // The warning may fire again.
    if (current > 0.3f) {
        if (PlayerController* player = PlayerController::instance.Get()) player->isLowEnergy = false;
    }
    if (bar != nullptr) bar->SetValue(current);
}

void EnergyBar::EnergyBarAnimation() {
    platform::Slider* const bar = slider.Get();
    if (bar == nullptr) return;
    platform::Transform& shaken = bar->transform();
    platform::Sequence shake = platform::Sequence::Create(Ref());
    shake.Append(platform::DOScale(shaken, 1.2f, 0.2f));
    shake.Append(platform::DORotate(shaken, glm::vec3(0.0f, 0.0f, 15.0f), 0.1f));
    // This swing covers 30 degrees, twice the ones around it, so it takes twice the time and the
    // speed stays even.
    shake.Append(platform::DORotate(shaken, glm::vec3(0.0f, 0.0f, -15.0f), 0.2f));
    shake.Append(platform::DORotate(shaken, glm::vec3(0.0f), 0.1f));
    shake.Append(platform::DOScale(shaken, 1.0f, 0.2f));
    shake.SetLoops(2);
}

void EnergyBar::LowEnergyTextAnimation() {
    if (lowEnergyText.Get() == nullptr) return;
    platform::RunAsync(LowEnergyText(lowEnergyText), "EnergyBar.LowEnergyTextAnimation");
}

platform::Routine EnergyBar::LowEnergyText(platform::Handle<platform::Text> text) {
    // Not awaited, so the growth uses up the first of the two seconds below and leaves about one
    // at full size.
    platform::DOScale(text->transform(), 1.0f, 1.0f);
    co_await platform::Delay(2000);
    platform::DOScale(text->transform(), 0.0f, 1.0f);
}

}  // namespace sr
