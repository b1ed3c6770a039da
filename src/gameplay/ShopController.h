#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "meta/counters/CompositeFormatter.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sr {

class ShopData;

// The home screen's upgrade shop: three upgrades (energy, capacity, speed),
// each with a level from 1 to `max` kept in the progress set and bought with
// currency at the price its list gives for the current level. A purchase
// raises AddEnergy, AddCapacity or AddSpeed so the run applies it at once.
// One per scene, reached through `instance`; its object is deactivated when a
// level starts, so purchases happen only before a run.
//
// Editor fields are read on creation: set them while the object is inactive.
// Create the shop before the components that read the upgrade levels: on
// the very first start it is the shop that raises them from 0 to 1.
//
//   upgrade   level savable    list         price label  level label       image
//   energy    EnergySavable    shopData[0]  test1        shopButtonText1   image1
//   capacity  CapacitySavable  shopData[1]  test3        shopButtonText3   image3
//   speed     SpeedSavable     shopData[2]  test2        shopButtonText2   image2
class ShopController final : public platform::Cloneable<ShopController> {
public:
    enum class Upgrade { Energy, Capacity, Speed };

    // The shop of the current scene, set on creation.
    static inline platform::Handle<ShopController> instance;

    // Price lists, exactly in this order: [0] energy, [1] capacity, [2] speed.
    // A missing or unusable list is reported on creation and the built-in
    // prices stand in for it.
    std::vector<platform::Handle<ShopData>> shopData;
    // The shop's panel; nothing here reads it.
    platform::Handle<platform::GameObject> shopPanel;
    // Price labels: 1 energy, 2 speed, 3 capacity.
    platform::Handle<platform::Text> test1;
    platform::Handle<platform::Text> test2;
    platform::Handle<platform::Text> test3;
    // Level labels: 1 energy, 2 speed, 3 capacity.
    platform::Handle<platform::Text> shopButtonText1;
    platform::Handle<platform::Text> shopButtonText2;
    platform::Handle<platform::Text> shopButtonText3;
    // Button images: 1 energy, 2 speed, 3 capacity.
    platform::Handle<platform::Image> image1;
    platform::Handle<platform::Image> image2;
    platform::Handle<platform::Image> image3;
    // The sprite (resource path) of a button whose upgrade is at the top level.
    std::string imageGray;
    // Nothing reads it.
    int cost = 50;
    // The top level of each upgrade.
    int max = 15;
    // What a level label shows, "{0}" standing for the level, and what a
    // price label shows at the top level (the scene puts the translations here).
    std::string levelFormat = "lvl {0}";
    std::string maxText = "Max";
    // The buttons bound to the purchases on creation (objects named
    // "BuyEnergy", "BuyCapacity", "BuySpeed").
    platform::Handle<platform::Button> buyEnergyButton;
    platform::Handle<platform::Button> buyCapacityButton;
    platform::Handle<platform::Button> buySpeedButton;

    // The price label's colour when the currency does not reach the price.
    static constexpr glm::vec4 ShortColor{1.0f, 0.0f, 0.0f, 1.0f};
    // The price label's colour at the top level.
    static constexpr glm::vec4 MaxColor{1.0f, 1.0f, 1.0f, 1.0f};

    // One purchase each: with the price at hand and below the top level, pay,
    // raise the level, show the next price, play the upgrade particle, raise
    // the upgrade's event and play UpgradePurchased (capacity then pops the
    // cart); otherwise play UpgradeFailed. Check() follows either way.
    void BuyEnergy();
    void BuyCapacity();
    void BuySpeed();

    // Refreshes the level labels, colours short prices red, and puts an
    // upgrade at or above `max` back to `max` with "Max", the gray image and
    // a white label. Nothing turns a red label back: the scene is reloaded
    // before the shop is seen again.
    void Check();

    // Sets the three levels to 1. Any time (the level summary calls it while
    // the shop's object is inactive).
    void ResetStats();

    // Adds 1000 to the currency (a developer control's binding).
    void Add100Currency();

    // The price of the purchase at `level` of `upgrade` from its list (or the
    // built-in prices), index kept inside the list.
    int PriceAt(Upgrade upgrade, int level) const;
    // The stored level of `upgrade`.
    static int LevelOf(Upgrade upgrade);

    // Sets instance; on the first start (energy level 0 or less) zeroes the
    // currency and resets the levels; writes the price labels; Check(); binds
    // the buttons.
    void Awake() override;
    // Unbinds the buttons and clears instance when it is this shop.
    void OnDestroy() override;

private:
    void Buy(Upgrade upgrade);
    void WritePrice(Upgrade upgrade, int level) const;
    platform::Text* PriceLabel(Upgrade upgrade) const;
    platform::Text* LevelLabel(Upgrade upgrade) const;
    platform::Image* ButtonImage(Upgrade upgrade) const;
    const ShopData* List(Upgrade upgrade) const;
    void Bind(const platform::Handle<platform::Button>& button, void (ShopController::*purchase)());

    struct Binding {
        platform::Handle<platform::Button> button;
        int token = 0;
    };
    std::vector<Binding> bindings_;
    CompositeFormatter levelFormatter_{"ShopController"};
};

}  // namespace sr
