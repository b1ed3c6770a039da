/*
 * Checks when the sound components play, with which clip, pitch and volume, and when they are
 * muted. Tests build components on scene objects, raise event records or change settings, and read
 * the result from a journal of PlaySound calls, so no sound has to be heard. Plays turns the
 * journal's lines into JSON, and tests clear the journal after building so that they count just
 * their own plays. The mute tests look at the audio source's flag as well. The clips belong to the
 * fixture and are lent to the components as handles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/MusicSettingSavable.h"
#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/VibrationsSettingSavable.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "presentation/TraceJournal.h"
#include "presentation/audio/AmbientSound.h"
#include "presentation/audio/CollectibleUnlockedAudio.h"
#include "presentation/audio/CollectionElementFeaturedAudio.h"
#include "presentation/audio/CurrencyChangedAudio.h"
#include "presentation/audio/LevelCompletedAudio.h"
#include "presentation/audio/LevelSummaryStartedAudio.h"
#include "presentation/audio/Music.h"
#include "presentation/audio/RewardPanelRequestedAudio.h"
#include "presentation/audio/SFX.h"
#include "foundation/events/AdResult.h"
#include "foundation/events/AdType.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// The sound players on their own objects, with PlaySound calls journaled.
class AudioComponentsTest : public testsupport::EngineFixture {
protected:
    // The clips are given a name and no sound file, since the journal identifies a play by the
    // clip's name. The fixed seed makes the random clip and pitch choices the same on each run, so
    // the statistical limits further down cannot fail by chance.
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        platform::Random::Seed(7);
        for (const char* name : {"Chime", "Bell", "Horn"}) {
            auto clip = std::make_unique<platform::AudioClip>();
            clip->SetName(name);
            clips[name] = std::move(clip);
        }
        journal = std::make_unique<testsupport::TraceJournal>();
    }
    // The journal goes first, so the teardown of the scene is no longer recorded.
    void TearDown() override {
        journal.reset();
        EngineFixture::TearDown();
        Prefs::DeleteAll();
    }

    // The handle does not own the clip; the clips map does. An unknown name throws from at(), so a
    // mistyped clip fails the test and does not pass as an empty slot.
    platform::Handle<platform::AudioClip> Clip(const std::string& name) { return clips.at(name).get(); }

    // A scene holding one object `name` built by `build`.
    void Build(const std::string& name, std::function<void(platform::GameObject&)> build) {
        // The builder runs inside Load, and one frame follows so that the components have started
        // before a test raises anything.
        Load([name, build](platform::Scene& scene) { build(scene.CreateObject(name)); });
        Frames(1);
    }

    // The journal is read afresh on each call, so the result covers the plays since the lines were
    // last cleared. A line holds the operation, a space and a JSON object.
    std::vector<nlohmann::json> Plays() const {
        std::vector<nlohmann::json> plays;
        for (const std::string& line : journal->Starting("PlaySound ")) {
            // The prefix "PlaySound " is 10 characters long with its space, so the JSON starts at
            // index 10. Changing the prefix above means changing this number too.
            plays.push_back(nlohmann::json::parse(line.substr(10)));
        }
        return plays;
    }

    // The map is a fixture member, so the clips outlive TearDown and with it the scenes whose
    // components point to them.
    std::map<std::string, std::unique_ptr<platform::AudioClip>> clips;
    std::unique_ptr<testsupport::TraceJournal> journal;
};

// Returning the base type gives the different components one signature, so their adders fit the
// same function field in the table below.
template <class T>
Audio& AddPlayer(platform::GameObject& object) {
    return object.AddComponent<T>();
}

// Pairs a component with the event that must make it play and, where there is one, a near miss
// that must not.
struct Trigger {
    const char* name;
    std::function<Audio&(platform::GameObject&)> add;
    std::function<void()> raise;       // the component's moment
    std::function<void()> raiseOther;  // a record of its kind that is not its moment; null when none
};

TEST_F(AudioComponentsTest, EachPlayerPlaysOneClipOnItsOwnMomentOnly) {
    // The near misses are close on purpose: a change to a setting where a currency change is
    // awaited, and progress of 8 out of 10 where 10 out of 10 completes the level.
    const Trigger triggers[] = {
        {"CollectibleUnlockedAudio", &AddPlayer<CollectibleUnlockedAudio>,
         [] { CollectibleUnlocked::Raise(platform::Handle<Collectible>()); }, nullptr},
        {"CollectionElementFeaturedAudio", &AddPlayer<CollectionElementFeaturedAudio>,
         [] { CollectionElementFeatured::Raise(platform::Handle<Collectible>()); }, nullptr},
        {"CurrencyChangedAudio", &AddPlayer<CurrencyChangedAudio>,
         [] {
             auto& currency = GameState::Default().Get<CurrencySavable>();
             currency.SetValue(currency.Value() + 5);
         },
         [] { GameSettings::Default().Get<VibrationsSettingSavable>().SetValue(false); }},
        {"LevelCompletedAudio", &AddPlayer<LevelCompletedAudio>, [] { LevelProgressAdded::Raise(2, 10, 10); },
         [] { LevelProgressAdded::Raise(2, 8, 10); }},
        {"LevelSummaryStartedAudio", &AddPlayer<LevelSummaryStartedAudio>, [] { LevelSummaryStarted::Raise(); },
         nullptr},
        {"RewardPanelRequestedAudio", &AddPlayer<RewardPanelRequestedAudio>, [] { RewardPanelRequested::Raise(); },
         nullptr},
    };
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.name);
        Audio* player = nullptr;
        Build("Player", [&](platform::GameObject& object) {
            player = &t.add(object);
            player->audioClips = {Clip("Chime")};
            player->volume = 0.5f;
        });
        // Anything journaled while the scene was built is dropped, so the counts below start from
        // zero.
        journal->lines.clear();
        if (t.raiseOther) t.raiseOther();
        // None of the others' moments reaches it either.
        for (const Trigger& other : triggers) {
            // Rows are told apart by address. All the other rows' events are raised while this
            // player is the one in the scene, and it has to stay silent.
            if (&other != &t) other.raise();
        }
        EXPECT_TRUE(Plays().empty());
        t.raise();
        ASSERT_EQ(Plays().size(), 1u);
        // The whole record is compared. The volume is the 0.5 set above, the source is the
        // object's name, and the pitch is exactly 1 because no variation was set.
        EXPECT_EQ(Plays()[0], nlohmann::json::parse(R"({"clip":"Chime","pitch":1.0,"volume":0.5,"source":"Player"})"));
        // Its source is its own, added beside whatever the object had.
        EXPECT_EQ(player->audioSource.Get(), player->gameObject().GetComponent<platform::AudioSource>());

        // Destroyed, it hears nothing more.
        Load([](platform::Scene&) {});
        journal->lines.clear();
        // The event is raised once more after the player's scene has been replaced; a subscription
        // that outlived its component would show up here.
        t.raise();
        EXPECT_TRUE(Plays().empty());
    }
}

TEST_F(AudioComponentsTest, CurrencyPlaysOnIncreaseAndDecreaseAndLevelCompletionOnlyOnReachingTheGoal) {
    Build("Player", [&](platform::GameObject& object) {
        object.AddComponent<CurrencyChangedAudio>().audioClips = {Clip("Chime")};
        object.AddComponent<LevelCompletedAudio>().audioClips = {Clip("Bell")};
    });
    journal->lines.clear();
    auto& currency = GameState::Default().Get<CurrencySavable>();
    // Both directions of a currency change must sound, which gives the two "Chime" entries
    // expected at the end.
    currency.SetValue(currency.Value() + 10);
    currency.SetValue(currency.Value() - 3);
    // Of these four, 3 of 10 and 10 of 12 fall short, 10 of 10 reaches the goal and rings the
    // bell, and 12 of 10 is already past it and must not ring again.
    for (const auto& [total, required] : {std::pair{3, 10}, {10, 10}, {12, 10}, {10, 12}}) {
        LevelProgressAdded::Raise(1, total, required);
    }
    std::vector<std::string> heard;
    for (const nlohmann::json& play : Plays()) heard.push_back(play["clip"]);
    EXPECT_EQ(heard, (std::vector<std::string>{"Chime", "Chime", "Bell"}));
}

TEST_F(AudioComponentsTest, PlayPicksEveryClipAtRandomSkipsEmptySlotsAndVariesThePitchWithinBounds) {
    Audio* player = nullptr;
    Build("Player", [&](platform::GameObject& object) {
        // Any concrete player would do here, because Play is called directly and its event is not
        // raised.
        player = &object.AddComponent<RewardPanelRequestedAudio>();
        player->audioClips = {Clip("Chime"), nullptr, Clip("Bell"), Clip("Horn")};
        player->pitchVariation = 0.2f;
    });
    journal->lines.clear();
    // An index of -1 asks for a random slot; an index from 0 up names the slot, as the calls
    // further down show.
    for (int i = 0; i < 400; ++i) player->Play(-1);
    std::map<std::string, int> counts;
    std::set<float> pitches;
    for (const nlohmann::json& play : Plays()) {
        ++counts[play["clip"].get<std::string>()];
        const float pitch = play["pitch"].get<float>();
        pitches.insert(pitch);
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.2f);
    }
    // Four slots at random, one of them empty: about 300 plays, 100 each.
    EXPECT_EQ(counts.size(), 3u);
    // The tolerance accepts 60 to 140 plays for each clip, wide enough for random spread but too
    // narrow for a clip that is favoured or neglected.
    for (const auto& [clip, count] : counts) EXPECT_NEAR(count, 100, 40) << clip;
    // Many distinct values show that the pitch is drawn anew for the plays and not picked from a
    // few steps.
    EXPECT_GT(pitches.size(), 50u);
    // The set is sorted, so its first and last elements are the lowest and highest pitch. Both
    // must come close to the bounds 0.8 and 1.2, which shows that the whole range is used.
    EXPECT_LT(*pitches.begin(), 0.85f);
    EXPECT_GT(*pitches.rbegin(), 1.15f);

    journal->lines.clear();
    player->Play(3);
    player->Play(1);  // the empty slot
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0]["clip"], "Horn");
    player->audioClips.clear();
    // With no slots at all a random pick has nothing to choose from. It must do nothing, so the
    // count stays at the one play of "Horn".
    player->Play(-1);
    EXPECT_EQ(Plays().size(), 1u);
}

// The mute flags of the three kinds of players after each step.
struct MuteStep {
    const char* what;
    std::function<void()> act;
    bool player, music, ambient;
};

TEST_F(AudioComponentsTest, SettingsAndAdsMuteTheirOwnKindsAndTheFirstAdFinishedOrChangeRestores) {
    Audio* player = nullptr;
    Music* music = nullptr;
    AmbientSound* ambient = nullptr;
    Load([&](platform::Scene& scene) {
        player = &scene.CreateObject("Player").AddComponent<LevelSummaryStartedAudio>();
        platform::GameObject& musicObject = scene.CreateObject("Music");
        // The music object is given its source before the Music component is added, while the
        // player and the ambience are added without one.
        musicObject.AddComponent<platform::AudioSource>();
        music = &musicObject.AddComponent<Music>();
        ambient = &scene.CreateObject("Ambient").AddComponent<AmbientSound>();
    });
    auto sound = [](bool on) { GameSettings::Default().Get<AudioSettingSavable>().SetValue(on); };
    auto musicOn = [](bool on) { GameSettings::Default().Get<MusicSettingSavable>().SetValue(on); };
    auto finished = [](AdResult result) { AdFinished::Raise(AdType::Rewarded, result, "Reward"); };
    // The steps build on each other, so their order matters: each starts from the settings and the
    // ad state left by the step before. In the last one the ad ends while music is still switched
    // off, so the music stays muted and the other two are restored.
    const MuteStep steps[] = {
        {"created with both settings on", [] {}, false, false, false},
        {"sound off", [&] { sound(false); }, true, false, true},
        {"music off too", [&] { musicOn(false); }, true, true, true},
        {"sound on", [&] { sound(true); }, false, true, false},
        {"music on", [&] { musicOn(true); }, false, false, false},
        {"an ad starts", [] { AdStarted::Raise(); }, true, true, true},
        {"a currency grant during the ad", [] { GameState::Default().Get<CurrencySavable>().SetValue(50); }, false,
         false, false},
        {"another ad starts", [] { AdStarted::Raise(); }, true, true, true},
        {"it is watched", [&] { finished(AdResult::Watched); }, false, false, false},
        {"an ad starts with music off", [&] { musicOn(false); AdStarted::Raise(); }, true, true, true},
        {"it is skipped", [&] { finished(AdResult::Skipped); }, false, true, false},
    };
    for (const MuteStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // The flags are read right after the step with no frame in between, so a mute has to take
        // effect at once.
        EXPECT_EQ(player->audioSource->mute, step.player);
        EXPECT_EQ(music->audioSource->mute, step.music);
        EXPECT_EQ(ambient->audioSource->mute, step.ambient);
    }
}

TEST_F(AudioComponentsTest, AMutedPlayerIsNotHeardAndAPlayerCreatedWithSoundOffStartsMuted) {
    // The setting is changed before the player exists, so the player cannot learn of it from a
    // change and has to read it when it is created.
    GameSettings::Default().Get<AudioSettingSavable>().SetValue(false);
    Audio* player = nullptr;
    Build("Player", [&](platform::GameObject& object) {
        player = &object.AddComponent<LevelSummaryStartedAudio>();
        player->audioClips = {Clip("Chime")};
    });
    EXPECT_TRUE(player->audioSource->mute);
    LevelSummaryStarted::Raise();
    EXPECT_TRUE(Plays().empty());
    GameSettings::Default().Get<AudioSettingSavable>().SetValue(true);
    LevelSummaryStarted::Raise();
    // One play, not two: the event raised while muted is lost and is not made up for once the
    // sound is back.
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(AudioComponentsTest, SfxPlaysEachNamedClipAtItsPitchOnlyWithSoundOnAndIgnoresAds) {
    SFX* sfx = nullptr;
    Build("SFX", [&](platform::GameObject& object) {
        object.AddComponent<platform::AudioSource>();
        sfx = &object.AddComponent<SFX>();
        sfx->goldClick = Clip("Chime");
        sfx->victory = Clip("Bell");
        sfx->uiButton = Clip("Horn");
    });
    EXPECT_EQ(SFX::Instance(), sfx);
    journal->lines.clear();
    // The ad is started and not finished, so the plays that follow take place during it.
    AdStarted::Raise();
    sfx->GoldClick(1.3f);
    sfx->PlayVictory();
    sfx->ItemLand1st(2.0f);  // no clip set: nothing
    GameSettings::Default().Get<AudioSettingSavable>().SetValue(false);
    // This press falls while the sound is off and is dropped; the next one is heard, so "Horn"
    // appears once in the list.
    sfx->PlayUIButton();
    GameSettings::Default().Get<AudioSettingSavable>().SetValue(true);
    sfx->PlayUIButton();
    std::vector<std::string> heard;
    // The pitch is written out as JSON text, where a floating-point 1 reads "1.0"; the expected
    // strings rely on that form.
    for (const nlohmann::json& play : Plays()) heard.push_back(play["clip"].get<std::string>() + " " + play["pitch"].dump());
    EXPECT_EQ(heard, (std::vector<std::string>{"Chime 1.3", "Bell 1.0", "Horn 1.0"}));
}

}  // namespace
}  // namespace sr
