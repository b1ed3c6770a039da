#include "app/scene/ScreensBuilder.h"

#include <string>

#include "app/scene/CollectionBuilder.h"
#include "app/scene/UiKit.h"
#include "app/scene/DesignData.h"
#include "foundation/core/StringVariable.h"
#include "meta/counters/CurrencyCounter.h"
#include "meta/counters/LevelIndexDisplay.h"
#include "meta/counters/ScoreCounter.h"
#include "meta/panels/BackToHomeButton.h"
#include "meta/panels/CurrencyPanel.h"
#include "meta/panels/HomePanel.h"
#include "meta/panels/LevelPanel.h"
#include "meta/panels/PolicyButton.h"
#include "meta/panels/PolicyPanel.h"
#include "meta/panels/SettingsButton.h"
#include "meta/panels/SettingsPanel.h"
#include "meta/panels/TermsButton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/localization/LocalizationManager.h"
#include "services/social/SocialMediaButtons.h"

namespace sr::app {

namespace {

using platform::GameObject;
const glm::vec4 Opaque{0.12f, 0.16f, 0.24f, 1.0f};

GameObject& Holder(platform::Scene& scene, const std::string& name, const ScenePieces& pieces) {
    return UiKit::PanelHolder(scene, name, *pieces.canvas.Get());
}

// An element whose component takes the tap itself (the small buttons that
// are not Button controls), with a localized caption when `labelKey` is set.
template <class T>
T& TappableButton(platform::Scene& scene, const std::string& name, platform::Transform& parent, glm::vec2 anchor,
                  glm::vec2 position, glm::vec2 size, std::string sprite, std::string_view labelKey = {}) {
    GameObject& object = scene.CreateObject(name, &parent);
    UiKit::Place(object, anchor, position, size);
    object.AddComponent<platform::Image>().SetSprite(std::move(sprite));
    if (!labelKey.empty()) {
        UiKit::LocalizedLabel(scene, name + "Label", object.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size,
                              size.y * 0.4f, labelKey);
    }
    return object.AddComponent<T>();
}

// The level number on a label whose text is the localized "Level {0}".
void LevelNumber(platform::Scene& scene, const std::string& name, platform::Transform& parent, glm::vec2 anchor,
                 glm::vec2 position) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.SetActive(false);
    UiKit::Place(object, anchor, position, {500.0f, 100.0f});
    auto& label = object.AddComponent<platform::Text>();
    label.SetFontSize(72.0f);
    label.SetRaycastTarget(false);
    label.SetText("LevelFormat");
    auto& display = object.AddComponent<LevelIndexDisplay>();
    display.formatString = LocalizationManager::Localize("LevelFormat");
    object.SetActive(true);
}

// A counter's label carries its format when the counter is created.
platform::Text& CounterLabel(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                             glm::vec2 anchor, glm::vec2 position, std::string_view formatKey) {
    platform::Text& label = UiKit::Label(scene, name, parent, anchor, position, {360.0f, 100.0f}, 64.0f);
    label.SetText(LocalizationManager::Localize(formatKey));
    return label;
}

// One of the addresses the buttons open (design data shared with DesignSetup).
StringVariable* Address(const char* path) {
    return DesignData::Load<StringVariable>(path, "the button opens nothing");
}

void BuildHome(platform::Scene& scene, ScenePieces& pieces) {
    GameObject& holder = Holder(scene, "HomePanel", pieces);
    platform::CanvasGroup& content = UiKit::PanelContent(scene, holder, "Home", nullptr);
    platform::Transform& root = content.transform();
    pieces.homeContent = &root;

    platform::Image& logo =
        UiKit::Picture(scene, "Logo", root, {0.5f, 1.0f}, {0.0f, -360.0f}, {800.0f, 300.0f}, "Home/Logo");
    // The game's name is the same in every language.
    UiKit::Label(scene, "GameTitle", logo.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {760.0f, 200.0f}, 130.0f)
        .SetText("Store Run");
    LevelNumber(scene, "HomeLevelNumber", root, {0.5f, 1.0f}, {0.0f, -580.0f});
    platform::Button& play =
        UiKit::TextButton(scene, "playButton", root, {0.5f, 0.5f}, {0.0f, -180.0f}, {620.0f, 180.0f}, "Home/Play",
                          "TapToPlay");
    TappableButton<SettingsButton>(scene, "SettingsButton", root, {0.0f, 1.0f}, {110.0f, -110.0f}, {140.0f, 140.0f},
                                   "Home/Settings");

    platform::Button& collection = CollectionBuilder::BuildHomeButton(scene, root);

    auto& home = holder.AddComponent<HomePanel>();
    home.content = &content;
    home.playButton = &play;
    home.collectionButton = &collection;
    // The first level is played from the home screen like every other, so
    // the shop and the settings are seen before it.
    home.hideMenuAtLvl1 = false;
    holder.SetActive(true);
}

void BuildCurrency(platform::Scene& scene, ScenePieces& pieces) {
    GameObject& holder = Holder(scene, "CurrencyPanel", pieces);
    platform::CanvasGroup& content = UiKit::PanelContent(scene, holder, "Currency", nullptr);
    GameObject& display = scene.CreateObject("CurrencyDisplay", &content.transform());
    UiKit::Place(display, {1.0f, 1.0f}, {-230.0f, -110.0f}, {400.0f, 120.0f});
    pieces.currencyIcon =
        UiKit::Picture(scene, "Coin", display.transform(), {0.0f, 0.5f}, {50.0f, 0.0f}, {90.0f, 90.0f}, "Hud/Coin")
            .gameObject()
            .GetComponent<platform::RectTransform>();
    CounterLabel(scene, "CurrencyText", display.transform(), {0.5f, 0.5f}, {40.0f, 0.0f}, "CurrencyFormat");
    display.AddComponent<CurrencyCounter>();

    holder.AddComponent<CurrencyPanel>().content = &content;
    pieces.currencyPanel = &holder.transform();
    holder.SetActive(true);
}

// A social network's button: its colour and the network's initial (the
// same in every language).
platform::Button& SocialButton(platform::Scene& scene, const std::string& name, platform::Transform& parent,
                               float x, const char* sprite, const char* initial) {
    constexpr glm::vec2 Size{140.0f, 140.0f};
    platform::Button& button = UiKit::TextButton(scene, name, parent, {0.5f, 0.5f}, {x, -310.0f}, Size, sprite, {});
    if (initial != nullptr) {
        UiKit::Label(scene, name + "Label", button.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, Size, 100.0f)
            .SetText(initial);
    }
    return button;
}

// The row of social links under the switches; the addresses are design data.
void BuildSocialLinks(platform::Scene& scene, platform::Transform& window, SocialMediaButtons& social) {
    social.twitterButton = &SocialButton(scene, "twitterButton", window, -220.0f, "Social/Twitter", "t");
    social.facebookButton = &SocialButton(scene, "facebookButton", window, 0.0f, "Social/Facebook", "f");
    platform::Button& instagram = SocialButton(scene, "instagramButton", window, 220.0f, "Social/Instagram", nullptr);
    UiKit::Picture(scene, "InstagramLens", instagram.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f},
                   "Social/InstagramLens");
    UiKit::Picture(scene, "InstagramFlash", instagram.transform(), {0.5f, 0.5f}, {38.0f, 38.0f}, {20.0f, 20.0f},
                   "Social/InstagramFlash");
    social.instagramButton = &instagram;
    social.twitterUrl = Address("DesignSetup/Variables/TwitterUrl");
    social.twitterAppUrl = Address("DesignSetup/Variables/TwitterAppUrl");
    social.instagramUrl = Address("DesignSetup/Variables/InstagramUrl");
    social.instagramAppUrl = Address("DesignSetup/Variables/InstagramAppUrl");
    social.facebookUrl = Address("DesignSetup/Variables/FacebookUrl");
    social.facebookAppUrl = Address("DesignSetup/Variables/FacebookAppUrl");
}

