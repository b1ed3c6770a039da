#pragma once

#include <vector>

#include "foundation/events/Subscriptions.h"
#include "platform/async/Routine.h"
#include "platform/core/Handle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace sr {

class GetCurrencyFromPack;

// The checkout's sale effects: the sale sound at most once a second and the
// dollar fountain, started at a sale when it is not already in its 2 s hold.
// Both throttles wait in real time.
class CheckoutCash final : public platform::Cloneable<CheckoutCash> {
public:
    std::vector<platform::Handle<platform::ParticleSystem>> dolarsFountain;
    // The fountain was started and its 2 s hold is running.
    bool particlePlayed = false;
    // The sale sound may play.
    bool dolarSound = true;

    CheckoutCash() = default;

    // On every sale (subscribed on creation).
    void PlayDolarsFountain(const GetCurrencyFromPack& record);
    // Plays the sale sound unless one played less than a second ago.
    void ItemSold();

    void Awake() override;

private:
    static platform::Routine FountainHold(platform::Handle<CheckoutCash> cash);
    static platform::Routine SoundHold(platform::Handle<CheckoutCash> cash);
    Subscriptions subscriptions_;
};

}  // namespace sr
