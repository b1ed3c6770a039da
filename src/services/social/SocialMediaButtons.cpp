/*
 * Turns a click into a routine that tries the app link first and decides about the web page a
 * second later. Awake wires the clicks, and OnDestroy releases them with the tokens Awake stored.
 * Meanwhile the focus and pause callbacks keep isPaused current, the one thing the waiting routine
 * consults before it goes on to the web page.
 */
#include "services/social/SocialMediaButtons.h"

#include <utility>

#include "meta/panels/ButtonFeedback.h"
#include "meta/panels/ButtonWiring.h"
#include "platform/core/Platform.h"
#include "platform/log/Log.h"

namespace sr {

namespace {
constexpr std::string_view ClassName = "SocialMediaButtons";
}  // namespace

// The three tokens are left out on purpose and start at 0, so the copy does its own wiring in its
// own Awake. The away flags are carried over together, which keeps isPaused consistent with the
// two it is derived from.
SocialMediaButtons::SocialMediaButtons(const SocialMediaButtons& other)
    : platform::Cloneable<SocialMediaButtons>(other),
      twitterButton(other.twitterButton),
      facebookButton(other.facebookButton),
      instagramButton(other.instagramButton),
      twitterUrl(other.twitterUrl),
      twitterAppUrl(other.twitterAppUrl),
      instagramUrl(other.instagramUrl),
      instagramAppUrl(other.instagramAppUrl),
      facebookUrl(other.facebookUrl),
      facebookAppUrl(other.facebookAppUrl),
      isPaused(other.isPaused),
      focusLost_(other.focusLost_),
      paused_(other.paused_) {}

void SocialMediaButtons::Awake() {
    const std::pair<const char*, const platform::Handle<StringVariable>*> addresses[] = {
        {"twitterUrl", &twitterUrl},       {"twitterAppUrl", &twitterAppUrl},
        {"instagramUrl", &instagramUrl},   {"instagramAppUrl", &instagramAppUrl},
        {"facebookUrl", &facebookUrl},     {"facebookAppUrl", &facebookAppUrl},
    };
    for (const auto& [field, address] : addresses) {
        // A missing address is logged but stops nothing: the buttons below are still wired, and
        // the network's other address still gets its turn on a click.
        if (!*address) {
            platform::Log::Warning("[SocialMediaButtons] " + std::string(GetName()) + ": " + field +
                                   " is not set; it opens nothing");
        }
    }
    twitterToken_ = ButtonWiring::Wire(*this, twitterButton, ClassName, "twitterButton",
                                       &SocialMediaButtons::OnTwitterButtonClicked);
    facebookToken_ = ButtonWiring::Wire(*this, facebookButton, ClassName, "facebookButton",
                                        &SocialMediaButtons::OnFacebookButtonClicked);
    instagramToken_ = ButtonWiring::Wire(*this, instagramButton, ClassName, "instagramButton",
                                         &SocialMediaButtons::OnInstagramButtonClicked);
}

void SocialMediaButtons::OnDestroy() {
    ButtonWiring::Unwire(twitterButton, twitterToken_);
    ButtonWiring::Unwire(facebookButton, facebookToken_);
    ButtonWiring::Unwire(instagramButton, instagramToken_);
}

void SocialMediaButtons::OnInstagramButtonClicked() { Open(instagramAppUrl, instagramUrl); }

void SocialMediaButtons::OnFacebookButtonClicked() { Open(facebookAppUrl, facebookUrl); }

void SocialMediaButtons::OnTwitterButtonClicked() { Open(twitterAppUrl, twitterUrl); }

void SocialMediaButtons::Open(const platform::Handle<StringVariable>& appUrl,
                              const platform::Handle<StringVariable>& wwwSite) {
    ButtonFeedback::PlayClick();
    StartRoutine(OpenIntent(StringVariable::ValueOr(appUrl), StringVariable::ValueOr(wwwSite)), "SocialMediaButtons.OpenIntent");
}

// Both addresses are taken by value because the routine outlives the call that started it;
// references to Open's temporaries would dangle after the wait.
platform::Routine SocialMediaButtons::OpenIntent(std::string appUrl, std::string wwwSite) {
    platform::Platform::OpenURL(appUrl);
    // Gives the focus or pause callback time to arrive. Testing isPaused straight after OpenURL
    // could still read false and open the web page on top of the app.
    co_await platform::WaitForSeconds(FallbackDelay);
    // Still away: the app link has opened the network's app. The flag is
    // left as it is; coming back clears it, and a second link started in
    // the same second must see the game as away too.
    if (isPaused) co_return;
    platform::Platform::OpenURL(wwwSite);
}

// Focus and pause are remembered separately because they can end at different moments. If both are
// set and focus returns first, paused_ still holds isPaused true until the pause ends too.
void SocialMediaButtons::OnApplicationFocus(bool hasFocus) {
    focusLost_ = !hasFocus;
    isPaused = focusLost_ || paused_;
}

void SocialMediaButtons::OnApplicationPause(bool paused) {
    paused_ = paused;
    isPaused = focusLost_ || paused_;
}

}  // namespace sr