void BuildSettings(platform::Scene& scene, const ScenePieces& pieces) {
    GameObject& holder = Holder(scene, "SettingsPanel", pieces);
    platform::CanvasGroup& content = UiKit::PanelContent(scene, holder, "Settings", &UiKit::PanelDim);
    GameObject& window = scene.CreateObject("SettingsWindow", &content.transform());
    UiKit::Place(window, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 900.0f});
    window.AddComponent<platform::Image>().SetSprite("Settings/Window");
    platform::Transform& root = window.transform();

    // Narrow enough to stay clear of the close button in the corner.
    UiKit::LocalizedLabel(scene, "SettingsTitle", root, {0.5f, 1.0f}, {0.0f, -110.0f}, {560.0f, 120.0f}, 80.0f,
                          "Settings");
    platform::Toggle& music = UiKit::LabelledToggle(scene, "musicSettingToggle", root, {0.0f, 150.0f}, "Music");
    platform::Toggle& audio = UiKit::LabelledToggle(scene, "audioSettingToggle", root, {0.0f, 0.0f}, "Sound");
    platform::Toggle& vibrations =
        UiKit::LabelledToggle(scene, "vibrationsSettingToggle", root, {0.0f, -150.0f}, "Vibration");
    // Outside a level the home button closes the screen and brings home back.
    TappableButton<BackToHomeButton>(scene, "BackToHomeButton", root, {1.0f, 1.0f}, {-70.0f, -70.0f},
                                     {110.0f, 110.0f}, "Settings/Close");

    auto& settings = holder.AddComponent<SettingsPanel>();
    settings.content = &content;
    settings.musicSettingToggle = &music;
    settings.audioSettingToggle = &audio;
    settings.vibrationsSettingToggle = &vibrations;
    // On the holder, which stays active when the screen closes, so a link
    // tapped just before closing still falls back to its web page.
    BuildSocialLinks(scene, root, holder.AddComponent<SocialMediaButtons>());
    holder.SetActive(true);
}

