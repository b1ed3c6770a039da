/*
 * Looks the feedback manager up at each call, so callers need not hold a reference to it.
 */
#include "meta/panels/ButtonFeedback.h"

#include "presentation/feedback/FeedbackEventManager.h"

namespace sr {

void ButtonFeedback::PlayClick() {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get()) {
        feedback->PlayFeedback(FeedbackEventType::UiButtonClicked, 1.0f);
    }
}

}  // namespace sr
