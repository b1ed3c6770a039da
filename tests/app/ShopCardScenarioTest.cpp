#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/SpeedSavable.h"
#include "gameplay/Cart.h"
#include "gameplay/UpgradeCardFeedback.h"
#include "platform/core/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LookingHost.h"

namespace {

namespace fs = std::filesystem;

// How one card moved over a stretch of frames.
struct CardTrace {
    float widestSwing = 0.0f;   // canvas units from its resting place
    float largestScale = 1.0f;
    bool reasonShown = false;
    std::string reason;
    float restingOffset = 0.0f;  // at the end of the stretch
    float restingScale = 1.0f;
};

void Follow(const platform::GameObject& card, glm::vec2 rest, CardTrace& trace) {
    const auto* rect = card.GetComponent<platform::RectTransform>();
    const float offset = rect->anchoredPosition().x - rest.x;
    const float scale = card.transform().localScale().x;
    trace.widestSwing = std::max(trace.widestSwing, std::abs(offset));
    trace.largestScale = std::max(trace.largestScale, scale);
    trace.restingOffset = offset;
    trace.restingScale = scale;
    for (const platform::Transform* child : card.transform().children()) {
        if (child->gameObject().name().ends_with("Refusal") && child->gameObject().activeInHierarchy()) {
            trace.reasonShown = true;
            for (const platform::Transform* line : child->children()) {
                if (const auto* text = line->gameObject().GetComponent<platform::Text>()) trace.reason = text->text();
            }
        }
    }
}

// The home screen's shop, tapped as a player would: with too few coins, with
// enough, and at the top level.
TEST(ShopCardScenarioTest, ARefusedTapShakesTheCardAndSaysWhyAndAPurchasePopsTheCardAndTheCart) {
    platform::Log::SetEcho(false, false);
    sr::Prefs::DeleteAll();
    const fs::path prefs = fs::temp_directory_path() / ("storerun-shopcards-" + std::to_string(::getpid()));
    fs::remove_all(prefs);

    // Phases follow the script: 0 before the first tap, 1 after the refused
    // energy tap, 2 after the energy purchase, 3 after the speed tap at the top.
    int phase = 0;
    CardTrace refused, bought, atTop;
    float largestCartScale = 0.0f;
    glm::vec2 energyRest{0.0f}, speedRest{0.0f};
    bool restTaken = false;
    bool gifted = false;

    testsupport::LookingHost host;
    host.look = [&](platform::Scene& scene, const platform::UiSystem& ui) {
        const platform::GameObject* energy = scene.Find("BuyEnergy");
        const platform::GameObject* speed = scene.Find("BuySpeed");
        if (energy == nullptr || speed == nullptr || !ui.FindTappable("BuyEnergy").ok) return;
        if (!restTaken) {
            energyRest = energy->GetComponent<platform::RectTransform>()->anchoredPosition();
            speedRest = speed->GetComponent<platform::RectTransform>()->anchoredPosition();
            restTaken = true;
        }
        auto& state = sr::GameState::Default();
        const auto* energyCard = energy->GetComponent<sr::UpgradeCardFeedback>();
        if (phase == 0 && energyCard->shaking()) phase = 1;
        if (phase == 1) {
            Follow(*energy, energyRest, refused);
            // Once the refusal is over, coins for one purchase, and speed at the top.
            if (!energyCard->sayingWhy() && !energyCard->shaking() && !gifted) {
                state.Get<sr::CurrencySavable>().SetValue(100000);
                state.Get<sr::SpeedSavable>().SetValue(15);
                gifted = true;
            }
            if (energyCard->popping()) phase = 2;
        }
        if (phase == 2) {
            Follow(*energy, energyRest, bought);
            if (const sr::Cart* cart = sr::Cart::instance.Get()) {
                largestCartScale = std::max(largestCartScale, cart->transform().localScale().x / cart->startScale.x);
            }
            if (speed->GetComponent<sr::UpgradeCardFeedback>()->shaking()) phase = 3;
        }
        if (phase == 3) Follow(*speed, speedRest, atTop);
    };

    const sr::app::ScriptResult script = sr::app::ParseScript(
        "wait 1.5\ntap acceptButton\nwait 1\ntap BuyEnergy\nwait 2.5\ntap BuyEnergy\nwait 1\ntap BuySpeed\nwait 2\nquit\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    sr::app::RunnerOptions options;
    options.prefsDir = prefs.string();
    options.seed = 1;
    options.screen = {540, 960};
    std::ostringstream out, err;
    {
        sr::app::Runner runner(options, script.commands, out, err);
        runner.SetFrameHost(&host);
        ASSERT_EQ(runner.Run(), sr::app::ExitDone) << err.str();
    }
    fs::remove_all(prefs);
    platform::Log::SetEcho(true, false);
    ASSERT_EQ(phase, 3) << "the three taps did not all get their answer";

    // Too few coins: the card swings by a good part of its width, comes back
    // to rest, and the reason is said; nothing pops.
    EXPECT_GT(refused.widestSwing, 10.0f);
    EXPECT_NEAR(refused.restingOffset, 0.0f, 0.01f);
    EXPECT_TRUE(refused.reasonShown);
    EXPECT_EQ(refused.reason, "Not enough coins");
    EXPECT_FLOAT_EQ(refused.largestScale, 1.0f);

    // Paid: the card pops and settles, with no shake and no reason; the cart pops too.
    EXPECT_GT(bought.largestScale, 1.05f);
    EXPECT_FLOAT_EQ(bought.restingScale, 1.0f);
    EXPECT_NEAR(bought.widestSwing, 0.0f, 0.01f);
    EXPECT_FALSE(bought.reasonShown);
    EXPECT_GT(largestCartScale, 1.01f);

    // At the top level, coins or not: the other reason.
    EXPECT_GT(atTop.widestSwing, 10.0f);
    EXPECT_TRUE(atTop.reasonShown);
    EXPECT_EQ(atTop.reason, "Top level reached");
}

}  // namespace
