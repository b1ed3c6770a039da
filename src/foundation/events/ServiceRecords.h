#pragma once

// Records of presentation and platform services: haptics, camera, screen, gestures, ads, analytics, daily activity,
// rating.
// Each record is declared with SR_RECORD (RecordDeclaration.h): its fields are
// public, filled by the constructor in declaration order and only read afterwards.

#include <functional>
#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "foundation/events/AdResult.h"
#include "foundation/events/AdType.h"
#include "foundation/events/Event.h"
#include "foundation/events/RecordDeclaration.h"
#include "foundation/events/SwipeDirection.h"
#include "foundation/events/VibrationType.h"

namespace sr {

// An analytics event's parameter values by parameter name.
using AnalyticsValues = std::map<std::string, std::string>;

SR_RECORD(VibrationRequested, (sr::VibrationType, VibrationType))
};

SR_RECORD(CameraShakeRequested, (float, Intensity))
};

SR_RECORD(CameraBlinkRequested)
};

SR_RECORD(ReferenceResolutionChanged)
};

SR_RECORD(LocalizationChanged)
};

SR_RECORD(TapDetected, (glm::vec2, Position), (bool, IsOverUI))
};

SR_RECORD(HoldStartDetected, (glm::vec2, Position), (bool, IsOverUI))
};

SR_RECORD(HoldEndDetected, (glm::vec2, Position), (float, Duration), (bool, IsOverUI))
};

SR_RECORD(SwipeStartDetected, (glm::vec2, Position), (bool, IsOverUI))
};

SR_RECORD(SwipeEndDetected,
          (sr::SwipeDirection, Direction), (glm::vec2, StartPosition), (glm::vec2, EndPosition), (bool, IsOverUI))
};

SR_ANALYTICS_RECORD(AdRequested, (AdType, SourceId), (sr::AdType, AdType), (std::string, SourceId))
};

SR_RECORD(AdStarted)
};

SR_ANALYTICS_RECORD(AdFinished, (AdType, AdResult, SourceId),
                    (sr::AdType, AdType), (sr::AdResult, AdResult), (std::string, SourceId))
};

SR_ANALYTICS_RECORD(AdLureShown, (SourceId), (std::string, SourceId))
};

// `ValueFunc` supplies the parameter's current value (left out of traces).
SR_RECORD(AnalyticsParameterRegistered, (std::string, Name), (std::function<std::string()>, ValueFunc))
};

SR_RECORD(AnalyticsEventInvoked, (std::string, EventId), (AnalyticsValues, Parameters))
};

SR_ANALYTICS_RECORD(DailyActivityDetected, (IsFirstDailySession, ConsecutiveDaysCount),
                    (bool, IsFirstDailySession), (int, ConsecutiveDaysCount))
};

SR_ANALYTICS_RECORD(RatingSubmitted, (Rating), (int, Rating))
};

}  // namespace sr
