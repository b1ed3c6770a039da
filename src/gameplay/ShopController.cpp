/*
 * Sells the energy, capacity and speed upgrades for the stored currency and keeps the shop's
 * labels in step. Levels and money live in the savables, and the shop reads them again at each use
 * instead of keeping copies. Awake checks the price lists, brings the levels to at least 1, draws
 * the labels and then binds the buttons. A click goes through Buy, which writes the savables,
 * raises the upgrade's record and ends in Check, which redraws levels and marks prices.
 */
#include "gameplay/ShopController.h"

#include <string>

#include "foundation/core/SaturatingMath.h"
#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/CapacitySavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/EnergySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/SpeedSavable.h"
#include "gameplay/Cart.h"
#include "gameplay/PlayerController.h"
#include "gameplay/RequestFeedback.h"
#include "gameplay/ShopData.h"
#include "platform/log/Log.h"

namespace sr {
namespace {

// The order must follow the enum's values: Awake reports entry i as shopData[i], while List finds
// the slot by the enum value.
constexpr ShopController::Upgrade kUpgrades[] = {ShopController::Upgrade::Energy, ShopController::Upgrade::Capacity,
                                                 ShopController::Upgrade::Speed};

const char* NameOf(ShopController::Upgrade upgrade) {
    switch (upgrade) {
        case ShopController::Upgrade::Energy: return "energy";
        case ShopController::Upgrade::Capacity: return "capacity";
        case ShopController::Upgrade::Speed: return "speed";
    }
    return "";
}

// Fetched at every use: a prefs reload replaces the savables.
SingleValueSavable<int>& LevelSavable(ShopController::Upgrade upgrade) {
    SavableSet& state = GameState::Default();
    switch (upgrade) {
        case ShopController::Upgrade::Energy: return state.Get<EnergySavable>();
        case ShopController::Upgrade::Capacity: return state.Get<CapacitySavable>();
        case ShopController::Upgrade::Speed: return state.Get<SpeedSavable>();
    }
    // Reached only by a value outside the enum; a function returning a reference must still return
    // one.
    return state.Get<EnergySavable>();
}

// Like LevelSavable, this is called anew for each read and write, and the reference is not kept.
CurrencySavable& Currency() { return GameState::Default().Get<CurrencySavable>(); }

}  // namespace

void ShopController::Awake() {
    instance = platform::Handle<ShopController>(this);

    for (std::size_t i = 0; i < 3; ++i) {
        const ShopData* list = List(kUpgrades[i]);
        const std::string field = "[ShopController] shopData[" + std::to_string(i) + "] (" + NameOf(kUpgrades[i]) + ")";
        if (list == nullptr) {
            platform::Log::Warning(field + " is not set; the built-in prices are used");
        } else if (!ShopData::IsUsable(list->prices)) {
            platform::Log::Warning(field + " " + std::string(list->GetName()) + ": prices has " +
                                   std::to_string(list->prices.size()) + " entries, at least " +
                                   std::to_string(ShopData::RequiredEntries) +
                                   " non-negative ones are needed; the built-in prices are used");
        }
    }

    // The very first start: nothing of the progress is stored yet, and the
    // upgrades still hold their default 0. Anything stored (even an element
    // that could not be read) means the player has progress: an upgrade that
    // lost its level starts again at 1, and the money stays.
    if (!GameState::Default().HadStoredElements() && LevelSavable(Upgrade::Energy).Value() <= 0) {
        Currency().SetValue(0);
        ResetStats();
    }
    // After a first start all three levels are already 1, so this loop warns only about levels
    // that came from stored progress.
    for (const Upgrade upgrade : kUpgrades) {
        SingleValueSavable<int>& level = LevelSavable(upgrade);
        if (level.Value() >= 1) continue;
        platform::Log::Warning("[ShopController] the stored " + std::string(NameOf(upgrade)) + " level is " +
                               std::to_string(level.Value()) + "; it starts again at 1");
        level.SetValue(1);
    }
    // Prices are written before Check, which replaces the number with maxText for an upgrade at
    // its maximum. In the reverse order the number would cover that text.
    for (const Upgrade upgrade : kUpgrades) WritePrice(upgrade, LevelOf(upgrade));
    Check();

    // Bound last, so that a click meets only levels that have been brought to 1 or more.
    Bind(buyEnergyButton, &ShopController::BuyEnergy);
    Bind(buyCapacityButton, &ShopController::BuyCapacity);
    Bind(buySpeedButton, &ShopController::BuySpeed);
}

void ShopController::OnDestroy() {
    for (const Binding& binding : bindings_) {
        // The token removes just this shop's listener and leaves others on the same button alone;
        // a button that is already gone is skipped.
        if (platform::Button* button = binding.button.Get()) button->onClick().RemoveListener(binding.token);
    }
    bindings_.clear();
    // Cleared only while it still points here, so a shop that has since taken the place of this
    // one stays reachable.
    if (instance.Ref() == Ref()) instance = nullptr;
}

void ShopController::Bind(const platform::Handle<platform::Button>& button, void (ShopController::*purchase)()) {
    platform::Button* target = button.Get();
    // An unset button gets no entry in bindings_, so OnDestroy has nothing to undo for it.
    if (target == nullptr) return;
    // The handle, not `this`: a button that outlives the shop must not call into it.
    const platform::Handle<ShopController> self(this);
    const int token = target->onClick().AddListener([self, purchase] {
        if (ShopController* shop = self.Get()) (shop->*purchase)();
    });
    bindings_.push_back({button, token});
}

void ShopController::BuyEnergy() { Buy(Upgrade::Energy); }
void ShopController::BuyCapacity() { Buy(Upgrade::Capacity); }
void ShopController::BuySpeed() { Buy(Upgrade::Speed); }

void ShopController::Buy(Upgrade upgrade) {
    const int level = LevelOf(upgrade);
    const int price = PriceAt(upgrade, level);
    // Money equal to the price is enough. For example, at level 3 with a price of 100 and 250 in
    // hand, 150 remain, the level becomes 4 and the label shows the price for level 4. At max the
    // purchase fails however much money there is.
    if (Currency().Value() >= price && level < max) {
        // Currency first: a store cut short between the two writes loses the
        // purchase rather than giving it away.
        Currency().SetValue(Currency().Value() - price);
        LevelSavable(upgrade).SetValue(level + 1);
        WritePrice(upgrade, level + 1);

        if (PlayerController* player = PlayerController::instance.Get()) {
            if (platform::ParticleSystem* particle = player->upgradeParticle.Get()) particle->Play();
        } else {
            platform::Log::Warning("[ShopController] No player in the scene to show the upgrade");
        }
        // Raised only after the level is stored, because the receivers read it from the savable:
        // PlayerController takes its new speed and PickupSpawner its layer count from there.
        // Raised earlier, they would work with the old level.
        switch (upgrade) {
            case Upgrade::Energy: AddEnergy::Raise(); break;
            case Upgrade::Capacity: AddCapacity::Raise(); break;
            case Upgrade::Speed: AddSpeed::Raise(); break;
        }
        RequestFeedback(FeedbackEventType::UpgradePurchased, 1.0f);
        if (upgrade == Upgrade::Capacity) {
            if (Cart* cart = Cart::instance.Get()) {
                cart->AnimateCart();
            } else {
                platform::Log::Warning("[ShopController] No cart in the scene to show the capacity upgrade");
            }
        }
    } else {
        RequestFeedback(FeedbackEventType::UpgradeFailed, 1.0f);
    }
    // Runs after a refused purchase as well, so the labels match the savables either way.
    Check();
}

void ShopController::Check() {
    for (const Upgrade upgrade : {Upgrade::Energy, Upgrade::Speed, Upgrade::Capacity}) {
        if (platform::Text* label = LevelLabel(upgrade)) label->SetText(levelFormatter_.Format(levelFormat, LevelOf(upgrade)));
    }

    const int currency = Currency().Value();
    for (const Upgrade upgrade : kUpgrades) {
        // The same comparison as in Buy: a price exactly equal to the currency counts as
        // affordable and keeps its colour.
        if (currency >= PriceAt(upgrade, LevelOf(upgrade))) continue;
        if (platform::Text* label = PriceLabel(upgrade)) label->SetColor(ShortColor);
    }
    // Comes after the loop above so that MaxColor wins over ShortColor for a finished upgrade
    // whose listed price exceeds the currency.
    for (const Upgrade upgrade : kUpgrades) {
        if (LevelOf(upgrade) < max) continue;
        // Brings a stored level above max down to it; for a level already at max the value does
        // not change.
        LevelSavable(upgrade).SetValue(max);
        if (platform::Text* label = PriceLabel(upgrade)) {
            label->SetText(maxText);
            label->SetColor(MaxColor);
        }
        if (platform::Image* image = ButtonImage(upgrade)) image->SetSprite(imageGray);
    }
}

void ShopController::ResetStats() {
    // The levels start at 1, not 0, because Awake treats anything below 1 as a lost level and
    // warns about it.
    for (const Upgrade upgrade : kUpgrades) LevelSavable(upgrade).SetValue(1);
}

// A plain sum could overflow int when the balance is near its limit, which is undefined behaviour
// in C++.
void ShopController::Add100Currency() { Currency().SetValue(AddSaturated(Currency().Value(), 1000)); }

int ShopController::LevelOf(Upgrade upgrade) { return LevelSavable(upgrade).Value(); }

int ShopController::PriceAt(Upgrade upgrade, int level) const {
    const ShopData* list = List(upgrade);
    // The level passed is the current one, so the entry found is the cost of the step to the next
    // level. An upgrade without a list takes its price from the built-in table.
    return list != nullptr ? list->PriceAt(level) : ShopData::PriceIn(ShopData::DefaultPrices(), level);
}

void ShopController::WritePrice(Upgrade upgrade, int level) const {
    if (platform::Text* label = PriceLabel(upgrade)) label->SetText(std::to_string(PriceAt(upgrade, level)));
}

const ShopData* ShopController::List(Upgrade upgrade) const {
    const auto index = static_cast<std::size_t>(upgrade);
    // A shopData with too few entries gives null, just like an unset slot, and PriceAt then falls
    // back to the built-in prices.
    return index < shopData.size() ? shopData[index].Get() : nullptr;
}

// The field numbers do not follow the order of kUpgrades: capacity has 3 and speed has 2.
// LevelLabel and ButtonImage use the same pairing, so a change here must be made in all three, or
// one upgrade's price would appear beside another's level.
platform::Text* ShopController::PriceLabel(Upgrade upgrade) const {
    switch (upgrade) {
        case Upgrade::Energy: return test1.Get();
        case Upgrade::Capacity: return test3.Get();
        case Upgrade::Speed: return test2.Get();
    }
    return nullptr;
}

platform::Text* ShopController::LevelLabel(Upgrade upgrade) const {
    switch (upgrade) {
        case Upgrade::Energy: return shopButtonText1.Get();
        case Upgrade::Capacity: return shopButtonText3.Get();
        case Upgrade::Speed: return shopButtonText2.Get();
    }
    return nullptr;
}

// May return null for an unset image, which Check tests before it swaps the sprite.
platform::Image* ShopController::ButtonImage(Upgrade upgrade) const {
    switch (upgrade) {
        case Upgrade::Energy: return image1.Get();
        case Upgrade::Capacity: return image3.Get();
        case Upgrade::Speed: return image2.Get();
    }
    return nullptr;
}

}  // namespace sr
