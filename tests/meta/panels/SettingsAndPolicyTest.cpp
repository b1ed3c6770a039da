/*
 * Checks the settings screen, the policy gate and the buttons that open addresses, with the home
 * and currency panels around them. Each fixture prepares the stored settings first and builds its
 * screens afterwards, because the screens read the store when they start. Taps, toggles and back
 * keys then go in, and the tests compare journal lines, stored text and panel visibility. Restarts
 * are played by changing the preferences, loading the scene again and building anew.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/core/DesignSetup.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/MusicSettingSavable.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/VibrationsSettingSavable.h"
#include "meta/panels/CurrencyPanel.h"
#include "meta/panels/EscapeManager.h"
#include "meta/panels/HomePanel.h"
#include "meta/panels/PolicyButton.h"
#include "meta/panels/PolicyPanel.h"
#include "meta/panels/SettingsButton.h"
#include "meta/panels/SettingsPanel.h"
#include "meta/panels/TermsButton.h"
#include "meta/support/ScreenFixture.h"
#include "platform/input/Input.h"

namespace sr {
namespace {

// The settings screen over the home screen, with the back key and the settings button.
class SettingsPanelTest : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Without this the home screen would stay hidden behind the policy gate, which has its own
        // tests below.
        GameSettings::Default().Get<PolicyAcceptedSavable>().SetValue(true);
        GameState::Default().Get<LevelIndexSavable>().SetValue(1);
        journal->Watch<SettingsPanelRequested>();
        journal->Watch<BackToHomeRequested>();
    }

    // Builds the screens as the scene would; the settings toggles start from the stored values.
    void Build() {
        // Turns the queued back key into the record that panels listen for; the back key tests
        // depend on it.
        scene().CreateObject("Escape").AddComponent<EscapeManager>();
        home = &MakePanel<HomePanel>("Home");
        MakeControl<SettingsButton>("SettingsButton", Content(*home).gameObject(), {0, 600});
        // Activated only once its button is attached; the settings panel below follows the same
        // order.
        home->gameObject().SetActive(true);

        settings = &MakePanel<SettingsPanel>("Settings");
        platform::GameObject& content = Content(*settings).gameObject();
        // The three handles are set before the panel is activated, since it puts the stored values
        // into its toggles on starting up.
        settings->musicSettingToggle =
            platform::Handle<platform::Toggle>(&MakeControl<platform::Toggle>("musicSettingToggle", content, {0, 200}));
        settings->audioSettingToggle =
            platform::Handle<platform::Toggle>(&MakeControl<platform::Toggle>("audioSettingToggle", content, {0, 0}));
        settings->vibrationsSettingToggle = platform::Handle<platform::Toggle>(
            &MakeControl<platform::Toggle>("vibrationsSettingToggle", content, {0, -200}));
        settings->gameObject().SetActive(true);
        // Lets the start-up hide and its end step pass, so tests begin with the settings closed.
        Frames(2);
    }
    void OpenSettings() {
        TapNow("SettingsButton");
        // Outlasts the opening, so the toggles take input afterwards.
        Run(0.3);
        ASSERT_TRUE(FullyShown(*settings));
    }
    // The value stored for `savable` in the settings set's text; none when it is not there.
    static std::optional<bool> Stored(std::string_view savable) {
        // The false turns exceptions off: empty or broken text gives a discarded value, which is
        // not an array and so ends as no value.
        const nlohmann::json stored = nlohmann::json::parse(Prefs::GetString(GameSettings::Key), nullptr, false);
        if (!stored.is_array()) return std::nullopt;
        for (const nlohmann::json& element : stored) {
            // Looks for an element whose type reads, for example, "MusicSettingSavable, StoreRun".
            // Its Value must be a boolean, since get would throw on another type.
            if (element.value("$type", "") == std::string(savable) + ", StoreRun" && element.contains("Value") &&
                element["Value"].is_boolean()) {
                return element["Value"].get<bool>();
            }
        }
        return std::nullopt;
    }

    HomePanel* home = nullptr;
    SettingsPanel* settings = nullptr;
};

TEST_F(SettingsPanelTest, TheSettingsButtonClicksOpensSettingsAndHidesTheHomeScreen) {
    Build();
    // Drops the records of the start-up, so the list below begins with the tap.
    journal->lines.clear();
    OpenSettings();
    // The order counts: the button clicks first and then asks for the settings.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"VibrationRequested click", "SettingsPanelRequested"}));
    EXPECT_TRUE(Hidden(*home));
}

TEST_F(SettingsPanelTest, TheTogglesStartFromTheStoredValues) {
    // Two values are stored and audio is left alone, so its toggle shows the default, which is on.
    GameSettings::Default().Get<MusicSettingSavable>().SetValue(false);
    GameSettings::Default().Get<VibrationsSettingSavable>().SetValue(false);
    Build();
    EXPECT_FALSE(settings->musicSettingToggle->isOn());
    EXPECT_TRUE(settings->audioSettingToggle->isOn());
    EXPECT_FALSE(settings->vibrationsSettingToggle->isOn());
}

TEST_F(SettingsPanelTest, TogglingASettingStoresItAtOnceAndClicks) {
    Build();
    OpenSettings();
    journal->lines.clear();
    ASSERT_TRUE(ui().SetToggle("musicSettingToggle", false).ok);
    Frames(2);
    EXPECT_FALSE(GameSettings::Default().Get<MusicSettingSavable>().Value());
    // The result is optional, and an empty one does not equal false, so a setting missing from the
    // store fails the check too.
    EXPECT_EQ(Stored("MusicSettingSavable"), false);
    // Audio was not touched, yet it stands in the store: saving one setting writes the others of
    // the set along with it.
    EXPECT_EQ(Stored("AudioSettingSavable"), true);
    EXPECT_EQ(Clicks(), 1);

    Run(0.1);
    ASSERT_TRUE(ui().SetToggle("audioSettingToggle", false).ok);
    Frames(2);
    EXPECT_EQ(Stored("AudioSettingSavable"), false);
    EXPECT_TRUE(GameSettings::Default().Get<VibrationsSettingSavable>().Value()) << "the others are untouched";
}

TEST_F(SettingsPanelTest, AStoredSettingSurvivesARestartAndSetsTheToggle) {
    Build();
    OpenSettings();
    ASSERT_TRUE(ui().SetToggle("vibrationsSettingToggle", false).ok);
    Frames(2);
    // Kept aside because the next step empties the whole store.
    const std::string stored = Prefs::GetString(GameSettings::Key);

    // The next run: the store holds only what was saved, and the sets read it.
    Prefs::DeleteAll();
    // Shows that the value in memory was dropped as well, so the toggle's later state can come
    // only from the restored text.
    ASSERT_TRUE(GameSettings::Default().Get<VibrationsSettingSavable>().Value()) << "back to the default";
    Prefs::SetString(GameSettings::Key, stored);
    Prefs::Delete("nothing");  // any deletion makes the sets reload from the store
    // The new scene stands for the next start; Build then points the fixture's members at fresh
    // panels.
    LoadScene();
    Build();
    EXPECT_FALSE(settings->vibrationsSettingToggle->isOn());
    EXPECT_TRUE(settings->musicSettingToggle->isOn());
}

TEST_F(SettingsPanelTest, CreatingTheSettingsScreenAsksForSixtyFramesPerSecond) {
    Build();
    // The journal has not been cleared here, so the single line also shows that the rate is asked
    // for just once.
    EXPECT_EQ(journal->Starting("TargetFrameRate"), std::vector<std::string>{"TargetFrameRate {\"fps\":60}"});
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
}

TEST_F(SettingsPanelTest, TheBackKeyClosesTheOpenSettingsAndShowsTheHomeScreen) {
    Build();
    OpenSettings();
    journal->lines.clear();
    platform::Input::QueueKeyDown(platform::Key::Back);
    Frames(1);
    // The request comes first and the click answers it, the reverse of the settings button's
    // order.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"BackToHomeRequested", "VibrationRequested click"}));
    Run(0.3);
    EXPECT_TRUE(Hidden(*settings));
    EXPECT_TRUE(FullyShown(*home));
}

TEST_F(SettingsPanelTest, TheBackKeyWithTheSettingsClosedRaisesNothing) {
    Build();
    journal->lines.clear();
    // The settings are hidden and the home screen does not answer the key, so not even a click is
    // recorded.
    platform::Input::QueueKeyDown(platform::Key::Back);
    Frames(2);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(SettingsPanelTest, AnyRequestForTheHomeScreenClicksAndHidesTheSettings) {
    Build();
    journal->lines.clear();
    // Raised directly, without the back key: the panel reacts to the request, whoever sends it.
    BackToHomeRequested::Raise();
    EXPECT_EQ(Clicks(), 1) << "also when the settings are not open";
    Run(0.3);
    EXPECT_TRUE(Hidden(*settings));
}

// The policy gate in front of the home screen and the currency display.
class PolicyPanelTest : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        journal->Watch<PolicyAccepted>();
    }
    void Build() {
        // Home and currency are activated before the policy panel is built, so they must hold back
        // on the stored value and not on finding the panel.
        home = &MakePanel<HomePanel>("Home");
        home->gameObject().SetActive(true);
        currency = &MakePanel<CurrencyPanel>("Currency");
        currency->gameObject().SetActive(true);
        policy = &MakePanel<PolicyPanel>("Policy");
        // Assigned before activation, so the panel has its button when it starts.
        policy->acceptButton =
            platform::Handle<platform::Button>(&MakeControl<platform::Button>("acceptButton", Content(*policy).gameObject()));
        policy->gameObject().SetActive(true);
        Frames(2);
    }

    HomePanel* home = nullptr;
    CurrencyPanel* currency = nullptr;
    PolicyPanel* policy = nullptr;
};

TEST_F(PolicyPanelTest, OnFirstLaunchThePolicyCoversTheGameWithAClickUntilAccepted) {
    Build();
    EXPECT_TRUE(FullyShown(*policy)) << "shown without animation";
    EXPECT_EQ(Clicks(), 1);
    // Far longer than an opening, so the two panels are really held back and not merely late.
    Run(1.0);
    EXPECT_TRUE(Hidden(*home));
    EXPECT_TRUE(Hidden(*currency));

    journal->lines.clear();
    TapNow("acceptButton");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"VibrationRequested click", "PolicyAccepted"}));
    EXPECT_TRUE(GameSettings::Default().Get<PolicyAcceptedSavable>().Value());
    // Read before more time runs: acceptance is in the store as soon as the tap is handled.
    EXPECT_NE(Prefs::GetString(GameSettings::Key).find("PolicyAcceptedSavable"), std::string::npos);
    Run(0.3);
    EXPECT_TRUE(Hidden(*policy));
    // Both panels that waited open in response to the acceptance, without a reload.
    EXPECT_TRUE(FullyShown(*home));
    EXPECT_TRUE(FullyShown(*currency));
}

TEST_F(PolicyPanelTest, ALaunchAfterAcceptanceShowsNoPolicyAndPlaysNoClick) {
    // Stored before Build, since the choice between gate and game is made when the panels start.
    GameSettings::Default().Get<PolicyAcceptedSavable>().SetValue(true);
    Build();
    // Enough for the home and currency panels to finish opening by themselves.
    Run(0.5);
    EXPECT_TRUE(Hidden(*policy));
    EXPECT_EQ(Clicks(), 0);
    EXPECT_TRUE(FullyShown(*home));
    EXPECT_TRUE(FullyShown(*currency));
}

TEST_F(PolicyPanelTest, ClearingThePreferencesBringsTheGateBack) {
    GameSettings::Default().Get<PolicyAcceptedSavable>().SetValue(true);
    Build();
    // Clears the acceptance too; the gate returns with the next scene, built below.
    Prefs::DeleteAll();
    LoadScene();
    Build();
    EXPECT_TRUE(FullyShown(*policy));
    EXPECT_TRUE(Hidden(*home));
}

// The two address buttons and the design asset each one opens.
struct AddressCase {
    const char* name;
    // A pointer to the DesignSetup getter, so that both buttons can share one test body.
    const StringVariable* (DesignSetup::*address)() const;
    // Chooses the button class to build, as the two keep their address in differently named
    // members.
    bool policy;
};

class AddressButtonTest : public screentest::ScreenFixture, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressButtonTest, ATapClicksThenOpensTheDesignAddress) {
    const AddressCase& c = GetParam();
    const DesignSetup* setup = DesignSetup::Instance();
    ASSERT_NE(setup, nullptr);
    // Calls the getter of this case on the shared setup; the checks around it keep a null pointer
    // or an empty address from reaching the button.
    const StringVariable* address = (setup->*c.address)();
    ASSERT_NE(address, nullptr);
    ASSERT_FALSE(address->Value.empty());
    // The handle takes a pointer to a non-const object, hence the cast; the test itself just reads
    // the value.
    const platform::Handle<StringVariable> handle(const_cast<StringVariable*>(address));
    if (c.policy) {
        MakeControl<PolicyButton>(c.name, *canvas).policyUrl = handle;
    } else {
        MakeControl<TermsButton>(c.name, *canvas).termsUrl = handle;
    }
    // Lets the new button start up before it is tapped.
    Frames(1);
    TapNow(c.name);
    // Dumped as JSON in the form the journal uses, so that characters needing escapes in the
    // address compare equal.
    const nlohmann::ordered_json args{{"url", address->Value}};
    EXPECT_EQ(Journal(), (std::vector<std::string>{"VibrationRequested click", "OpenURL " + args.dump()}));
}

// Each name serves as the object's name, the target of the tap and the suffix of the test.
INSTANTIATE_TEST_SUITE_P(Buttons, AddressButtonTest,
                         ::testing::Values(AddressCase{"PolicyButton", &DesignSetup::PolicyUrl, true},
                                           AddressCase{"TermsButton", &DesignSetup::TermsUrl, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class AddressButtonWithoutAddressTest : public screentest::ScreenFixture {};

TEST_F(AddressButtonWithoutAddressTest, WarnsAndOpensNothing) {
    // Built without setting termsUrl, the condition under test.
    MakeControl<TermsButton>("TermsButton", *canvas);
    Frames(1);
    // Begins after the start-up frame, so the one line expected below stems from the tap.
    testsupport::LogCapture log;
    TapNow("TermsButton");
    EXPECT_EQ(log.lines, std::vector<std::string>{"[TermsButton] TermsButton: no termsUrl is set; nothing is opened"});
    EXPECT_TRUE(journal->Starting("OpenURL").empty());
}

}  // namespace
}  // namespace sr
