/*
 * Assembles the scene objects through which the player meets ads, and picks the back end behind
 * them. The offer goes on the home content, the message on the canvas and the simulated ad on the
 * canvas root. Objects are put together while inactive, wired to their labels and groups, and
 * switched on last, so their components are activated with the references in place. The two
 * simulated ad screens come from one helper and differ in title and ad type.
 */
#include "app/scene/AdScreensBuilder.h"

#include <memory>
#include <string>

#include "app/scene/DesignData.h"
#include "app/scene/UiKit.h"
#include "foundation/core/IntVariable.h"
#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/SimulatedAdsSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/AdsMessages.h"
#include "services/ads/FakeAdButton.h"
#include "services/ads/FakeAdPanel.h"
#include "services/ads/GainCurrencyButton.h"
#include "services/ads/InstallAds.h"

namespace sr::app {

namespace {

using platform::GameObject;

// The fourth component is alpha: the message box lets a little of the screen through, while the
// ad's backdrop is fully opaque and hides the game.
const glm::vec4 Toast{0.1f, 0.1f, 0.1f, 0.85f};
const glm::vec4 AdScreen{0.05f, 0.05f, 0.08f, 1.0f};

// One simulated ad screen with a button for every answer it can give.
platform::CanvasGroup& FakeScreen(platform::Scene& scene, platform::Transform& parent, const std::string& name,
                                  std::string_view titleKey, AdType type) {
    // Each screen has a CanvasGroup of its own, returned to the caller so that the panel can
    // handle the two screens separately although they share one parent.
    GameObject& screen = UiKit::Stretched(scene, name, parent);
    auto& group = screen.AddComponent<platform::CanvasGroup>();
    UiKit::LocalizedLabel(scene, name + "Title", screen.transform(), {0.5f, 0.8f}, {0.0f, 0.0f}, {900.0f, 140.0f},
                          72.0f, titleKey);
    struct Answer {
        AdResult result;
        const char* name;
        const char* key;
    };
    // Each row ties the result a button gives to the suffix of its object name and the key of its
    // label. A new answer needs only a row here, as long as there is room for it below the others.
    const Answer answers[] = {{AdResult::Watched, "Watched", "FakeAdWatched"},
                              {AdResult::Skipped, "Skipped", "FakeAdSkipped"},
                              {AdResult::NotReady, "NotReady", "FakeAdNotReady"},
                              {AdResult::NoConnection, "NoConnection", "FakeAdNoConnection"}};
    // Buttons are stacked downwards from here: 250, 60, -130, -320. The step of 190 less the
    // height of 150 leaves a gap of 40, and a fifth answer would land at -510.
    float y = 250.0f;
    for (const Answer& answer : answers) {
        const std::string buttonName = "FakeAdButton" + std::string(ToString(type)) + answer.name;
        GameObject& object = scene.CreateObject(buttonName, &screen.transform());
        object.SetActive(false);
        UiKit::Place(object, {0.5f, 0.5f}, {0.0f, y}, {640.0f, 150.0f});
        object.AddComponent<platform::Image>().SetSprite("Panels/Plain");
        UiKit::LocalizedLabel(scene, buttonName + "Label", object.transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                              {600.0f, 140.0f}, 60.0f, answer.key);
        auto& button = object.AddComponent<FakeAdButton>();
        button.adType = type;
        button.adResult = answer.result;
        // Only now, with adType and adResult set, does the button go live; activating it earlier
        // would start it with default values.
        object.SetActive(true);
        y -= 190.0f;
    }
    return group;
}

}  // namespace

void AdScreensBuilder::ChooseBackend() {
    // The choice rests on the platform the device reports at this moment, so the device
    // information has to be in place before the call.
    const platform::RuntimePlatform where = platform::Device::Info().platform;
    if (where == platform::RuntimePlatform::Android || where == platform::RuntimePlatform::IPhone) {
        platform::AdsSdk::SetBackend(
            std::make_shared<platform::SimulatedAdsSdk>(platform::SimulatedAdsSdk::Automatic()));
    } else {
        platform::AdsSdk::Reset();
    }
}

void AdScreensBuilder::BuildServices(platform::Scene& scene) { InstallAds(scene); }

void AdScreensBuilder::BuildOffer(platform::Scene& scene, const ScenePieces& pieces) {
    platform::Transform* home = pieces.homeContent.Get();
    // A scene without home content simply gets no offer; nothing has been created at this point.
    if (home == nullptr) return;
    GameObject& object = scene.CreateObject("GainCurrencyButton", home);
    object.SetActive(false);
    // Right, under the level number: clear of the logo and of the player.
    UiKit::Place(object, {1.0f, 1.0f}, {-200.0f, -720.0f}, {340.0f, 120.0f});
    object.AddComponent<platform::Image>().SetSprite("Panels/Ad");
    object.AddComponent<platform::Button>();
    platform::Text& label = UiKit::Label(scene, "GainCurrencyText", object.transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                         {320.0f, 110.0f}, 48.0f);
    // A plain label rather than a localized one, because the offer component is given it below as
    // currencyGainLabel, next to the amount.
    label.SetText("GainCurrencyFormat");
    auto& offer = object.AddComponent<GainCurrencyButton>();
    offer.currencyGain =
        DesignData::LoadAmount("DesignSetup/Variables/GetCurrencyValue", "the free-cash offer gives nothing");
    offer.currencyGainLabel = &label;
    object.SetActive(true);
}

void AdScreensBuilder::BuildOverlays(platform::Scene& scene, const ScenePieces& pieces) {
    // Unlike the home content, the canvas here and the canvas root further down are used without a
    // check, so both must exist before this is called.
    platform::Transform& canvas = *pieces.canvas.Get();

    GameObject& messages = UiKit::PanelHolder(scene, "AdsMessages", canvas);
    platform::CanvasGroup& toast = UiKit::PanelContent(scene, messages, "AdMessage", nullptr);
    GameObject& box = scene.CreateObject("AdMessageBox", &toast.transform());
    UiKit::Place(box, {0.5f, 0.5f}, {0.0f, -500.0f}, {900.0f, 220.0f});
    auto& boxImage = box.AddComponent<platform::Image>();
    boxImage.SetColor(Toast);
    // The box is only a message, so its image does not catch touches meant for the screen beneath.
    boxImage.SetRaycastTarget(false);
    // Fits inside the 900 by 220 box with a margin of 20 at the sides and 10 above and below. Both
    // texts use the same place and size, so they would overlap if shown together.
    const glm::vec2 size{860.0f, 200.0f};
    platform::Text& notReady = UiKit::LocalizedLabel(scene, "AdNotReadyText", box.transform(), {0.5f, 0.5f}, {},
                                                     size, 48.0f, "AdNotReady");
    platform::Text& noConnection = UiKit::LocalizedLabel(scene, "AdNoConnectionText", box.transform(), {0.5f, 0.5f},
                                                         {}, size, 48.0f, "AdNoConnection");
    auto& panel = messages.AddComponent<AdsMessages>();
    panel.content = &toast;
    panel.notReadyMessage = &notReady;
    panel.noConnectionMessage = &noConnection;
    messages.SetActive(true);

    // A full-screen ad covers the whole screen.
    GameObject& fake = UiKit::PanelHolder(scene, "FakeAdPanel", *pieces.canvasRoot.Get());
    platform::CanvasGroup& content = UiKit::PanelContent(scene, fake, "FakeAd", &AdScreen);
    platform::CanvasGroup& interstitial =
        FakeScreen(scene, content.transform(), "FakeInterstitial", "FakeAdInterstitial", AdType::Interstitial);
    platform::CanvasGroup& rewarded =
        FakeScreen(scene, content.transform(), "FakeRewarded", "FakeAdRewarded", AdType::Rewarded);
    // The panel gets the shared content as well as the two screens inside it, so it can show the
    // backdrop with either one.
    auto& fakePanel = fake.AddComponent<FakeAdPanel>();
    fakePanel.content = &content;
    fakePanel.interstitialAd = &interstitial;
    fakePanel.rewardedAd = &rewarded;
    fake.SetActive(true);
}

}  // namespace sr::app
