#pragma once

#include <optional>
#include <vector>

#include "foundation/core/IntVariable.h"
#include "foundation/events/FoundationRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/async/Routine.h"
#include "platform/async/RoutineScheduler.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace sr {

class Collectible;

// The collection screen's "unlock a random item" button. For currencyCost it
// unlocks one locked Currency collectible drawn at random. Before the result,
// a highlight jumps over the locked items (CollectionElementFeatured for
// each), fast at first and slowing down, for animationDuration seconds of
// game time; then the won item is unlocked (CollectibleUnlocked) and featured.
// While that runs, isBlock is set and inputBlocker catches every tap.
//
// The price is taken at the click, and only when something is left to win,
// the balance covers it and no unlock is running. An unlock cut short (the
// button's object deactivated or destroyed, a scene teardown) gives its item
// at once, so the price is never paid for nothing.
//
// Scene building: set currencyCost, currencyCostLabel (its text is the
// price's format, "{0}"), inactiveOverlay and inputBlocker before
// activation; the object carries the Button. Without a collection the
// object deactivates itself when created and never listens.
class UnlockRandomCollectibleButton final : public platform::Cloneable<UnlockRandomCollectibleButton> {
public:
    // True while a random unlock is running; back to false when the unlock
    // ends or the button that runs it goes.
    static inline bool isBlock = false;

    platform::Handle<IntVariable> currencyCost;
    platform::Handle<platform::Text> currencyCostLabel;
    platform::Handle<platform::Image> inactiveOverlay;
    platform::Handle<platform::Image> inputBlocker;
    float animationDuration = 4.0f;
    // Draw steps used to build the jump sequence (a refill of the pool takes one).
    float animationJumpsCount = 30.0f;
    // The locked Currency collectibles, in collection order, as last built.
    std::vector<platform::Handle<Collectible>> unlockableCollectibles;
    platform::Handle<platform::Button> button;

    // Formats the price label, builds the list, wires the button, listens to
    // SavableChanged; deactivates the object instead when there is no collection.
    void Awake() override;
    // UpdateButton().
    void OnEnable() override;
    // Gives the item of an unlock that is still running.
    void OnDisable() override;
    void OnDestroy() override;

    // Interactable exactly when something is left and the balance reaches
    // the price; the overlay shows exactly when it is not.
    void UpdateButton();
    // Unlock().
    void OnButtonClicked();
    // Rebuilds the list, charges the price and starts the unlock sequence;
    // does nothing while an unlock runs, with nothing left or with too little
    // currency.
    void Unlock();
    // UpdateButton() on any savable change.
    void OnSavableChanged(const SavableChanged& record);

    // The highlight order: every item once per pass, in random order; a pass
    // starts with a draw step that refills the pool and adds no jump.
    std::vector<platform::Handle<Collectible>> GenerateJumps() const;
    // When highlight `i` of `count` is due, counted from the first one:
    // duration * (i / (count - 1))^2; 0 for a single highlight (and for i < 0).
    static float JumpTime(int i, int count, float duration);
    // Whether an unlock sequence is under way.
    bool IsUnlocking() const { return unlocking_; }

private:
    platform::Routine UnlockSequence();
    // Draws the won item among the list and gives it.
    void GiveRandom();
    // Takes `chosen` off the list, unlocks and features it, lets input through.
    void Give(platform::Handle<Collectible> chosen);
    void RebuildUnlockable();
    static int Balance();

    bool hasCollection_ = false;
    bool unlocking_ = false;
    platform::RoutineHandle sequence_;
    platform::UiEvent<>::Token clickToken_ = 0;
    Subscriptions subscriptions_;
};

}  // namespace sr
