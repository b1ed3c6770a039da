#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "foundation/events/Subscriptions.h"
#include "meta/counters/Counter.h"
#include "platform/async/Routine.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sr {

class ContentsOfCart;
class GetCurrencyFromPack;
class LevelStarted;
class ReviveUsed;

// The money the running level has taken, on the level screen. Every sale
// sends a coin from the checkout to the counter, and the number rolls up
// when the coin lands (at once when no coin is free to fly). When energy
// runs out, the run's whole takings, the unsold load included, show beside
// the cart under failedRunText until a revive or the next level. Total()
// is the run's takings at once, without waiting for the coins; each change
// raises RunTakingsChanged.
//
// Scene building: set the handles before activation; the coins are inactive
// images under coinLayer.
class RunTakingsCounter final : public platform::Cloneable<RunTakingsCounter, Counter> {
public:
    // Where the coins land: the counter's coin icon.
    platform::Handle<platform::RectTransform> coinTarget;
    // The full-screen layer the coins fly over.
    platform::Handle<platform::RectTransform> coinLayer;
    // The coins, reused in turn; a sale finding none free lands at once.
    std::vector<platform::Handle<platform::RectTransform>> coins;
    // Seconds of a coin's flight.
    float flightSeconds = 0.6f;
    // The failed run's takings beside the cart: the holder (a backing,
    // centre-anchored in coinLayer) and its text; "{0}" in failedRunFormat
    // is the sum.
    platform::Handle<platform::RectTransform> failedRun;
    platform::Handle<platform::Text> failedRunText;
    std::string failedRunFormat = "{0}$";
    // Canvas units between the cart's point on screen and the label's centre.
    glm::vec2 failedRunOffset{0.0f, -150.0f};

    // The run's takings, coins in flight included.
    int Total() const { return total_; }
    // The money the landed coins have brought.
    int Landed() const { return landed_; }
    // Coins in the air.
    int CoinsInFlight() const { return static_cast<int>(flights_.size()); }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void OnLevelStarted(const LevelStarted& record);
    void OnGetCurrencyFromPack(const GetCurrencyFromPack& record);
    void OnContentsOfCart(const ContentsOfCart& record);
    void OnReviveUsed(const ReviveUsed& record);

private:
    struct Flight {
        platform::Handle<platform::RectTransform> coin;
        glm::vec2 from;
        glm::vec2 to;
        float elapsed;
        int value;
    };

    void Land(int value);
    void ChangeTotal(int total);
    bool Launch(int value);
    void StopFlights();
    void ShowFailedRun(bool shown);
    void PlaceFailedRun();
    // Waits for the cart's failed-run summary to count its load, then shows the sum.
    static platform::Routine FailedRun(platform::Handle<RunTakingsCounter> counter);

    int total_ = 0;
    int landed_ = 0;
    std::vector<Flight> flights_;
    Subscriptions subscriptions_;
};

}  // namespace sr
