/*
 * Creates the scene's sound objects and gives them their clips and volumes. Music, ambience and
 * the run's effects each have an object with an AudioSource, built inactive and switched on once
 * filled in. The remaining one-shot sounds share a single object, one component per moment.
 */
#include "app/scene/AudioBuilder.h"

#include <string>

#include "app/scene/DesignData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "presentation/audio/AmbientSound.h"
#include "presentation/audio/CollectibleUnlockedAudio.h"
#include "presentation/audio/CollectionElementFeaturedAudio.h"
#include "presentation/audio/CurrencyChangedAudio.h"
#include "presentation/audio/LevelCompletedAudio.h"
#include "presentation/audio/LevelSummaryStartedAudio.h"
#include "presentation/audio/Music.h"
#include "presentation/audio/RewardPanelRequestedAudio.h"
#include "presentation/audio/SFX.h"

namespace sr::app {

namespace {

// Takes the bare name, so "Coin" loads "Sounds/Coin".
platform::AudioClip* Clip(const std::string& name) {
    return DesignData::Load<platform::AudioClip>("Sounds/" + name, "that sound stays silent");
}

// T needs an audioClips list and a volume; the list is replaced by one holding just this clip.
template <class T>
void OneShots(platform::GameObject& object, const char* clip, float volume) {
    auto& audio = object.AddComponent<T>();
    audio.audioClips = {Clip(clip)};
    audio.volume = volume;
}

}  // namespace

void AudioBuilder::Build(platform::Scene& scene) {
    platform::GameObject& music = scene.CreateObject("Music");
    // Off until the source has its clip, loop and volume, so that it does not start up half
    // configured.
    music.SetActive(false);
    auto& musicSource = music.AddComponent<platform::AudioSource>();
    musicSource.clip = Clip("MusicLoop");
    musicSource.loop = true;
    musicSource.volume = 0.45f;
    music.AddComponent<Music>();
    music.SetActive(true);

    platform::GameObject& ambience = scene.CreateObject("AmbientSound");
    ambience.SetActive(false);
    auto& ambienceSource = ambience.AddComponent<platform::AudioSource>();
    // This source has no clip of its own: AmbientSound holds it, so nothing should play on waking.
    ambienceSource.playOnAwake = false;
    ambienceSource.volume = 0.35f;
    ambience.AddComponent<AmbientSound>().audioClip = Clip("AmbientStore");
    ambience.SetActive(true);

    platform::GameObject& effects = scene.CreateObject("SFX");
    effects.SetActive(false);
    effects.AddComponent<platform::AudioSource>().playOnAwake = false;
    auto& sfx = effects.AddComponent<SFX>();
    // Some fields share a clip: replacing "GoodCollected" changes both landings, and "Coin"
    // changes goldClick, goldLand and the currency sound below.
    sfx.itemLand1st = Clip("GoodCollected");
    sfx.itemLand2ndOK = Clip("GoodCollected");
    sfx.itemLand2ndFAIL = Clip("UpgradeFailed");
    sfx.boxMoveOut = Clip("PackSold");
    sfx.bonusMode = Clip("EnergyPickup");
    sfx.goldClick = Clip("Coin");
    sfx.goldLand = Clip("Coin");
    sfx.victory = Clip("LevelWon");
    sfx.defeat = Clip("LevelFailed");
    sfx.uiButton = Clip("ButtonClick");
    effects.SetActive(true);

    // The meta game's moments; quieter than the run's own feedback, which
    // already marks every sale.
    platform::GameObject& moments = scene.CreateObject("MomentSounds");
    // This object stays active throughout, so each component is already on a live object when its
    // clips and volume are set.
    OneShots<CurrencyChangedAudio>(moments, "Coin", 0.35f);
    OneShots<LevelCompletedAudio>(moments, "LevelWon", 0.8f);
    OneShots<LevelSummaryStartedAudio>(moments, "Confetti", 0.8f);
    OneShots<CollectibleUnlockedAudio>(moments, "UpgradeBought", 0.8f);
    OneShots<RewardPanelRequestedAudio>(moments, "UpgradeBought", 0.8f);
    OneShots<CollectionElementFeaturedAudio>(moments, "ButtonClick", 0.8f);
}

}  // namespace sr::app
