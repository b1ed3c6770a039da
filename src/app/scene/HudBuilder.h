#pragma once

#include "app/scene/ScenePieces.h"
#include "platform/scene/Scene.h"

#include <string_view>

#include <glm/vec2.hpp>

namespace sr::app {

// Where the in-level displays sit, in reference canvas units inside the
// safe area: the first row (home button, level title, score) belongs to the
// level screen; the second holds the energy gauge on the left and the run's
// takings on the right, the goal bar runs below them.
struct HudLayout {
    static constexpr std::string_view EnergySlotName = "EnergyGauge";
    // The gauge's slot (anchored top left) leaves room for the whole shake of the bar inside it.
    static constexpr glm::vec2 EnergySlotPosition{260.0f, -300.0f};
    static constexpr glm::vec2 EnergySlotSize{440.0f, 210.0f};
    static constexpr glm::vec2 EnergyBarSize{340.0f, 84.0f};
    static constexpr std::string_view TakingsName = "RunTakings";
    // Anchored top right.
    static constexpr glm::vec2 TakingsPosition{-250.0f, -300.0f};
    static constexpr glm::vec2 TakingsSize{400.0f, 120.0f};
    static constexpr std::string_view GoalBarName = "GoalBar";
    // Anchored top centre.
    static constexpr glm::vec2 GoalBarPosition{0.0f, -450.0f};
    static constexpr glm::vec2 GoalBarSize{640.0f, 44.0f};
    static constexpr glm::vec2 WarningAnchor{0.5f, 0.3f};
    static constexpr glm::vec2 WarningSize{960.0f, 220.0f};
    // The hand over the checkout with its caption; its pivot is the fingertip.
    static constexpr glm::vec2 CheckoutHintSize{640.0f, 300.0f};
    static constexpr glm::vec2 FailedRunSize{560.0f, 100.0f};
    // The drag hint's centre: where a thumb rests, a share of the height
    // from the bottom, below the cart whatever the screen's shape.
    static constexpr glm::vec2 DragHintAnchor{0.5f, 0.24f};
    static constexpr int FlyingCoins = 12;
};

// The screen interface of the store: one canvas (laid out for 1080 x 1920)
// holding the upgrade shop (ShopBuilder), the in-level group (the energy
// gauge, the goal bar, the run's takings with their flying coins, the
// low-energy warning and the first level's hint), the floating joystick
// (inactive until a level starts) and the target arrow.
class HudBuilder {
public:
    // Builds the canvas, the shop and the in-level group; fills
    // pieces.canvas, pieces.gameHud and pieces.joystick. Call before the
    // player: on the very first start the shop raises the upgrade levels that
    // the player, the cart and the energy bar read on creation.
    static void Build(platform::Scene& scene, ScenePieces& pieces);
    // The arrow to the base; after the camera, which it takes on creation.
    static void BuildTargetArrow(platform::Scene& scene, const ScenePieces& pieces);
};

}  // namespace sr::app
