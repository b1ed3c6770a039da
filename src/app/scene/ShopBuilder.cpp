/*
 * Lays out three upgrade cards side by side on one panel and connects them to the shop logic.
 * Build creates the panel inactive, has MakeCard build each card, and then gives a ShopController
 * the price lists and the card parts that MakeCard returned. MakeCard also draws the card's icon
 * from small pictures and gives the card an UpgradeCardFeedback, which holds the glow and the
 * refusal text. The panel is activated last, when the controller and the three feedbacks have
 * their fields.
 */
#include "app/scene/ShopBuilder.h"

#include <string>

#include "app/scene/UiKit.h"
#include "gameplay/ShopController.h"
#include "gameplay/ShopData.h"
#include "gameplay/UpgradeCardFeedback.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/localization/LocalizationManager.h"

namespace sr::app {

namespace {

using platform::GameObject;
using Upgrade = ShopController::Upgrade;

constexpr glm::vec2 CardSize{310.0f, 400.0f};
// Measured from centre to centre: cards 310 wide placed 350 apart leave a gap of 40 between
// neighbours.
constexpr float CardSpacing = 350.0f;
// The cards' centre above the bottom of the safe area.
constexpr float CardsHeight = 310.0f;
constexpr glm::vec2 IconSize{130.0f, 130.0f};
const glm::vec4 LevelColor{0.85f, 0.92f, 1.0f, 1.0f};

// The parts of a card that Build passes on to the ShopController. The glow and the refusal are
// left out because only the card's own feedback uses them. MakeCard fills this by position, so the
// order of the fields matters, above all for the two Text pointers, which could be swapped without
// a compile error.
struct Card {
    platform::Button* button;
    platform::Image* image;
    platform::Text* price;
    platform::Text* level;
};

// Positions are offsets from the icon's centre. Pieces overlap, so the order of the calls decides
// which one covers another: backgrounds first, details last.
void Piece(platform::Scene& scene, const std::string& name, platform::Transform& icon, glm::vec2 position,
           glm::vec2 size, const char* sprite) {
    UiKit::Picture(scene, name, icon, {0.5f, 0.5f}, position, size, sprite);
}

// A battery, three bars charged.
void EnergyIcon(platform::Scene& scene, platform::Transform& icon) {
    Piece(scene, "BatteryCap", icon, {0.0f, 58.0f}, {34.0f, 16.0f}, "Shop/IconLight");
    Piece(scene, "BatteryBody", icon, {0.0f, -6.0f}, {78.0f, 116.0f}, "Shop/IconLight");
    // Smaller than the body by 16 both ways around the same centre, which leaves a light rim of 8
    // on each side.
    Piece(scene, "BatteryInside", icon, {0.0f, -6.0f}, {62.0f, 100.0f}, "Shop/IconDark");
    for (int i = 0; i < 3; ++i) {
        // The bars are centred at -38, -7 and 24. Each is 24 tall, so a step of 31 leaves 7
        // between them, and the stack from -50 to 36 stays within the dark inside, which runs from
        // -56 to 44.
        Piece(scene, "BatteryBar" + std::to_string(i), icon, {0.0f, -38.0f + 31.0f * static_cast<float>(i)},
              {48.0f, 24.0f}, "Shop/IconCharge");
    }
}

// A crate with a plus: one more layer in the cart.
void CapacityIcon(platform::Scene& scene, platform::Transform& icon) {
    Piece(scene, "Crate", icon, {-6.0f, -8.0f}, {112.0f, 100.0f}, "Shop/IconCrate");
    Piece(scene, "CratePlankTop", icon, {-6.0f, 18.0f}, {100.0f, 10.0f}, "Shop/IconPlank");
    Piece(scene, "CratePlankBottom", icon, {-6.0f, -34.0f}, {100.0f, 10.0f}, "Shop/IconPlank");
    // Sits over the crate's upper right corner, which is at (50, 42). The two bars that follow
    // share its centre and cross to form the plus.
    Piece(scene, "PlusBadge", icon, {44.0f, 44.0f}, {54.0f, 54.0f}, "Shop/IconBadge");
    Piece(scene, "PlusAcross", icon, {44.0f, 44.0f}, {32.0f, 9.0f}, "Shop/IconPlus");
    Piece(scene, "PlusUp", icon, {44.0f, 44.0f}, {9.0f, 32.0f}, "Shop/IconPlus");
}

// Two chevrons ahead of speed lines: faster on the feet.
void SpeedIcon(platform::Scene& scene, platform::Transform& icon) {
    Piece(scene, "SpeedLineTop", icon, {-40.0f, 26.0f}, {44.0f, 10.0f}, "Shop/IconLine");
    Piece(scene, "SpeedLineMiddle", icon, {-48.0f, 0.0f}, {40.0f, 10.0f}, "Shop/IconLine");
    Piece(scene, "SpeedLineBottom", icon, {-40.0f, -26.0f}, {44.0f, 10.0f}, "Shop/IconLine");
    // The chevrons are 64 wide but only 36 apart, so the front one partly covers the back one.
    Piece(scene, "ChevronBack", icon, {4.0f, 0.0f}, {64.0f, 96.0f}, "Shop/IconChevron");
    Piece(scene, "ChevronFront", icon, {40.0f, 0.0f}, {64.0f, 96.0f}, "Shop/IconChevron");
}

// Builds one card centred at `x` in `parent`. `what` is more than an object name: "Energy" also
// selects the sprite "Shop/Energy" and the texts "UpgradeEnergy" and "UpgradeEnergyEffect", so
// renaming it means renaming those as well.
Card MakeCard(platform::Scene& scene, Upgrade upgrade, const std::string& what, platform::Transform& parent,
              float x) {
    platform::Button& button = UiKit::TextButton(scene, "Buy" + what, parent, {0.5f, 0.5f}, {x, 0.0f}, CardSize,
                                                 "Shop/" + what, {});
    GameObject& object = button.gameObject();
    platform::Transform& card = object.transform();

    UiKit::LocalizedLabel(scene, what + "Name", card, {0.5f, 1.0f}, {0.0f, -42.0f}, {290.0f, 60.0f}, 46.0f,
                          "Upgrade" + what);
    // Left without text here, as the price label is; both go to the ShopController through the
    // returned Card.
    platform::Text& level = UiKit::Label(scene, what + "Level", card, {0.5f, 1.0f}, {0.0f, -92.0f}, {290.0f, 44.0f},
                                         32.0f);
    level.SetColor(LevelColor);

    GameObject& icon = scene.CreateObject(what + "Icon", &card);
    UiKit::Place(icon, {0.5f, 0.5f}, {0.0f, 18.0f}, IconSize);
    // There is no default case: a new kind of upgrade needs its own case, or its card is built
    // with an empty icon.
    switch (upgrade) {
        case Upgrade::Energy: EnergyIcon(scene, icon.transform()); break;
        case Upgrade::Capacity: CapacityIcon(scene, icon.transform()); break;
        case Upgrade::Speed: SpeedIcon(scene, icon.transform()); break;
    }

    UiKit::LocalizedLabel(scene, what + "Effect", card, {0.5f, 0.0f}, {0.0f, 128.0f}, {286.0f, 76.0f}, 30.0f,
                          "Upgrade" + what + "Effect");

    GameObject& tag = scene.CreateObject(what + "PriceTag", &card);
    UiKit::Place(tag, {0.5f, 0.0f}, {0.0f, 48.0f}, {260.0f, 72.0f});
    platform::Image& backing = tag.AddComponent<platform::Image>();
    backing.SetSprite("Shop/PriceBack");
    // Keeps the tag's picture from catching the tap, so a tap on the price can still reach the
    // card's button.
    backing.SetRaycastTarget(false);
    UiKit::Picture(scene, what + "PriceCoin", tag.transform(), {0.0f, 0.5f}, {40.0f, 0.0f}, {52.0f, 52.0f},
                   "Hud/Coin");
    // Shifted right to make room for the coin. In the tag's 260 the coin covers 14 to 66, and this
    // label covers 68 to 248.
    platform::Text& price = UiKit::Label(scene, what + "Price", tag.transform(), {0.5f, 0.5f}, {28.0f, 0.0f},
                                         {180.0f, 64.0f}, 46.0f);

    platform::Image& glow = UiKit::Picture(scene, what + "Glow", card, {0.5f, 0.5f}, {0.0f, 0.0f}, CardSize,
                                           "Shop/Glow");

    // Above the card, on a backing of its own, shown only while it speaks.
    GameObject& why = scene.CreateObject(what + "Refusal", &card);
    // Spans 18 to 94 above the card's top edge. At 340 it is wider than the card but narrower than
    // the spacing of 350, so the refusals of two neighbours do not overlap.
    UiKit::Place(why, {0.5f, 1.0f}, {0.0f, 56.0f}, {340.0f, 76.0f});
    platform::Image& whyBacking = why.AddComponent<platform::Image>();
    whyBacking.SetSprite("Shop/RefusalBack");
    whyBacking.SetRaycastTarget(false);
    platform::Text& reason =
        UiKit::Label(scene, what + "RefusalText", why.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 64.0f}, 34.0f);

