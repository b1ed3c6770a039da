/*
 * Gives each named effect an entry point that hands its clip and pitch to PlaySound. They share
 * the one source found in Awake, and the sound setting is checked per call rather than kept as a
 * mute flag, so switching it off does not cut an effect already playing.
 */
#include "presentation/audio/SFX.h"

#include <string>

#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void SFX::Awake() {
    audioSource = platform::Handle<platform::AudioSource>(gameObject().GetComponent<platform::AudioSource>());
    if (!audioSource) {
        platform::Log::Warning("[SFX] No audio source on " + std::string(GetName()) + "; effects play only on a given source");
    }
}

void SFX::ItemLand1st(float pitch) { PlaySound(itemLand1st, pitch); }
void SFX::ItemLand2ndOK(float pitch) { PlaySound(itemLand2ndOK, pitch); }
void SFX::ItemLand2ndFAIL(float pitch) { PlaySound(itemLand2ndFAIL, pitch); }
void SFX::BoxMoveOut(float pitch) { PlaySound(boxMoveOut, pitch); }
void SFX::BonusMode(float pitch) { PlaySound(bonusMode, pitch); }
void SFX::GoldClick(float pitch) { PlaySound(goldClick, pitch); }
void SFX::GoldLand(float pitch) { PlaySound(goldLand, pitch); }
// The pitch of 1 has to be passed on, since the shared source still holds the pitch of the effect
// before.
void SFX::PlayVictory() { PlaySound(victory, 1.0f); }
void SFX::PlayDefeat() { PlaySound(defeat, 1.0f); }
void SFX::PlayUIButton() { PlaySound(uiButton, 1.0f); }

void SFX::PlaySound(const platform::Handle<platform::AudioClip>& clip, float pitch, platform::AudioSource* source) {
    if (source == nullptr) source = audioSource.Get();
    // Fetched at every use: a prefs reload replaces the savables.
    if (!GameSettings::Default().Get<AudioSettingSavable>().Value()) return;
    const platform::AudioClip* sound = clip.Get();
    if (sound == nullptr || source == nullptr) return;
    // Set only once the play is certain, so a skipped call leaves the source's pitch alone. It is
    // not restored afterwards, on a caller's own source either.
    source->pitch = pitch;
    source->PlayOneShot(*sound);
}

}  // namespace sr
