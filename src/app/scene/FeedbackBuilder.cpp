#include "app/scene/FeedbackBuilder.h"

#include "app/scene/UiKit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "presentation/floating/ScoreFeedbackMessage.h"

namespace sr::app {

namespace {
// Gold, as the currency it stands for; drawn over a light floor, so a deep shade.
constexpr glm::vec4 Gold{1.0f, 0.78f, 0.1f, 1.0f};
constexpr glm::vec2 PopupSize{600.0f, 180.0f};
constexpr float PopupFontSize = 120.0f;
}  // namespace

void FeedbackBuilder::BuildScorePopups(platform::Scene& scene, const ScenePieces& pieces) {
    platform::Transform* canvas = pieces.canvasRoot.Get();
    if (canvas == nullptr) return;
    platform::GameObject& holder = UiKit::Stretched(scene, "ScoreFeedbackMessage", *canvas);
    holder.SetActive(false);
    // The template sits at the canvas centre; each popup is moved from there.
    platform::Text& label =
        UiKit::Label(scene, "ScorePopupText", holder.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, PopupSize, PopupFontSize);
    label.SetColor(Gold);
    holder.AddComponent<ScoreFeedbackMessage>();
    holder.SetActive(true);
}

}  // namespace sr::app
