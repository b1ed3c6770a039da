#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/Asset.h"
#include "platform/resources/AssetLoadContext.h"
#include "presentation/feedback/FeedbackEventData.h"

namespace sr {

// The designers' map from feedback moments to sounds and haptic kinds (type
// name "FeedbackPlacementData", in resources/Feedback/). Asset file:
//   { "$type": "FeedbackPlacementData",
//     "feedbacks": [ { "feedbackEventType": "ItemCollected",
//                      "vibrationType": "LightImpact",
//                      "audioClip": "asset:Feedback/Clips/Pop" }, ... ] }
// Kinds are written by member name (their integer values are accepted too);
// "audioClip" may be left out or null. A bad entry is reported once with its
// field: an unknown moment drops the entry, an unknown haptic kind plays None.
class FeedbackPlacementData final : public platform::Asset {
public:
    // The resources folder that holds the game's placement.
    static constexpr std::string_view ResourcesFolder = "Feedback";

    // In the order they are played; several may share a moment, a moment may have none.
    std::vector<FeedbackEventData> feedbacks;

    FeedbackPlacementData() = default;
    ~FeedbackPlacementData() override;

private:
    static void Load(FeedbackPlacementData& data, const nlohmann::json& object, platform::AssetLoadContext& context);
    static const bool registered;
};

}  // namespace sr
