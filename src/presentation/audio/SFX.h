#pragma once

#include "foundation/core/SceneSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"

namespace sr {

// The scene's named sound effects, for buttons and animation events bound
// in the editor; no game code calls them. Each entry point plays its clip
// once on the source when AudioSettingSavable is on, and nothing otherwise.
// Ads do not mute it.
//
// For the composition root: one object per scene (e.g. "SFX") carrying, in
// this order, an AudioSource with playOnAwake = false, then this component,
// its clips set from the "Sounds/..." assets that fit (for instance
// GoodCollected for the item landings, UpgradeFailed for itemLand2ndFAIL,
// PackSold for boxMoveOut, EnergyPickup for bonusMode, Coin for the gold
// pair, LevelWon, LevelFailed and ButtonClick for the last three).
class SFX final : public platform::Cloneable<SFX, SceneSingleton<SFX>> {
public:
    // The clips, editor-set; an empty one plays nothing.
    platform::Handle<platform::AudioClip> itemLand1st;
    platform::Handle<platform::AudioClip> itemLand2ndOK;
    platform::Handle<platform::AudioClip> itemLand2ndFAIL;
    platform::Handle<platform::AudioClip> boxMoveOut;
    platform::Handle<platform::AudioClip> bonusMode;
    platform::Handle<platform::AudioClip> goldClick;
    platform::Handle<platform::AudioClip> goldLand;
    platform::Handle<platform::AudioClip> victory;
    platform::Handle<platform::AudioClip> defeat;
    platform::Handle<platform::AudioClip> uiButton;
    // The source on this object, taken on creation.
    platform::Handle<platform::AudioSource> audioSource;

    // Each plays the clip of the same name at `pitch`.
    void ItemLand1st(float pitch);
    void ItemLand2ndOK(float pitch);
    void ItemLand2ndFAIL(float pitch);
    void BoxMoveOut(float pitch);
    void BonusMode(float pitch);
    void GoldClick(float pitch);
    void GoldLand(float pitch);
    // Each plays its clip at pitch 1.
    void PlayVictory();
    void PlayDefeat();
    void PlayUIButton();

    // The common step: when AudioSettingSavable is on, sets `source`'s pitch
    // (audioSource's when null) to `pitch` and plays `clip` once on it;
    // otherwise nothing. Nothing either without a clip or a source.
    void PlaySound(const platform::Handle<platform::AudioClip>& clip, float pitch,
                   platform::AudioSource* source = nullptr);

    // Takes the source on this object (one warning when there is none).
    void Awake() override;
};

}  // namespace sr
