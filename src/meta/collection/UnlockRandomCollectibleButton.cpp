/*
 * Sells a random locked Currency item. A click leads to Unlock(), which charges and starts
 * UnlockSequence(); that moves the highlight over the candidates and ends in GiveRandom() and
 * Give(). OnDisable() goes to the same ending early when the button turns inactive mid-run.
 * unlocking_ marks the span from charge to gift, while the static isBlock tells the panel and the
 * grid slots that the sequence is running.
 */
#include "meta/collection/UnlockRandomCollectibleButton.h"

#include <algorithm>

#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "meta/collection/Collectible.h"
#include "meta/collection/CollectionLookup.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "services/localization/TextFormat.h"

namespace sr {

namespace {
constexpr std::string_view ButtonPrefix = "[UnlockRandomCollectibleButton]";
}  // namespace

void UnlockRandomCollectibleButton::Awake() {
    const Collection<void>* collection = FindCollection(ButtonPrefix);
    if (collection == nullptr) {
        // hasCollection_ stays false, so a later OnEnable() does not update the button.
        gameObject().SetActive(false);
        return;
    }
    hasCollection_ = true;
    if (platform::Text* label = currencyCostLabel.Get()) {
        const int cost = currencyCost.Get() != nullptr ? currencyCost->Value : 0;
        label->SetText(TextFormat::Format(label->text(), cost));
    }
    unlockableCollectibles = CollectiblesOfType(collection, CollectibleType::Currency, /*lockedOnly=*/true);
    button = gameObject().GetComponent<platform::Button>();
    if (platform::Button* control = button.Get()) {
        clickToken_ = control->onClick().AddListener([this] { OnButtonClicked(); });
    }
    subscriptions_.Add<&UnlockRandomCollectibleButton::OnSavableChanged>(this);
}

void UnlockRandomCollectibleButton::OnEnable() {
    if (hasCollection_) UpdateButton();
}

void UnlockRandomCollectibleButton::OnDisable() {
    if (!unlocking_) return;
    // The routine stops with the object; the item paid for is given now.
    StopRoutine(sequence_);
    GiveRandom();
}

void UnlockRandomCollectibleButton::OnDestroy() {
    if (platform::Button* control = button.Get()) control->onClick().RemoveListener(clickToken_);
    // A static flag outlives the scene: it must not hold the next one's input.
    isBlock = false;
}

int UnlockRandomCollectibleButton::Balance() { return GameState::Default().Get<CurrencySavable>().Value(); }

void UnlockRandomCollectibleButton::UpdateButton() {
    // An unset cost counts as 0, so any balance from 0 up is then enough.
    const int cost = currencyCost.Get() != nullptr ? currencyCost->Value : 0;
    const bool usable = !unlockableCollectibles.empty() && Balance() >= cost;
    if (platform::Button* control = button.Get()) control->SetInteractable(usable);
    if (platform::Image* overlay = inactiveOverlay.Get()) overlay->gameObject().SetActive(!usable);
}

void UnlockRandomCollectibleButton::OnButtonClicked() { Unlock(); }

void UnlockRandomCollectibleButton::OnSavableChanged(const SavableChanged&) { UpdateButton(); }

void UnlockRandomCollectibleButton::RebuildUnlockable() {
    unlockableCollectibles =
        CollectiblesOfType(FindCollection(ButtonPrefix), CollectibleType::Currency, /*lockedOnly=*/true);
}

void UnlockRandomCollectibleButton::Unlock() {
    // An inactive button could not run the sequence it would charge for.
    if (unlocking_ || !isActiveAndEnabled()) return;
    RebuildUnlockable();
    const int cost = currencyCost.Get() != nullptr ? currencyCost->Value : 0;
    // An item unlocked elsewhere since the last check can leave nothing to
    // win: then nothing is charged and input stays free.
    if (unlockableCollectibles.empty() || Balance() < cost) {
        UpdateButton();
        return;
    }
    // Set before the charge and the start of the routine, so that a second Unlock() returns early
    // and OnDisable() knows an item is owed.
    unlocking_ = true;
    GameState::Default().Get<CurrencySavable>().SetValue(Balance() - cost);
    sequence_ = StartRoutine(UnlockSequence(), "UnlockRandomCollectibleButton.UnlockSequence");
}

float UnlockRandomCollectibleButton::JumpTime(int i, int count, float duration) {
    // A single highlight has no spread to scale; it is due at once.
    if (i < 0 || count <= 1) return 0.0f;
    // Squaring the share makes the gaps grow, so the highlight slows down. With duration 3 and
    // count 4 the times are 0, 0.33, 1.33 and 3.
    const float share = static_cast<float>(i) / static_cast<float>(count - 1);
    return duration * share * share;
}

std::vector<platform::Handle<Collectible>> UnlockRandomCollectibleButton::GenerateJumps() const {
    std::vector<platform::Handle<Collectible>> jumps;
    std::vector<platform::Handle<Collectible>> pool;
    for (int k = 0; static_cast<float>(k) < animationJumpsCount; ++k) {
        if (pool.empty()) {
            // Items are drawn without replacement, so each comes up once before one repeats. A
            // refill uses up a turn without a highlight: 3 items and animationJumpsCount 10 refill
            // at k = 0, 4 and 8, which leaves 7 jumps.
            pool = unlockableCollectibles;
            if (pool.empty()) break;
            continue;
        }
        const int at = platform::Random::Range(0, static_cast<int>(pool.size()));
        jumps.push_back(pool[static_cast<std::size_t>(at)]);
        pool.erase(pool.begin() + at);
    }
    return jumps;
}

platform::Routine UnlockRandomCollectibleButton::UnlockSequence() {
    isBlock = true;
    if (platform::Image* blocker = inputBlocker.Get()) blocker->SetEnabled(true);
    if (unlockableCollectibles.size() > 1) {
        const std::vector<platform::Handle<Collectible>> jumps = GenerateJumps();
        const int count = static_cast<int>(jumps.size());
        for (int i = 0; i < count; ++i) {
            CollectionElementFeatured::Raise(jumps[static_cast<std::size_t>(i)]);
            // The wait is the step from the previous jump's time to this one's, so it is zero for
            // i = 0. With two or more jumps the waits add up to animationDuration.
            co_await platform::WaitForSeconds(JumpTime(i, count, animationDuration) -
                                              JumpTime(i - 1, count, animationDuration));
        }
    }
    GiveRandom();
}

void UnlockRandomCollectibleButton::GiveRandom() {
    if (unlockableCollectibles.empty()) {
        // Give() runs even without an item, because it clears unlocking_ and lifts the input
        // block.
        Give({});
        return;
    }
    // Drawn on its own: where the highlight stopped does not decide.
    const int at = platform::Random::Range(0, static_cast<int>(unlockableCollectibles.size()));
    Give(unlockableCollectibles[static_cast<std::size_t>(at)]);
}

// By value: the list entry it may come from is erased here.
void UnlockRandomCollectibleButton::Give(platform::Handle<Collectible> chosen) {
    unlocking_ = false;
    sequence_ = {};
    if (Collectible* item = chosen.Get()) {
        std::erase(unlockableCollectibles, chosen);
        // Unlocked before it is featured, since a slot stores only an unlocked item as the
        // selection.
        item->Unlock();
        CollectionElementFeatured::Raise(chosen);
    }
    if (platform::Image* blocker = inputBlocker.Get()) blocker->SetEnabled(false);
    // Cleared after the record is raised: the last highlight may have left the chosen item's
    // border on, and its slot then stores the selection only while isBlock is set.
    isBlock = false;
}

}  // namespace sr
