/*
 * Plays a shop card's answer to a tap. The button listener only sets a flag; LateUpdate compares
 * the stored level with the one seen before and calls Bought or Refused, which load countdown
 * timers. Update runs those timers down and derives the card's offset, scale, glow and reason line
 * from them.
 */
#include "gameplay/UpgradeCardFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/vec3.hpp>

#include "gameplay/Cart.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sr {

void UpgradeCardFeedback::Awake() {
    if (const platform::RectTransform* rect = card.Get()) restPosition_ = rect->anchoredPosition();
    ShowReason(false);
    if (platform::Image* overlay = glow.Get()) {
        // Keeps the overlay from taking the taps meant for the button.
        overlay->SetRaycastTarget(false);
        glm::vec4 color = overlay->color();
        color.a = 0.0f;
        overlay->SetColor(color);
    }
    if (platform::Button* target = button.Get()) {
        // The listener holds a handle rather than a raw pointer, so a tap after this component is
        // gone does nothing.
        const platform::Handle<UpgradeCardFeedback> self(this);
        token_ = target->onClick().AddListener([self] {
            if (UpgradeCardFeedback* feedback = self.Get()) feedback->tapped_ = true;
        });
    }
}

// Without this, levelSeen_ would be 0 and a refused tap in the first frame would pass for a
// purchase.
void UpgradeCardFeedback::Start() { levelSeen_ = ShopController::LevelOf(upgrade); }

void UpgradeCardFeedback::OnDestroy() {
    if (platform::Button* target = button.Get()) target->onClick().RemoveListener(token_);
}

void UpgradeCardFeedback::LateUpdate() {
    const int level = ShopController::LevelOf(upgrade);
    if (tapped_) {
        tapped_ = false;
        // From level 4, a paid tap leaves 5 > 4 and a refused one 4 > 4. Several taps within one
        // frame give one answer.
        if (level > levelSeen_) {
            Bought();
        } else {
            Refused();
        }
    }
    // Refreshed without a tap too, so a level changed by other means is not credited to the next
    // tap.
    levelSeen_ = level;
}

void UpgradeCardFeedback::Bought() {
    popLeft_ = PopSeconds;
    // A refusal still showing is answered by the purchase.
    shakeLeft_ = 0.0f;
    reasonLeft_ = 0.0f;
    ShowReason(false);
    if (upgrade != ShopController::Upgrade::Capacity) {
        if (Cart* cart = Cart::instance.Get()) cart->AnimateCart();
    }
}

void UpgradeCardFeedback::Refused() {
    shakeLeft_ = ShakeSeconds;
    reasonLeft_ = ReasonSeconds;
    if (platform::Text* line = reason.Get()) {
        const ShopController* shop = ShopController::instance.Get();
        // With no shop in the scene the line falls back to shortText.
        const bool atTop = shop != nullptr && ShopController::LevelOf(upgrade) >= shop->max;
        line->SetText(atTop ? maxText : shortText);
    }
    ShowReason(true);
}

void UpgradeCardFeedback::ShowReason(bool shown) {
    if (platform::GameObject* panel = reasonPanel.Get()) {
        panel->SetActive(shown);
    } else if (platform::Text* line = reason.Get()) {
        line->gameObject().SetActive(shown);
    }
}

void UpgradeCardFeedback::Update() {
    // The home screen's time: unscaled, so a paused game still answers.
    const float dt = platform::Time::unscaledDeltaTime();
    platform::RectTransform* rect = card.Get();
    if (rect == nullptr) return;

    float offset = 0.0f;
    if (shakeLeft_ > 0.0f) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        const float t = 1.0f - shakeLeft_ / ShakeSeconds;
        const float width = rect->rect().width();
        // A sine of three full swings whose height fades to zero. On a card 300 wide, the first
        // peak near t = 1/12 is about 300 * 0.08 * 11/12 = 22.
        offset = width * ShakeAmplitude * (1.0f - t) * std::sin(2.0f * std::numbers::pi_v<float> * ShakeSwings * t);
    }
    // Set from the resting place every frame, so offsets never add up.
    rect->SetAnchoredPosition(restPosition_ + glm::vec2(offset, 0.0f));

    float scale = 1.0f;
    float glowAlpha = 0.0f;
    if (popLeft_ > 0.0f) {
        popLeft_ = std::max(0.0f, popLeft_ - dt);
        const float t = 1.0f - popLeft_ / PopSeconds;
        // Half a sine wave: the scale rises from 1 to 1.15 at mid-pop and returns to 1, while the
        // glow fades from 0.55 to 0.
        scale = 1.0f + PopGrowth * std::sin(std::numbers::pi_v<float> * t);
        glowAlpha = GlowAlpha * (1.0f - t);
    }
    rect->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    if (platform::Image* overlay = glow.Get()) {
        glm::vec4 color = overlay->color();
        color.a = glowAlpha;
        overlay->SetColor(color);
    }

    if (reasonLeft_ > 0.0f) {
        reasonLeft_ = std::max(0.0f, reasonLeft_ - dt);
        // The exact comparison holds because std::max stops the timer at precisely 0.
        if (reasonLeft_ == 0.0f) ShowReason(false);
    }
}

}  // namespace sr
