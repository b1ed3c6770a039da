#include "app/scene/HudBuilder.h"

#include <string>

#include "app/scene/UiKit.h"
#include "gameplay/EnergyBar.h"
#include "gameplay/ShopController.h"
#include "gameplay/ShopData.h"
#include "gameplay/TargetArrow.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/screen/AspectRatioScaler.h"
#include "presentation/screen/SafeArea.h"
#include "services/localization/LocalizationManager.h"

namespace sr::app {

namespace {

using platform::GameObject;

constexpr glm::vec2 ReferenceResolution{1080.0f, 1920.0f};

struct ShopButton {
    platform::Button* button;
    platform::Image* image;
    platform::Text* price;
    platform::Text* level;
};

ShopButton MakeShopButton(platform::Scene& scene, const std::string& name, const std::string& what,
                          platform::Transform& parent, float x) {
    platform::Button& button =
        UiKit::TextButton(scene, name, parent, {0.5f, 0.5f}, {x, 0.0f}, {300.0f, 300.0f}, "Shop/" + what, {});
    GameObject& object = button.gameObject();
    UiKit::LocalizedLabel(scene, what + "Name", object.transform(), {0.5f, 1.0f}, {0.0f, 40.0f}, {300.0f, 70.0f},
                          44.0f, "Upgrade" + what);
    const glm::vec2 size{280.0f, 70.0f};
    platform::Text& price = UiKit::Label(scene, what + "Price", object.transform(), {0.5f, 0.25f}, {}, size, 44.0f);
    platform::Text& level = UiKit::Label(scene, what + "Level", object.transform(), {0.5f, 0.8f}, {}, size, 36.0f);
    return {&button, object.GetComponent<platform::Image>(), &price, &level};
}

void BuildShop(platform::Scene& scene, platform::Transform& canvas) {
    GameObject& panel = scene.CreateObject("Shop", &canvas);
    panel.SetActive(false);
    UiKit::Place(panel, {0.5f, 0.0f}, {0.0f, 330.0f}, {1000.0f, 360.0f});
    const ShopButton energy = MakeShopButton(scene, "BuyEnergy", "Energy", panel.transform(), -340.0f);
    const ShopButton capacity = MakeShopButton(scene, "BuyCapacity", "Capacity", panel.transform(), 0.0f);
    const ShopButton speed = MakeShopButton(scene, "BuySpeed", "Speed", panel.transform(), 340.0f);

    auto& shop = panel.AddComponent<ShopController>();
    // A list that is missing is reported by the shop, which then uses its built-in prices.
    for (const char* list : {"Shop/EnergyShopData", "Shop/CapacityShopData", "Shop/SpeedShopData"}) {
        shop.shopData.emplace_back(platform::Resources::Load<ShopData>(list));
    }
    shop.shopPanel = &panel;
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
    panel.SetActive(true);
}

platform::CanvasGroup& BuildGameHud(platform::Scene& scene, platform::Transform& canvas) {
    GameObject& hud = scene.CreateObject("GameHud", &canvas);
    auto& group = hud.AddComponent<platform::CanvasGroup>();

    GameObject& bar = scene.CreateObject("EnergyBar", &hud.transform());
    bar.SetActive(false);
    UiKit::Place(bar, {0.5f, 1.0f}, {0.0f, -230.0f}, {700.0f, 60.0f});
    auto& slider = bar.AddComponent<platform::Slider>();
    // The bar shows energy; it is not a control a person drags.
    slider.SetInteractable(false);
    // Background, fill area and fill cover the bar; the slider moves the
    // fill's right edge.
    GameObject& background = UiKit::Stretched(scene, "Background", bar.transform());
    auto& backgroundImage = background.AddComponent<platform::Image>();
    backgroundImage.SetRaycastTarget(false);
    backgroundImage.SetColor({0.15f, 0.15f, 0.2f, 0.8f});
    GameObject& fillArea = UiKit::Stretched(scene, "FillArea", bar.transform());
    GameObject& fill = UiKit::Stretched(scene, "Fill", fillArea.transform());
    auto& fillRect = *fill.GetComponent<platform::RectTransform>();
    auto& fillImage = fill.AddComponent<platform::Image>();
    fillImage.SetRaycastTarget(false);
    fillImage.SetColor({0.3f, 0.9f, 0.3f, 1.0f});
    slider.SetFillRect(&fillRect);

    platform::Text& lowEnergy = UiKit::LocalizedLabel(scene, "LowEnergyText", hud.transform(), {0.5f, 0.85f}, {},
                                                      {600.0f, 90.0f}, 60.0f, "LowEnergy");
    lowEnergy.SetColor({1.0f, 0.2f, 0.2f, 1.0f});

    auto& energy = bar.AddComponent<EnergyBar>();
    energy.slider = &slider;
    energy.fillArea = &fillArea;
    energy.lowEnergyText = &lowEnergy;
    bar.SetActive(true);
    return group;
}

}  // namespace

void HudBuilder::Build(platform::Scene& scene, ScenePieces& pieces) {
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<platform::Canvas>();
    auto& scaler = canvasObject.AddComponent<platform::CanvasScaler>();
    scaler.SetReferenceResolution(ReferenceResolution);
    scaler.SetMatchWidthOrHeight(0.5f);
    // Narrow screens get a larger reference resolution, so the layout fits across.
    canvasObject.AddComponent<AspectRatioScaler>();
    pieces.canvasRoot = &canvasObject.transform();

    // The joystick first, under everything: it reads the pointer, it is not a graphic.
    GameObject& joystick = scene.CreateObject("FloatingJoystick", &canvasObject.transform());
    joystick.SetActive(false);
    pieces.joystick = &joystick.AddComponent<platform::FloatingJoystick>();

    // The screens sit inside the device's safe area, clear of notches and bars.
    GameObject& safe = UiKit::Stretched(scene, "SafeArea", canvasObject.transform());
    safe.AddComponent<SafeArea>();
    pieces.canvas = &safe.transform();

    BuildShop(scene, safe.transform());
    pieces.gameHud = &BuildGameHud(scene, safe.transform());
}

void HudBuilder::BuildTargetArrow(platform::Scene& scene, const ScenePieces& pieces) {
    // On the whole canvas: it points at a place on the screen.
    GameObject& object = scene.CreateObject("TargetArrow", pieces.canvasRoot.Get());
    object.SetActive(false);
    platform::RectTransform& marker = UiKit::Place(object, {0.0f, 0.0f}, {0.0f, 0.0f}, {120.0f, 120.0f});
    auto& image = object.AddComponent<platform::Image>();
    image.SetSprite("Hud/Arrow");
    image.SetRaycastTarget(false);
    auto& arrow = object.AddComponent<TargetArrow>();
    arrow.player = pieces.player;
    arrow.marker = &marker;
    object.SetActive(true);
}

}  // namespace sr::app
