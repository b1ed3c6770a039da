/*
 * Follows a label's text from its authored key to the translation on screen, and through later
 * language changes. Each test starts from a small table written to temporary resources, builds its
 * objects inside Load, and then switches language by column index. LocalizeText remembers the key
 * and listens to LocalizationChanged, so several tests compare the listener count before and after
 * an object is disabled or destroyed. The device language and the manager are shared by the
 * process and are restored in TearDown.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/events/ServiceRecords.h"
#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"
#include "presentation/TempResources.h"
#include "services/localization/LocalizationManager.h"
#include "services/localization/LocalizeText.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// Column indexes into the table written by SetUp, counted after the key column. They must change
// together with its header.
constexpr int English = 0;
constexpr int German = 1;

class LocalizeTextTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        previousLanguage = platform::Device::Info().systemLanguage;
        platform::Device::Mutable().systemLanguage = "English";
        resources.Write("Localization/Game.tsv",
                        "Key\tEnglish\tGerman\n"
                        "PlayButton\tPlay\tSpielen\n"
                        "LevelFormat\tLevel {0}\tLevel {0}\n"
                        "CartFull\tCart full!\tWagen voll!\n");
        // Comes after the table and the device language are in place, so the next lookup loads
        // this table and picks English.
        LocalizationManager::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        LocalizationManager::Reset();
        platform::Device::Mutable().systemLanguage = previousLanguage;
    }

    // A label authored with `text`, localized by a LocalizeText added after it.
    platform::Text& Label(platform::Scene& scene, const std::string& name, const std::string& text) {
        platform::GameObject& object = scene.CreateObject(name);
        platform::Text& label = object.AddComponent<platform::Text>();
        label.SetText(text);
        object.AddComponent<LocalizeText>();
        return label;
    }

    testsupport::TempResources resources;
    std::string previousLanguage;
};

// The way back to English is the real check. Had the component taken the visible "Spielen" as its
// key, the table would have no such entry and the label would stay German.
TEST_F(LocalizeTextTest, ALabelShowsItsTranslationAndFollowsEveryLanguageChangeFromItsAuthoredKey) {
    platform::Text* label = nullptr;
    Load([&](platform::Scene& scene) { label = &Label(scene, "playLabel", "PlayButton"); });
    EXPECT_EQ(label->text(), "Play");
    LocalizationManager::SetLanguage(German);
    EXPECT_EQ(label->text(), "Spielen");
    // Back again: the key is still the authored text, not the German one it shows.
    LocalizationManager::SetLanguage(English);
    EXPECT_EQ(label->text(), "Play");
    EXPECT_EQ(label->gameObject().GetComponent<LocalizeText>()->key(), "PlayButton");
}

TEST_F(LocalizeTextTest, AWorldTextIsLocalizedToo) {
    platform::WorldText* label = nullptr;
    Load([&](platform::Scene& scene) {
        platform::GameObject& object = scene.CreateObject("cartFullText");
        label = &object.AddComponent<platform::WorldText>();
        label->SetText("CartFull");
        object.AddComponent<LocalizeText>();
    });
    EXPECT_EQ(label->text(), "Cart full!");
    LocalizationManager::SetLanguage(German);
    EXPECT_EQ(label->text(), "Wagen voll!");
}

TEST_F(LocalizeTextTest, WhileDisabledItMissesChangesAndCatchesUpWhenEnabledAgain) {
    platform::Text* label = nullptr;
    Load([&](platform::Scene& scene) { label = &Label(scene, "playLabel", "PlayButton"); });
    // Compared as a difference, not as a fixed number, since other objects may be listening too.
    const std::size_t listening = LocalizationChanged::ListenerCount();
    label->gameObject().SetActive(false);
    EXPECT_EQ(LocalizationChanged::ListenerCount(), listening - 1);
    LocalizationManager::SetLanguage(German);
    // The manager is already in German here; the label shows the old text because it was not
    // listening when the change was sent.
    EXPECT_EQ(label->text(), "Play");
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text(), "Spielen");
    EXPECT_EQ(LocalizationChanged::ListenerCount(), listening);
}

TEST_F(LocalizeTextTest, ADestroyedLabelStopsListening) {
    platform::Text* label = nullptr;
    Load([&](platform::Scene& scene) { label = &Label(scene, "playLabel", "PlayButton"); });
    const std::size_t listening = LocalizationChanged::ListenerCount();
    scene().Destroy(label->gameObject());
    // Runs a frame before counting, so the test does not demand that the object is gone as soon as
    // Destroy returns.
    Frames(1);
    EXPECT_EQ(LocalizationChanged::ListenerCount(), listening - 1);
    LocalizationManager::SetLanguage(German);  // must not reach the destroyed component
}

// "v{0}" has no row in the table, so it stays as authored and no missing-text marker replaces it.
// An empty text is not fixed as the key, which lets "PlayButton", set later, take that place and
// become "Spielen".
TEST_F(LocalizeTextTest, UntranslatedAndEmptyLabelsAreLeftAsAuthoredUntilTheyCarryAText) {
    platform::Text* untranslated = nullptr;
    platform::Text* empty = nullptr;
    Load([&](platform::Scene& scene) {
        untranslated = &Label(scene, "version", "v{0}");
        empty = &Label(scene, "later", "");
    });
    EXPECT_EQ(untranslated->text(), "v{0}");
    EXPECT_EQ(empty->text(), "");
    // A text set by code before the next localization becomes the key.
    empty->SetText("PlayButton");
    LocalizationManager::SetLanguage(German);
    EXPECT_EQ(empty->text(), "Spielen");
    EXPECT_EQ(untranslated->text(), "v{0}");
}

// The localizer is on the object before there is a label to find. It must neither warn at that
// moment nor miss the label added next, so the silent log matters as much as the text.
TEST_F(LocalizeTextTest, TheOrderInWhichLabelAndLocalizerAreAddedDoesNotMatter) {
    platform::Text* label = nullptr;
    testsupport::LogCapture log;
    Load([&](platform::Scene& scene) {
        platform::GameObject& object = scene.CreateObject("playLabel");
        object.AddComponent<LocalizeText>();
        label = &object.AddComponent<platform::Text>();
        label->SetText("PlayButton");
    });
    Frames(1);
    EXPECT_EQ(label->text(), "Play");
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(LocalizeTextTest, AnObjectWithoutALabelWarnsOnceAndIgnoresChanges) {
    testsupport::LogCapture log;
    Load([&](platform::Scene& scene) { scene.CreateObject("bare").AddComponent<LocalizeText>(); });
    // More than one frame, so that a warning repeated per frame would show up in the count.
    Frames(2);
    // With no label there has been no lookup to load the tables, so the manager is started by hand
    // before the language is set.
    LocalizationManager::TryInitialize();  // nothing has looked a text up
    LocalizationManager::SetLanguage(German);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "[LocalizeText] bare: no text label on the object; nothing to localize");
}

// The copy is made while the original shows "Spielen". A copy that read its key from the visible
// text would find no translation for it and could not return to "Play".
TEST_F(LocalizeTextTest, AnInstantiatedCopyKeepsTheKeyOfItsOriginal) {
    platform::Text* label = nullptr;
    Load([&](platform::Scene& scene) { label = &Label(scene, "playLabel", "PlayButton"); });
    LocalizationManager::SetLanguage(German);
    platform::GameObject& copy = scene().Instantiate(label->gameObject());
    LocalizationManager::SetLanguage(English);
    EXPECT_EQ(copy.GetComponent<LocalizeText>()->key(), "PlayButton");
    EXPECT_EQ(copy.GetComponent<platform::Text>()->text(), "Play");
}

}  // namespace
}  // namespace sr
