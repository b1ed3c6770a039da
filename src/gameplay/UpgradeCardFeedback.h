#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "gameplay/ShopController.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sr {

// What one of the shop's cards shows after a tap. A tap that bought the
// upgrade pops the card, flashes its glow and pops the cart (the capacity
// upgrade already pops it on its own); a tap that could not be paid shakes
// the card from side to side and says why above it for a moment ("Not
// enough coins", or that the top level is reached).
//
// The card watches its upgrade's stored level: a tap after which the level
// went up was a purchase, any other was refused. The outcome is read at the
// end of the frame of the tap, when the shop has answered it whichever of
// the two hears the button first.
class UpgradeCardFeedback final : public platform::Cloneable<UpgradeCardFeedback> {
public:
    // Editor-set, read on creation.
    ShopController::Upgrade upgrade = ShopController::Upgrade::Energy;
    platform::Handle<platform::Button> button;
    // The card's rectangle: it shakes and pops.
    platform::Handle<platform::RectTransform> card;
    // An overlay over the card, shown fading after a purchase (may be unset).
    platform::Handle<platform::Image> glow;
    // The line that says why a tap was refused, and what is shown only
    // meanwhile: the line's backing holding it (the line's own object when unset).
    platform::Handle<platform::Text> reason;
    platform::Handle<platform::GameObject> reasonPanel;
    // What the line says (the scene puts the translations here).
    std::string shortText = "Not enough coins";
    std::string maxText = "Top level reached";

    static constexpr float ShakeSeconds = 0.45f;
    // Card widths the card swings by at first, decaying to rest.
    static constexpr float ShakeAmplitude = 0.08f;
    static constexpr float ShakeSwings = 3.0f;
    static constexpr float PopSeconds = 0.3f;
    static constexpr float PopGrowth = 0.15f;
    static constexpr float GlowAlpha = 0.55f;
    static constexpr float ReasonSeconds = 1.6f;

    // Whether the card is shaking, popping, saying why.
    bool shaking() const { return shakeLeft_ > 0.0f; }
    bool popping() const { return popLeft_ > 0.0f; }
    bool sayingWhy() const { return reasonLeft_ > 0.0f; }

    // Binds the button, takes the card's resting place, hides the reason.
    void Awake() override;
    // Takes the stored level the next tap is compared with.
    void Start() override;
    // Plays the shake, the pop, the glow and the reason's time.
    void Update() override;
    // Reads the outcome of a tap of this frame.
    void LateUpdate() override;
    // Unbinds the button.
    void OnDestroy() override;

private:
    void Bought();
    void Refused();
    void ShowReason(bool shown);

    glm::vec2 restPosition_{0.0f};
    int levelSeen_ = 0;
    bool tapped_ = false;
    int token_ = 0;
    float shakeLeft_ = 0.0f;
    float popLeft_ = 0.0f;
    float reasonLeft_ = 0.0f;
};

}  // namespace sr