void BuildPolicy(platform::Scene& scene, const ScenePieces& pieces) {
    GameObject& holder = Holder(scene, "PolicyPanel", pieces);
    platform::CanvasGroup& content = UiKit::PanelContent(scene, holder, "Policy", &Opaque);
    platform::Transform& root = content.transform();

    UiKit::LocalizedLabel(scene, "PolicyTitle", root, {0.5f, 0.5f}, {0.0f, 540.0f}, {900.0f, 140.0f}, 90.0f,
                          "PolicyTitle");
    // Room for six lines: the longer languages need them.
    UiKit::LocalizedLabel(scene, "PolicyText", root, {0.5f, 0.5f}, {0.0f, 230.0f}, {940.0f, 440.0f}, 50.0f,
                          "PolicyText");
    TappableButton<PolicyButton>(scene, "PolicyButton", root, {0.5f, 0.5f}, {-240.0f, -110.0f}, {440.0f, 120.0f},
                                 "Policy/Link", "PrivacyPolicy")
        .policyUrl = Address("DesignSetup/Variables/PolicyUrl");
    TappableButton<TermsButton>(scene, "TermsButton", root, {0.5f, 0.5f}, {240.0f, -110.0f}, {440.0f, 120.0f},
                                "Policy/Link", "TermsOfUse")
        .termsUrl = Address("DesignSetup/Variables/TermsUrl");
    platform::Button& accept = UiKit::TextButton(scene, "acceptButton", root, {0.5f, 0.5f}, {0.0f, -380.0f},
                                                 {560.0f, 170.0f}, "Policy/Accept", "Accept");

    auto& policy = holder.AddComponent<PolicyPanel>();
    policy.content = &content;
    policy.acceptButton = &accept;
    holder.SetActive(true);
}

}  // namespace

void ScreensBuilder::BuildLevelHud(platform::Scene& scene, const ScenePieces& pieces) {
    GameObject& holder = Holder(scene, "LevelPanel", pieces);
    platform::CanvasGroup& content = UiKit::PanelContent(scene, holder, "LevelHud", nullptr);
    platform::Transform& root = content.transform();

    TappableButton<BackToHomeButton>(scene, "BackToHomeButton", root, {0.0f, 1.0f}, {110.0f, -110.0f},
                                     {140.0f, 140.0f}, "Hud/Home");
    LevelNumber(scene, "LevelNumber", root, {0.5f, 1.0f}, {0.0f, -60.0f});
    // Narrower than the level number's default, so the title and the score
    // share the first row on a phone held upright.
    scene.objects().back()->GetComponent<platform::RectTransform>()->SetSizeDelta({360.0f, 100.0f});
    GameObject& score = scene.CreateObject("Score", &root);
    UiKit::Place(score, {1.0f, 1.0f}, {-190.0f, -110.0f}, {320.0f, 120.0f});
    CounterLabel(scene, "ScoreText", score.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, "ScoreFormat");
    score.AddComponent<ScoreCounter>();
    // The hint is authored at zero size: the panel grows it when it is due.
    // Just below the cart, which the camera keeps at the middle of the
    // screen: the in-level displays fill the top, whatever the shape.
    platform::Text& hint = UiKit::LocalizedLabel(scene, "BuyItAllText", root, {0.5f, 0.5f}, {0.0f, -230.0f},
                                                 {800.0f, 120.0f}, 84.0f, "BuyItAll");
    hint.transform().SetLocalScale(glm::vec3(0.0f));

    auto& panel = holder.AddComponent<LevelPanel>();
    panel.content = &content;
    panel.buyItAllText = &hint;
    holder.SetActive(true);
}

void ScreensBuilder::BuildMenus(platform::Scene& scene, ScenePieces& pieces) {
    BuildHome(scene, pieces);
    BuildCurrency(scene, pieces);
    BuildSettings(scene, pieces);
    BuildPolicy(scene, pieces);
}

}  // namespace sr::app
