/*
 * Runs the checkout: it turns sold packs into currency, goal progress and a rising dollar text.
 * The trigger callbacks raise BaseVisited and BaseExit, whose handlers here set the visit flags.
 * GetCurrencyFromPack leads to GainProgress, which pays, shows the text if the flags allow it, and
 * lets CountSold move the stripes or win the level.
 */
#include "gameplay/BaseContainer.h"

#include <algorithm>
#include <string>

#include "foundation/core/SaturatingMath.h"
#include "foundation/core/ObjectPooler.h"
#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "gameplay/Cart.h"
#include "gameplay/DolarGainText.h"
#include "gameplay/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sr {

// The second component runs from 1.05 with nothing sold to 1.4 at the goal; halfway it is 1.05 +
// 0.35 * 0.5 = 1.225.
glm::vec4 BaseContainer::StripesFor(int amount, int startCount) {
    return {0.0f, 1.05f + 0.35f * static_cast<float>(amount) / (GoalShare * static_cast<float>(startCount)), 0.0f, 0.0f};
}

// Strictly more than the share is needed: landing exactly on it does not win. With a start count
// of 0, the first point does.
bool BaseContainer::PassesGoal(int amount, int startCount) {
    return static_cast<float>(amount) > GoalShare * static_cast<float>(startCount);
}

void BaseContainer::Awake() {
    instance = this;
    if (platform::MeshRenderer* renderer = checkoutProgress.Get()) {
        progress = renderer->material();
        // The same vector StripesFor gives for an amount of 0, set directly because no start count
        // is needed for it.
        if (progress) progress->SetVector(StripesProperty, glm::vec4(0.0f, 1.05f, 0.0f, 0.0f));
    }
    subscriptions_.Add<&BaseContainer::GainProgress>(this);
    subscriptions_.Add<&BaseContainer::PlayerInBase>(this);
    subscriptions_.Add<&BaseContainer::ResetCartValue>(this);
}

void BaseContainer::OnTriggerEnter(platform::Collider& other) {
    // A second collider of the player entering meanwhile raises nothing.
    if (!other.gameObject().CompareTag("Player") || isVisited) return;
    // Set before raising, so the visit already counts as begun while the handlers run.
    isVisited = true;
    BaseVisited::Raise(checkoutCounter);
}

void BaseContainer::OnTriggerExit(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    isVisited = false;
    BaseExit::Raise(checkoutCounter);
}

// Clearing gainDolarTextShowed is what allows a new text on each visit.
void BaseContainer::PlayerInBase(const BaseVisited&) {
    gainDolarTextShowed = false;
    isPlayerIn = true;
    isTextAvailable = true;
}

// Leaves cartValue alone; GainProgress is what zeroes it, once it has been offered to the text.
void BaseContainer::ResetCartValue(const BaseExit&) {
    isPlayerIn = false;
    isTextAvailable = true;
}

void BaseContainer::GainProgress(const GetCurrencyFromPack& record) {
    auto& currency = GameState::Default().Get<CurrencySavable>();
    currency.SetValue(AddSaturated(currency.Value(), record.Value));
    // The cart's round total is optional: without a cart the currency is still paid.
    if (Cart* cart = Cart::instance.Get()) cart->roundCurrency = AddSaturated(cart->roundCurrency, record.Value);
    // Must come before the two lines below, which zero the amount shown and close the gate. Later
    // packs show no text until a visit or an exit opens the gate again.
    OnGainDolarForPickupUpdated(cartValue);
    cartValue = 0;
    isTextAvailable = false;
    CountSold(record.Type == PickupType::FoodPack ? 2 : 1);
}

// IsWin is true while the win is still to come and turns false once it is reached. Points keep
// adding to `amount` after that, but no second win is requested.
void BaseContainer::CountSold(int points) {
    amount = AddSaturated(amount, points);
    LevelManager* const level = LevelManager::instance.Get();
    // A scene without a level flow (tools, tests) still counts, against a goal of nothing.
    if (level == nullptr) {
        platform::Log::Warning("[BaseContainer] Start count read with no level manager in the scene");
    }
    const int startCount = level != nullptr ? level->startCount : 0;
    if (IsWin && PassesGoal(amount, startCount)) {
        // Cleared before Win is called, so a sale counted during that call cannot win again.
        IsWin = false;
        if (level != nullptr) {
            level->Win();
        } else {
            platform::Log::Warning("[BaseContainer] Win requested with no level manager in the scene");
        }
    }
    // After the win the display is left where it was.
    if (!IsWin) return;
    // Reached only while the goal is not passed, so the stripes stay at 1.4 or below. A start
    // count of 0 does not get here with a positive amount, which keeps StripesFor from dividing by
    // zero.
    if (progress) progress->SetVector(StripesProperty, StripesFor(amount, startCount));
}

void BaseContainer::OnGainDolarForPickupUpdated(int value) {
    if (isTextAvailable) GainDolarForPickup(DolarTextPool, value);
}

void BaseContainer::GainDolarForPickup(std::string_view poolName, int value) {
    // At most one text per visit.
    if (gainDolarTextShowed) return;
    platform::Transform* const counter = checkoutCounter.Get();
    ObjectPooler* const pooler = ObjectPooler::instance.Get();
    if (counter == nullptr || pooler == nullptr) {
        platform::Log::Warning("[BaseContainer] No checkout counter or object pooler for the dollar text");
        return;
    }
    // The turn is 3.1415927 degrees, not half a turn: the text faces as authored.
    IPooledObject* const pooled = pooler->Instantiate(poolName, counter->position() + glm::vec3(0.0f, 10.0f, 0.0f),
                                                      platform::Euler(0.0f, 3.1415927f, 0.0f), counter);
    // The cast gives null both when the pool returned nothing and when the object is of another
    // class, so one check covers both.
    auto* const text = dynamic_cast<DolarGainText*>(pooled);
    if (text == nullptr) {
        platform::Log::Warning("[BaseContainer] Pool \"" + std::string(poolName) + "\" handed out no dollar text");
        return;
    }
    // Hidden while its value is set; MoveDolarText shows it when it starts running.
    text->gameObject().SetActive(false);
    text->SetValue(value);
    const glm::vec3 start = text->transform().position();
    StartRoutine(MoveDolarText(start, start + glm::vec3(0.0f, 4.0f, 0.0f), platform::Handle<DolarGainText>(text)),
                 "BaseContainer.MoveDolarText");
    gainDolarTextShowed = true;
}

platform::Routine BaseContainer::MoveDolarText(glm::vec3 start, glm::vec3 finish,
                                               platform::Handle<DolarGainText> text) {
    text->gameObject().SetActive(true);
    // Counts seconds of fixed time. With a step of 0.02 the text is up for about 50 steps; at t =
    // 0.1 it has covered 0.4 of the way, 1.6 of the 4 units.
    float t = 0.0f;
    while (true) {
        if (t >= 1.0f) {
            text->gameObject().SetActive(false);
            co_return;
        }
        t += platform::Time::fixedDeltaTime();
        // Rises in the first quarter second, then holds until the second is up.
        const float progressOfRise = std::min(4.0f * t, 1.0f);
        text->transform().SetPosition(start + (finish - start) * progressOfRise);
        // Waiting for the fixed update matches the fixedDeltaTime added above; resuming at another
        // rate would change how long the text lasts.
        co_await platform::WaitForFixedUpdate();
    }
}

}  // namespace sr
