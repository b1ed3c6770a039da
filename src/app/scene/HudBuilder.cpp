#include "app/scene/HudBuilder.h"

#include <string>

#include "app/scene/ShopBuilder.h"
#include "app/scene/UiKit.h"
#include "gameplay/BaseContainer.h"
#include "gameplay/EnergyBar.h"
#include "gameplay/TargetArrow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/hud/FirstLevelHint.h"
#include "presentation/hud/GoalProgressBar.h"
#include "presentation/hud/RunTakingsCounter.h"
#include "presentation/hud/ScaleFollower.h"
#include "presentation/screen/AspectRatioScaler.h"
#include "presentation/screen/SafeArea.h"
#include "services/localization/LocalizationManager.h"

namespace sr::app {

namespace {

using platform::GameObject;

constexpr glm::vec2 ReferenceResolution{1080.0f, 1920.0f};

// A child of `parent` covering it less `inset` canvas units on every side.
GameObject& Inset(platform::Scene& scene, const std::string& name, platform::Transform& parent, glm::vec4 inset) {
    GameObject& object = UiKit::Stretched(scene, name, parent);
    auto& rect = *object.GetComponent<platform::RectTransform>();
    rect.SetOffsetMin({inset.x, inset.y});
    rect.SetOffsetMax({-inset.z, -inset.w});
    return object;
}

platform::Image& Tinted(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                        glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& sprite,
                        glm::vec4 colour) {
    platform::Image& image = UiKit::Picture(scene, name, parent, anchor, position, size, sprite);
    image.SetColor(colour);
    return image;
}

// A lightning bolt of three slanted strokes, centred in `parent`.
void Bolt(platform::Scene& scene, platform::Transform& parent, float size) {
    struct Stroke {
        glm::vec2 at;
        glm::vec2 extent;
        float angle;
    };
    const Stroke strokes[] = {
        {{0.08f, 0.22f}, {0.17f, 0.5f}, -28.0f},
        {{0.0f, 0.0f}, {0.5f, 0.14f}, 18.0f},
        {{-0.08f, -0.22f}, {0.17f, 0.5f}, -28.0f},
    };
    int index = 0;
    for (const Stroke& stroke : strokes) {
        platform::Image& image = Tinted(scene, "Bolt" + std::to_string(index++), parent, {0.5f, 0.5f},
                                        stroke.at * size, stroke.extent * size, "Hud/Bolt", glm::vec4(1.0f));
        image.transform().SetLocalRotation(platform::Euler(0.0f, 0.0f, stroke.angle));
    }
}

// The energy gauge: a fixed slot on the left of the second row, holding the
// framed bar with its icon. The bar (the slider's object) is what the energy
// shake scales and turns; the slot leaves room for the whole shake.
platform::Slider& BuildEnergyGauge(platform::Scene& scene, platform::Transform& hud, GameObject*& fillAreaOut) {
    GameObject& slot = scene.CreateObject(std::string(HudLayout::EnergySlotName), &hud);
    UiKit::Place(slot, {0.0f, 1.0f}, HudLayout::EnergySlotPosition, HudLayout::EnergySlotSize);

    GameObject& bar = scene.CreateObject("EnergyBar", &slot.transform());
    UiKit::Place(bar, {0.5f, 0.5f}, {0.0f, 0.0f}, HudLayout::EnergyBarSize);
    auto& slider = bar.AddComponent<platform::Slider>();
    // The bar shows energy; it is not a control a person drags.
    slider.SetInteractable(false);

    GameObject& frame = UiKit::Stretched(scene, "Frame", bar.transform());
    auto& frameImage = frame.AddComponent<platform::Image>();
    frameImage.SetSprite("Hud/GaugeFrame");
    frameImage.SetRaycastTarget(false);
    const float iconSize = HudLayout::EnergyBarSize.y - 8.0f;
    platform::Image& icon = Tinted(scene, "EnergyIcon", bar.transform(), {0.0f, 0.5f},
                                   {iconSize * 0.5f + 4.0f, 0.0f}, {iconSize, iconSize}, "Hud/EnergyIcon",
                                   glm::vec4(1.0f));
    Bolt(scene, icon.transform(), iconSize * 0.8f);

    // The track, the fill area over it and the fill; the slider moves the fill's right edge.
    const glm::vec4 trackInset{iconSize + 14.0f, 14.0f, 14.0f, 14.0f};
    GameObject& background = Inset(scene, "Background", bar.transform(), trackInset);
    auto& backgroundImage = background.AddComponent<platform::Image>();
    backgroundImage.SetRaycastTarget(false);
    backgroundImage.SetSprite("Hud/GaugeTrack");
    GameObject& fillArea = Inset(scene, "FillArea", bar.transform(), trackInset);
    GameObject& fill = UiKit::Stretched(scene, "Fill", fillArea.transform());
    auto& fillRect = *fill.GetComponent<platform::RectTransform>();
    auto& fillImage = fill.AddComponent<platform::Image>();
    fillImage.SetRaycastTarget(false);
    fillImage.SetSprite("Hud/GaugeFill");
    slider.SetFillRect(&fillRect);
    fillAreaOut = &fillArea;
    return slider;
}

// The low-energy warning: a large banner across the screen under the cart
// (the cart-full label stands over it).
// The energy bar grows and shrinks the text; the backing follows it.
platform::Text& BuildLowEnergyWarning(platform::Scene& scene, platform::Transform& hud) {
    GameObject& warning = scene.CreateObject("LowEnergyWarning", &hud);
    UiKit::Place(warning, HudLayout::WarningAnchor, {0.0f, 0.0f}, HudLayout::WarningSize);
    platform::Image& backing = UiKit::Picture(scene, "LowEnergyBacking", warning.transform(), {0.5f, 0.5f},
                                              {0.0f, 0.0f}, HudLayout::WarningSize, "Hud/Warning");
    platform::Text& text = UiKit::LocalizedLabel(scene, "LowEnergyText", warning.transform(), {0.5f, 0.5f}, {},
                                                 HudLayout::WarningSize - glm::vec2(60.0f, 30.0f), 120.0f,
                                                 "LowEnergy");
    text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    backing.transform().SetLocalScale(glm::vec3(0.0f));
    backing.gameObject().AddComponent<ScaleFollower>().leader = &text.transform();
    return text;
}

// The run's takings: a coin and a rolling number on the right of the second
// row, the coins that fly to it, and the failed run's sum beside the cart.
RunTakingsCounter& BuildTakings(platform::Scene& scene, platform::Transform& hud) {
    GameObject& takings = scene.CreateObject(std::string(HudLayout::TakingsName), &hud);
    takings.SetActive(false);
    UiKit::Place(takings, {1.0f, 1.0f}, HudLayout::TakingsPosition, HudLayout::TakingsSize);
    Tinted(scene, "TakingsBacking", takings.transform(), {0.5f, 0.5f}, {}, HudLayout::TakingsSize, "Hud/Backing",
           glm::vec4(1.0f));
    const float coinSize = HudLayout::TakingsSize.y - 16.0f;
    platform::Image& coin = UiKit::Picture(scene, "TakingsCoin", takings.transform(), {0.0f, 0.5f},
                                           {coinSize * 0.5f + 8.0f, 0.0f}, {coinSize, coinSize}, "Hud/Coin");
    // The number first: the counter rolls the first text it finds.
    platform::Text& number = UiKit::Label(scene, "TakingsText", takings.transform(), {0.5f, 0.5f},
                                          {coinSize * 0.5f, -14.0f},
                                          {HudLayout::TakingsSize.x - coinSize - 20.0f, 64.0f}, 60.0f);
    number.SetText(LocalizationManager::Localize("TakingsFormat"));
    number.SetColor({1.0f, 0.86f, 0.3f, 1.0f});
    UiKit::LocalizedLabel(scene, "TakingsCaption", takings.transform(), {0.5f, 1.0f}, {coinSize * 0.5f, -18.0f},
                          {HudLayout::TakingsSize.x - coinSize - 20.0f, 34.0f}, 30.0f, "TakingsCaption")
        .SetColor({0.85f, 0.88f, 0.95f, 1.0f});
    auto& counter = takings.AddComponent<RunTakingsCounter>();
    counter.coinTarget = coin.gameObject().GetComponent<platform::RectTransform>();
    return counter;
}

// The coins and the failed run's sum over the store; activates the counter.
void BuildTakingsOverlay(platform::Scene& scene, RunTakingsCounter& counter, platform::RectTransform& layer) {
    GameObject& failed = scene.CreateObject("FailedRunTakings", &layer.transform());
    UiKit::Place(failed, {0.5f, 0.5f}, {}, HudLayout::FailedRunSize);
    Tinted(scene, "FailedRunBacking", failed.transform(), {0.5f, 0.5f}, {}, HudLayout::FailedRunSize, "Hud/Backing",
           glm::vec4(1.0f));
    platform::Text& failedText = UiKit::Label(scene, "FailedRunText", failed.transform(), {0.5f, 0.5f}, {},
                                              HudLayout::FailedRunSize - glm::vec2(30.0f, 16.0f), 56.0f);
    failedText.SetColor({1.0f, 0.86f, 0.3f, 1.0f});

    counter.coinLayer = &layer;
    counter.failedRun = failed.GetComponent<platform::RectTransform>();
    counter.failedRunText = &failedText;
    counter.failedRunFormat = LocalizationManager::Localize("RunTotalFormat");
    for (int i = 0; i < HudLayout::FlyingCoins; ++i) {
        platform::Image& flying = UiKit::Picture(scene, "FlyingCoin" + std::to_string(i), layer.transform(),
                                                 {0.5f, 0.5f}, {}, {70.0f, 70.0f}, "Hud/Coin");
        counter.coins.emplace_back(flying.gameObject().GetComponent<platform::RectTransform>());
    }
    counter.gameObject().SetActive(true);
}

// The goal bar under the level's title: sold goods against the goal, the
// goal marked by a flag with its percentage.
void BuildGoalBar(platform::Scene& scene, platform::Transform& hud) {
    GameObject& goal = scene.CreateObject(std::string(HudLayout::GoalBarName), &hud);
    goal.SetActive(false);
    UiKit::Place(goal, {0.5f, 1.0f}, HudLayout::GoalBarPosition, HudLayout::GoalBarSize);
    auto& slider = goal.AddComponent<platform::Slider>();
    slider.SetInteractable(false);
    GameObject& track = UiKit::Stretched(scene, "GoalTrack", goal.transform());
    auto& trackImage = track.AddComponent<platform::Image>();
    trackImage.SetSprite("Hud/GaugeFrame");
    trackImage.SetRaycastTarget(false);
    GameObject& fillArea = Inset(scene, "GoalFillArea", goal.transform(), glm::vec4(8.0f));
    GameObject& fill = UiKit::Stretched(scene, "GoalFill", fillArea.transform());
    auto& fillImage = fill.AddComponent<platform::Image>();
    fillImage.SetSprite("Hud/GoalFill");
    fillImage.SetRaycastTarget(false);
    slider.SetFillRect(fill.GetComponent<platform::RectTransform>());

    GameObject& marker = scene.CreateObject("GoalMarker", &goal.transform());
    UiKit::Place(marker, {BaseContainer::GoalShare, 0.5f}, {0.0f, 0.0f},
                 {12.0f, HudLayout::GoalBarSize.y + 24.0f});
    marker.AddComponent<platform::Image>().SetSprite("Hud/GoalMarker");
    marker.GetComponent<platform::Image>()->SetRaycastTarget(false);
    UiKit::Picture(scene, "GoalFlag", marker.transform(), {0.5f, 1.0f}, {0.0f, 8.0f}, {40.0f, 40.0f}, "Hud/GoalFlag");
    UiKit::Picture(scene, "GoalTextBacking", marker.transform(), {0.5f, 0.0f}, {0.0f, -30.0f}, {210.0f, 52.0f},
                   "Hud/Backing");
    platform::Text& label = UiKit::Label(scene, "GoalText", marker.transform(), {0.5f, 0.0f}, {0.0f, -30.0f},
                                         {190.0f, 44.0f}, 36.0f);

    auto& bar = goal.AddComponent<GoalProgressBar>();
    bar.goalMarker = marker.GetComponent<platform::RectTransform>();
    bar.goalLabel = &label;
    bar.goalFormat = LocalizationManager::Localize("GoalFormat");
    goal.SetActive(true);
}

// A hand of a palm, a thumb and a finger pointing up (or down when `down`).
platform::RectTransform& Hand(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                              bool down) {
    GameObject& hand = scene.CreateObject(name, &parent);
    platform::RectTransform& rect = UiKit::Place(hand, {0.5f, 0.5f}, {}, {120.0f, 200.0f});
    const float flip = down ? -1.0f : 1.0f;
    const glm::vec4 skin{1.0f, 1.0f, 1.0f, 1.0f};
    // The fingertip is the hand's point: at the rectangle's centre.
    Tinted(scene, "Finger", hand.transform(), {0.5f, 0.5f}, {0.0f, -flip * 45.0f}, {38.0f, 110.0f}, "Hud/Hand", skin);
    Tinted(scene, "Palm", hand.transform(), {0.5f, 0.5f}, {10.0f, -flip * 120.0f}, {100.0f, 100.0f}, "Hud/Palm",
           skin);
    platform::Image& thumb = Tinted(scene, "Thumb", hand.transform(), {0.5f, 0.5f}, {-48.0f, -flip * 105.0f},
                                    {32.0f, 72.0f}, "Hud/Hand", skin);
    thumb.transform().SetLocalRotation(platform::Euler(0.0f, 0.0f, 35.0f * flip));
    return rect;
}

void BuildHint(platform::Scene& scene, platform::RectTransform& layer) {
    GameObject& holder = scene.CreateObject("FirstLevelHint", &layer.transform());
    holder.SetActive(false);

    GameObject& drag = scene.CreateObject("DragHint", &holder.transform());
    UiKit::Place(drag, HudLayout::DragHintAnchor, {}, {560.0f, 260.0f});
    UiKit::Picture(scene, "DragHintRing", drag.transform(), {0.5f, 0.5f}, {}, {260.0f, 260.0f}, "Hud/HintRing");
    platform::RectTransform& dragHand = Hand(scene, "DragHand", drag.transform(), false);
    // The caption under the ring, clear of the cart above.
    UiKit::Picture(scene, "DragHintBacking", drag.transform(), {0.5f, 0.0f}, {0.0f, -60.0f}, {560.0f, 100.0f},
                   "Hud/Backing");
    UiKit::LocalizedLabel(scene, "DragHintText", drag.transform(), {0.5f, 0.0f}, {0.0f, -60.0f}, {520.0f, 84.0f},
                          60.0f, "HintDrag");

    // Its pivot, the bottom centre, is the fingertip; the caption above the hand.
    GameObject& point = scene.CreateObject("CheckoutHint", &holder.transform());
    platform::RectTransform& pointRect = UiKit::Place(point, {0.5f, 0.5f}, {}, HudLayout::CheckoutHintSize);
    pointRect.SetPivot({0.5f, 0.0f});
    platform::RectTransform& pointHand = Hand(scene, "PointHand", point.transform(), true);
    pointHand.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    UiKit::Picture(scene, "CheckoutHintBacking", point.transform(), {0.5f, 1.0f}, {0.0f, -50.0f},
                   {HudLayout::CheckoutHintSize.x, 100.0f}, "Hud/Backing");
    UiKit::LocalizedLabel(scene, "CheckoutHintText", point.transform(), {0.5f, 1.0f}, {0.0f, -50.0f},
                          {HudLayout::CheckoutHintSize.x - 40.0f, 80.0f}, 52.0f, "HintCheckout");

    auto& hint = holder.AddComponent<FirstLevelHint>();
    hint.layer = &layer;
    hint.dragHint = &drag;
    hint.dragHand = &dragHand;
    hint.checkoutHint = &pointRect;
    holder.SetActive(true);
}

platform::CanvasGroup& BuildGameHud(platform::Scene& scene, platform::Transform& canvas) {
    GameObject& hud = scene.CreateObject("GameHud", &canvas);
    auto& group = hud.AddComponent<platform::CanvasGroup>();

    GameObject* fillArea = nullptr;
    platform::Slider& slider = BuildEnergyGauge(scene, hud.transform(), fillArea);
    GameObject& bar = slider.gameObject();
    bar.SetActive(false);
    BuildGoalBar(scene, hud.transform());
    RunTakingsCounter& takings = BuildTakings(scene, hud.transform());
    // What flies over the store, drawn over the displays: the coins, the
    // failed run's sum, the hint.
    GameObject& layer = UiKit::Stretched(scene, "HudOverlay", hud.transform());
    auto& layerRect = *layer.GetComponent<platform::RectTransform>();
    BuildTakingsOverlay(scene, takings, layerRect);
    BuildHint(scene, layerRect);
    platform::Text& lowEnergy = BuildLowEnergyWarning(scene, hud.transform());

    auto& energy = bar.AddComponent<EnergyBar>();
    energy.slider = &slider;
    energy.fillArea = fillArea;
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