    // Fields can be filled in after the component is added because the panel above the card is
    // still inactive.
    auto& feedback = object.AddComponent<UpgradeCardFeedback>();
    feedback.upgrade = upgrade;
    feedback.button = &button;
    feedback.card = object.GetComponent<platform::RectTransform>();
    feedback.glow = &glow;
    feedback.reason = &reason;
    feedback.reasonPanel = &why;
    feedback.shortText = LocalizationManager::Localize("UpgradeTooFewCoins");
    feedback.maxText = LocalizationManager::Localize("UpgradeAtTop");
    return {&button, object.GetComponent<platform::Image>(), &price, &level};
}

}  // namespace

void ShopBuilder::Build(platform::Scene& scene, platform::Transform& parent) {
    GameObject& panel = scene.CreateObject("Shop", &parent);
    panel.SetActive(false);
    // The width is that of the whole row: 2 * 350 + 310 = 1010, from the left edge of the first
    // card to the right edge of the last.
    UiKit::Place(panel, {0.5f, 0.0f}, {0.0f, CardsHeight}, {CardSpacing * 2.0f + CardSize.x, CardSize.y});
    const Card energy = MakeCard(scene, Upgrade::Energy, "Energy", panel.transform(), -CardSpacing);
    const Card capacity = MakeCard(scene, Upgrade::Capacity, "Capacity", panel.transform(), 0.0f);
    const Card speed = MakeCard(scene, Upgrade::Speed, "Speed", panel.transform(), CardSpacing);

    auto& shop = panel.AddComponent<ShopController>();
    // A list that is missing is reported by the shop, which then uses its built-in prices.
    for (const char* list : {"Shop/EnergyShopData", "Shop/CapacityShopData", "Shop/SpeedShopData"}) {
        // An entry is appended whatever Load returns, so the order stays energy, capacity, speed
        // even when a list is missing.
        shop.shopData.emplace_back(platform::Resources::Load<ShopData>(list));
    }
    shop.shopPanel = &panel;
    // The numbered fields follow another order than the cards and the price lists: 1 is energy, 2
    // is speed and 3 is capacity, for the prices, the levels and the images alike.
    shop.test1 = energy.price;
    shop.test2 = speed.price;
    shop.test3 = capacity.price;
    shop.shopButtonText1 = energy.level;
    shop.shopButtonText2 = speed.level;
    shop.shopButtonText3 = capacity.level;
    shop.image1 = energy.image;
    shop.image2 = speed.image;
    shop.image3 = capacity.image;
    shop.imageGray = "Shop/Gray";
    shop.buyEnergyButton = energy.button;
    shop.buyCapacityButton = capacity.button;
    shop.buySpeedButton = speed.button;
    shop.levelFormat = LocalizationManager::Localize("ShopLevelFormat");
    shop.maxText = LocalizationManager::Localize("Max");
    // Must stay last: activating the panel earlier would start the shop before its lists, labels
    // and buttons are set.
    panel.SetActive(true);
}

}  // namespace sr::app
