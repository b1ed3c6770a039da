#pragma once

#include "presentation/feedback/FeedbackEventManager.h"
#include "presentation/feedback/FeedbackEventType.h"

namespace sr {

// Plays a feedback moment through the scene's feedback manager; a scene
// without one (tests, tools) simply stays silent. Main thread only.
inline void RequestFeedback(FeedbackEventType type, float pitch) {
    if (auto* feedback = FeedbackEventManager::instance.Get()) feedback->PlayFeedback(type, pitch);
}

}  // namespace sr
