/*
 * Passes the game's ad calls to the installed back end and brings the back end's reports back to
 * the game on the main thread. An operation is announced as a platform call first and then
 * forwarded; loads and shows must also pass HasUnit in between. Reports take the other way: Post
 * puts them in a locked queue from any thread, DeliverCallbacks takes the whole queue at once, and
 * Deliver picks the registered callback for each one. The back end and the callbacks have no lock,
 * so they belong to the main thread alone.
 */
#include "platform/sdk/AdsSdk.h"

#include <cassert>
#include <deque>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/PlatformCalls.h"
#include "platform/log/Log.h"
#include "platform/sdk/NoAdsSdk.h"

namespace platform {
namespace {

// An empty function means nobody listens for that report. Holding them in one struct lets Deliver
// copy the set and Reset clear it in one assignment.
struct Callbacks {
    AdsSdk::InitializedCallback initialized;
    AdsSdk::LoadFailedCallback interstitialLoadFailed;
    AdsSdk::HiddenCallback interstitialHidden;
    AdsSdk::LoadFailedCallback rewardedLoadFailed;
    AdsSdk::HiddenCallback rewardedHidden;
    AdsSdk::ReceivedRewardCallback rewardedReceivedReward;
};

// Main-thread state.
struct AdsSdkState {
    std::shared_ptr<AdsSdkBackend> backend = std::make_shared<NoAdsSdk>();
    Callbacks callbacks;
};
AdsSdkState& adsSdkState() {
    static AdsSdkState s;
    return s;
}

// The only state other threads touch.
struct Queue {
    // Guards `reports`; hold it for every access.
    std::mutex mutex;
    std::deque<AdsSdkCallback> reports;
};
Queue& queue() {
    // Initialization of a local static is thread-safe, so the first Post calls may come from
    // several threads at once.
    static Queue q;
    return q;
}

// A copy keeps the back end alive if a call replaces it.
std::shared_ptr<AdsSdkBackend> AdsBackend() { return adsSdkState().backend; }

void Deliver(const AdsSdkCallback& report) {
    // Copies: a callback may register another in its place while it runs.
    const Callbacks callbacks = adsSdkState().callbacks;
    // Means nothing for SdkInitialized, which is handled without it. For the other kinds, any
    // format but Interstitial goes to the rewarded callbacks.
    const bool interstitial = report.format == AdFormat::Interstitial;
    switch (report.kind) {
        case AdsSdkCallback::Kind::SdkInitialized:
            if (callbacks.initialized) callbacks.initialized(report.configuration);
            return;
        case AdsSdkCallback::Kind::LoadFailed: {
            const auto& callback = interstitial ? callbacks.interstitialLoadFailed : callbacks.rewardedLoadFailed;
            if (callback) callback(report.adUnitId, report.errorInfo);
            return;
        }
        case AdsSdkCallback::Kind::Hidden: {
            const auto& callback = interstitial ? callbacks.interstitialHidden : callbacks.rewardedHidden;
            if (callback) callback(report.adUnitId, report.adInfo);
            return;
        }
        case AdsSdkCallback::Kind::ReceivedReward:
            // Interstitials carry no reward; a back end that says otherwise is ignored.
            if (!interstitial && callbacks.rewardedReceivedReward) {
                callbacks.rewardedReceivedReward(report.adUnitId, report.reward, report.adInfo);
            }
            return;
    }
}

// An ad unit is what a load or a show is for; without one the call is
// traced (it shows what the game asked) and goes no further.
bool HasUnit(std::string_view operation, std::string_view adUnitId) {
    // Stops a debug build at the faulty call; with NDEBUG the assert disappears and the warning
    // below takes over.
    assert(!adUnitId.empty() && "ad loads and shows need an ad-unit id");
    if (!adUnitId.empty()) return true;
    Log::Warning("[AdsSdk] " + std::string(operation) + " without an ad-unit id is ignored");
    return false;
}

// The inner pair starts with a string, so nlohmann::json builds an object from it, and
// ordered_json keeps keys in the order written.
nlohmann::ordered_json Unit(std::string_view adUnitId) { return {{"adUnitId", std::string(adUnitId)}}; }
nlohmann::ordered_json UnitAndPlacement(std::string_view adUnitId, std::string_view placement) {
    return {{"adUnitId", std::string(adUnitId)}, {"placement", std::string(placement)}};
}

}  // namespace

void AdsSdk::SetSdkInitializedCallback(InitializedCallback callback) {
    adsSdkState().callbacks.initialized = std::move(callback);
}

void AdsSdk::SetSdkKey(std::string_view sdkKey) {
    // The key itself stays out of traces and logs: only whether one is set.
    AnnouncePlatformCall("SetSdkKey", {{"sdkKeySet", !sdkKey.empty()}});
    AdsBackend()->SetSdkKey(sdkKey);
}

void AdsSdk::SetHasUserConsent(bool hasUserConsent) {
    AnnouncePlatformCall("SetHasUserConsent", {{"hasUserConsent", hasUserConsent}});
    AdsBackend()->SetHasUserConsent(hasUserConsent);
}

void AdsSdk::SetIsAgeRestrictedUser(bool isAgeRestrictedUser) {
    AnnouncePlatformCall("SetIsAgeRestrictedUser", {{"isAgeRestrictedUser", isAgeRestrictedUser}});
    AdsBackend()->SetIsAgeRestrictedUser(isAgeRestrictedUser);
}

void AdsSdk::SetDoNotSell(bool doNotSell) {
    AnnouncePlatformCall("SetDoNotSell", {{"doNotSell", doNotSell}});
    AdsBackend()->SetDoNotSell(doNotSell);
}

void AdsSdk::InitializeSdk() {
    // Announced before forwarding, so the trace shows the request ahead of anything the back end
    // announces in response.
    AnnouncePlatformCall("InitializeSdk", nlohmann::ordered_json::object());
    AdsBackend()->InitializeSdk();
}

bool AdsSdk::IsInitialized() {
    AnnouncePlatformCall("IsInitialized", nlohmann::ordered_json::object());
    return AdsBackend()->IsInitialized();
}

void AdsSdk::SetInterstitialLoadFailedCallback(LoadFailedCallback callback) {
    adsSdkState().callbacks.interstitialLoadFailed = std::move(callback);
}

void AdsSdk::SetInterstitialHiddenCallback(HiddenCallback callback) {
    adsSdkState().callbacks.interstitialHidden = std::move(callback);
}

void AdsSdk::LoadInterstitial(std::string_view adUnitId) {
    AnnouncePlatformCall("LoadInterstitial", Unit(adUnitId));
    if (HasUnit("LoadInterstitial", adUnitId)) AdsBackend()->Load(AdFormat::Interstitial, adUnitId);
}

bool AdsSdk::IsInterstitialReady(std::string_view adUnitId) {
    AnnouncePlatformCall("IsInterstitialReady", Unit(adUnitId));
    // Queries skip HasUnit: an empty id still reaches the back end, which gives the answer.
    return AdsBackend()->IsReady(AdFormat::Interstitial, adUnitId);
}

void AdsSdk::ShowInterstitial(std::string_view adUnitId, std::string_view placement) {
    AnnouncePlatformCall("ShowInterstitial", UnitAndPlacement(adUnitId, placement));
    if (HasUnit("ShowInterstitial", adUnitId)) AdsBackend()->Show(AdFormat::Interstitial, adUnitId, placement);
}

void AdsSdk::SetRewardedAdLoadFailedCallback(LoadFailedCallback callback) {
    adsSdkState().callbacks.rewardedLoadFailed = std::move(callback);
}

void AdsSdk::SetRewardedAdHiddenCallback(HiddenCallback callback) {
    adsSdkState().callbacks.rewardedHidden = std::move(callback);
}

void AdsSdk::SetRewardedAdReceivedRewardCallback(ReceivedRewardCallback callback) {
    adsSdkState().callbacks.rewardedReceivedReward = std::move(callback);
}

void AdsSdk::LoadRewardedAd(std::string_view adUnitId) {
    AnnouncePlatformCall("LoadRewardedAd", Unit(adUnitId));
    if (HasUnit("LoadRewardedAd", adUnitId)) AdsBackend()->Load(AdFormat::Rewarded, adUnitId);
}

bool AdsSdk::IsRewardedAdReady(std::string_view adUnitId) {
    AnnouncePlatformCall("IsRewardedAdReady", Unit(adUnitId));
    return AdsBackend()->IsReady(AdFormat::Rewarded, adUnitId);
}

void AdsSdk::ShowRewardedAd(std::string_view adUnitId, std::string_view placement) {
    AnnouncePlatformCall("ShowRewardedAd", UnitAndPlacement(adUnitId, placement));
    if (HasUnit("ShowRewardedAd", adUnitId)) AdsBackend()->Show(AdFormat::Rewarded, adUnitId, placement);
}

void AdsSdk::ShowMediationDebugger() {
    AnnouncePlatformCall("ShowMediationDebugger", nlohmann::ordered_json::object());
    AdsBackend()->ShowMediationDebugger();
}

void AdsSdk::Post(AdsSdkCallback callback) {
    Queue& q = queue();
    // Held only for the push. No callback runs here, so a back end's thread never enters game code
    // through Post.
    const std::lock_guard<std::mutex> lock(q.mutex);
    q.reports.push_back(std::move(callback));
}

std::size_t AdsSdk::DeliverCallbacks() {
    std::deque<AdsSdkCallback> batch;
    {
        Queue& q = queue();
        const std::lock_guard<std::mutex> lock(q.mutex);
        // Swapping empties the queue in one step and lets the lock go before any callback runs.
        // std::mutex is not recursive, so a callback that led to a Post on this thread would
        // otherwise lock it a second time.
        batch.swap(q.reports);
    }
    std::size_t delivered = 0;
    while (!batch.empty()) {
        // Taken off the batch before delivery, so a report whose callback throws is not delivered
        // again.
        const AdsSdkCallback report = std::move(batch.front());
        batch.pop_front();
        try {
            Deliver(report);
        } catch (...) {
            // What was not delivered yet goes back ahead of anything posted since.
            Queue& q = queue();
            const std::lock_guard<std::mutex> lock(q.mutex);
            // If the batch is [A, B, C], A throws and D was posted meanwhile, the queue becomes
            // [B, C, D]: posting order is kept and A is gone.
            q.reports.insert(q.reports.begin(), std::make_move_iterator(batch.begin()),
                             std::make_move_iterator(batch.end()));
            throw;
        }
        // Counts reports handled, including those dropped because no callback was registered.
        ++delivered;
    }
    return delivered;
}

std::size_t AdsSdk::PendingCallbacks() {
    Queue& q = queue();
    const std::lock_guard<std::mutex> lock(q.mutex);
    // A snapshot that other threads may change at once. Called from inside a callback, it leaves
    // out the rest of the batch being delivered.
    return q.reports.size();
}

void AdsSdk::SetBackend(std::shared_ptr<AdsSdkBackend> backend) {
    // Callbacks and queued reports are left as they are, so reports from the previous back end are
    // still delivered after the change.
    adsSdkState().backend = backend ? std::move(backend) : std::make_shared<NoAdsSdk>();
}

// The reference does not share ownership: unless someone else holds the back end, it is dangling
// after the next SetBackend or Reset.
AdsSdkBackend& AdsSdk::backend() { return *adsSdkState().backend; }

void AdsSdk::Reset() {
    // The back end goes first and the queue is cleared last, so a report the old one posts on this
    // thread while being destroyed is cleared too.
    adsSdkState().backend = std::make_shared<NoAdsSdk>();
    adsSdkState().callbacks = Callbacks();
    Queue& q = queue();
    const std::lock_guard<std::mutex> lock(q.mutex);
    // A batch already taken by a running DeliverCallbacks is not in this queue; its remaining
    // reports are still handled but find no callbacks.
    q.reports.clear();
}

}  // namespace platform
