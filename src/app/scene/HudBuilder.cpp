#include "app/scene/HudBuilder.h"

#include <string>

#include "app/scene/ShopBuilder.h"
#include "app/scene/UiKit.h"
#include "gameplay/EnergyBar.h"
#include "gameplay/TargetArrow.h"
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
    // Follow the height: with the larger reference resolution that narrow
    // screens get, the canvas is never less than 1080 x 1920 units, so the
    // layout fits across a tall phone and top to bottom in a wide window.
    scaler.SetMatchWidthOrHeight(1.0f);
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

    ShopBuilder::Build(scene, safe.transform());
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
