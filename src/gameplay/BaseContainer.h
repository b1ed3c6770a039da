#pragma once

#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "foundation/events/Subscriptions.h"
#include "platform/async/Routine.h"
#include "platform/core/Handle.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace sr {

class BaseExit;
class BaseVisited;
class DolarGainText;
class GetCurrencyFromPack;

// The base around the checkout. Its trigger volume raises BaseVisited (once
// per stay) and BaseExit for the object tagged "Player"; every sold pack
// (GetCurrencyFromPack) credits the currency and the run's earnings, shows at
// most one floating dollar text per visit, counts sold-goods points (2 per
// food pack) and advances the striped progress display, until the points
// pass 0.8 x the level's start count and the level flow's win is called,
// exactly once. One per level scene, reached through `instance`.
class BaseContainer final : public platform::Cloneable<BaseContainer> {
public:
    static inline platform::Handle<BaseContainer> instance;

    static constexpr std::string_view StripesProperty = "_StripesDirection";
    static constexpr std::string_view DolarTextPool = "DolarGainText";
    // The share of a level's start count that its sold-goods points must pass.
    static constexpr float GoalShare = 0.8f;

    // Sent as Container with the visit records; anchor of the dollar texts.
    platform::Handle<platform::Transform> checkoutCounter;
    platform::Handle<platform::MeshRenderer> checkoutProgress;
    bool isVisited = false;
    bool gainDolarTextShowed = false;
    // checkoutProgress's own material, taken on creation.
    std::shared_ptr<platform::Material> progress;
    // Sold-goods points of the run.
    int amount = 0;
    // The win has not been declared yet.
    bool IsWin = true;
    // Dollars of the packs that reached the checkout since the last sale.
    int cartValue = 0;
    bool isTextAvailable = false;
    bool canMoveItems = true;
    // The player is in the base; energy does not drain meanwhile.
    bool isPlayerIn = false;

    BaseContainer() = default;

    // The display's stripe vector for `amount` points of a level of `startCount` goods.
    static glm::vec4 StripesFor(int amount, int startCount);
    // Whether `amount` points pass the goal of a level of `startCount` goods.
    static bool PassesGoal(int amount, int startCount);

    // Handlers, subscribed on creation.
    void GainProgress(const GetCurrencyFromPack& record);
    void PlayerInBase(const BaseVisited& record);
    void ResetCartValue(const BaseExit& record);

    // Adds sold-goods points, calls the win the first time they pass the
    // goal, else moves the progress display on. Also used for goods that were
    // paid for without reaching the checkout (a revived run's load).
    void CountSold(int points);
    // Shows a dollar text for `value` when one is still available in this visit.
    void OnGainDolarForPickupUpdated(int value);
    void GainDolarForPickup(std::string_view poolName, int value);

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    platform::Routine MoveDolarText(glm::vec3 start, glm::vec3 finish, platform::Handle<DolarGainText> text);
    Subscriptions subscriptions_;
};

}  // namespace sr
