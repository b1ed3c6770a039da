/*
 * Answers each sale with a sound and a dollar fountain, each held back by its own flag. The sale
 * switches the flag and a detached routine switches it back after a wait, 1000 ms for the sound
 * and 2000 ms for the fountain.
 */
#include "gameplay/CheckoutCash.h"

#include "foundation/events/StoreRunRecords.h"
#include "gameplay/RequestFeedback.h"
#include "platform/async/RoutineScheduler.h"

namespace sr {

void CheckoutCash::Awake() { subscriptions_.Add<&CheckoutCash::PlayDolarsFountain>(this); }

void CheckoutCash::PlayDolarsFountain(const GetCurrencyFromPack&) {
    ItemSold();
    if (!particlePlayed) {
        particlePlayed = true;
        for (const auto& effect : dolarsFountain) {
            if (platform::ParticleSystem* fountain = effect.Get()) fountain->Play();
        }
    }
    platform::RunAsync(FountainHold(platform::Handle<CheckoutCash>(this)), "CheckoutCash.PlayDolarsFountain");
}

platform::Routine CheckoutCash::FountainHold(platform::Handle<CheckoutCash> cash) {
    co_await platform::Delay(2000);
    // Every sale's hold ends this way, also one that did not start the fountain.
    cash->particlePlayed = false;
}

void CheckoutCash::ItemSold() {
    if (!dolarSound) return;
    // Closed before the wait begins, so sales at 0 s, 0.4 s and 1.2 s sound only at the first and
    // third.
    dolarSound = false;
    RequestFeedback(FeedbackEventType::ItemSold, 1.0f);
    platform::RunAsync(SoundHold(platform::Handle<CheckoutCash>(this)), "CheckoutCash.ItemSold");
}

platform::Routine CheckoutCash::SoundHold(platform::Handle<CheckoutCash> cash) {
    co_await platform::Delay(1000);
    cash->dolarSound = true;
}

}  // namespace sr
