/*
 * Builds the rating prompt as a holder with a dimmed content group, a window and its controls,
 * then wires them into a RatePanel on the holder. The widgets come first because the panel takes
 * pointers and handles to them; the store addresses and the prompt's mode are loaded next, and the
 * holder is switched on last, once the fields are assigned.
 */
#include "app/scene/RatingBuilder.h"

#include <string>

#include "app/scene/DesignData.h"
#include "app/scene/UiKit.h"
#include "foundation/core/BoolVariable.h"
#include "foundation/core/StringVariable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "services/rating/RatePanel.h"

namespace sr::app {

namespace {

using platform::GameObject;
constexpr int StarCount = 5;
constexpr float StarSize = 140.0f;
constexpr float StarGap = 24.0f;

}  // namespace

void RatingBuilder::Build(platform::Scene& scene, const ScenePieces& pieces) {
    platform::Transform* canvas = pieces.canvas.Get();
    // The prompt is left out altogether when there is no canvas to hang it on.
    if (canvas == nullptr) return;
    GameObject& holder = UiKit::PanelHolder(scene, "RatePanel", *canvas);
    platform::CanvasGroup& content = UiKit::PanelContent(scene, holder, "Rating", &UiKit::PanelDim);
    GameObject& windowObject = scene.CreateObject("RatingWindow", &content.transform());
    UiKit::Place(windowObject, {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 940.0f});
    windowObject.AddComponent<platform::Image>().SetSprite("Panels/Window");
    platform::Transform& window = windowObject.transform();

    UiKit::LocalizedLabel(scene, "RateTitle", window, {0.5f, 1.0f}, {0.0f, -130.0f}, {820.0f, 130.0f}, 84.0f,
                          "RateTitle");
    UiKit::LocalizedLabel(scene, "RateQuestion", window, {0.5f, 1.0f}, {0.0f, -260.0f}, {820.0f, 100.0f}, 56.0f,
                          "RateQuestion");

    GameObject& row = scene.CreateObject("RatingStars", &window);
    // Five stars and the four gaps between them: 5 * 140 + 4 * 24 = 796, which leaves 52 units
    // free on each side of the 900-unit window.
    const float rowWidth = StarCount * StarSize + (StarCount - 1) * StarGap;
    UiKit::Place(row, {0.5f, 0.5f}, {0.0f, 60.0f}, {rowWidth, StarSize});
    std::vector<platform::Handle<platform::Button>> stars;
    for (int k = 1; k <= StarCount; ++k) {
        // Centre of star k from the row's middle: half a star in from the left edge, then 164
        // units a step, so the five stand at -328, -164, 0, 164 and 328.
        const float x = -rowWidth * 0.5f + StarSize * 0.5f + (k - 1) * (StarSize + StarGap);
        platform::Button& star = UiKit::TextButton(scene, "RateStar" + std::to_string(k), row.transform(),
                                                   {0.5f, 0.5f}, {x, 0.0f}, {StarSize, StarSize}, "Rating/StarEmpty",
                                                   {});
        // The filled look, drawn over the empty one for the chosen stars.
        UiKit::Picture(scene, "RateStar" + std::to_string(k) + "Fill", star.transform(), {0.5f, 0.5f},
                       {0.0f, 0.0f}, {StarSize, StarSize}, "Rating/StarFilled")
            .SetEnabled(false);
        // Kept in order from left to right: star k sits at index k - 1, in step with its name.
        stars.emplace_back(&star);
    }

    platform::Button& submit = UiKit::TextButton(scene, "rateSubmitButton", window, {0.5f, 0.0f}, {0.0f, 330.0f},
                                                 {600.0f, 160.0f}, "Panels/Green", "RateSubmit");
    platform::Button& decline = UiKit::TextButton(scene, "rateDeclineButton", window, {0.5f, 0.0f},
                                                  {0.0f, 140.0f}, {440.0f, 110.0f}, "Panels/Plain", "RateDecline");

    auto& panel = holder.AddComponent<RatePanel>();
    panel.content = &content;
    panel.stars = std::move(stars);
    panel.rateSubmitButton = &submit;
    panel.rateDeclineButton = &decline;
    // The address and the identifiers are passed on as pointers to the loaded assets, whether or
    // not a file was found; the text beside each path says what its absence means.
    panel.SupportEmail =
        DesignData::Load<StringVariable>("DesignSetup/Variables/SupportEmail", "the feedback mail has no address");
    panel.androidAppId = DesignData::Load<StringVariable>("DesignSetup/Variables/AndroidAppId",
                                                          "the Android store page has no identifier");
    panel.iosAppId =
        DesignData::Load<StringVariable>("DesignSetup/Variables/IosAppId", "the App Store page has no identifier");
    panel.webPageUrl = DesignData::Load<StringVariable>("DesignSetup/Variables/GameWebPage",
                                                        "the desktop opens no web page");
    if (const BoolVariable* system = DesignData::Load<BoolVariable>("DesignSetup/Variables/UseSystemReview",
                                                                   "the rating prompt shows its own panel")) {
        // Assigned only when the asset exists; otherwise the panel keeps its own initial value.
        panel.useSystemReviewAPI = system->Value;
    }
    holder.SetActive(true);
}

}  // namespace sr::app
