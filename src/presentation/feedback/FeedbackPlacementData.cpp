/*
 * Reads a feedback placement asset from JSON into the entry list, and registers the loader under
 * the asset's type name during static initialisation. Load works entry by entry: a problem is
 * reported with its indexed path, such as feedbacks[2].vibrationType, and loading goes on with the
 * next entry. ReadKind parses the enums for both the moment and the vibration, and leaves it to
 * the caller to decide what a failed parse means.
 */
#include "presentation/feedback/FeedbackPlacementData.h"

#include <optional>
#include <string>

#include "platform/resources/AssetTypes.h"

namespace sr {
namespace {

// A kind written as its member name or as its integer value; nothing (and
// one warning) for anything else.
template <class E>
std::optional<E> ReadKind(const nlohmann::json& value, const std::string& field, int count,
                          std::optional<E> (*parse)(std::string_view), platform::AssetLoadContext& context) {
    if (value.is_string()) {
        if (auto parsed = parse(value.get<std::string>())) return parsed;
        context.Warn(field, "unknown name \"" + value.get<std::string>() + "\"");
        return std::nullopt;
    }
    // A number written with a fraction, such as 3.0, is a float to the JSON library and falls
    // through to the last warning.
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        // The range is checked before the cast, so an outside integer never becomes an enum value:
        // a count of 13 admits 12 and refuses 13.
        if (number >= 0 && number < count) return static_cast<E>(number);
        context.Warn(field, "value " + std::to_string(number) + " is out of range");
        return std::nullopt;
    }
    context.Warn(field, "expected a name or an integer");
    return std::nullopt;
}

}  // namespace

FeedbackPlacementData::~FeedbackPlacementData() = default;

void FeedbackPlacementData::Load(FeedbackPlacementData& data, const nlohmann::json& object,
                                 platform::AssetLoadContext& context) {
    const nlohmann::json* list = platform::AssetLoadContext::Member(object, "feedbacks");
    // A missing list is no error: nothing is added and no warning is given.
    if (list == nullptr) return;
    if (!list->is_array()) {
        context.Warn("feedbacks", "expected an array of entries");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string at = "feedbacks[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            context.Warn(at, "expected an object; entry skipped");
            continue;
        }
        const nlohmann::json* type = platform::AssetLoadContext::Member(entry, "feedbackEventType");
        if (type == nullptr) {
            context.Warn(at + ".feedbackEventType", "missing; entry skipped");
            continue;
        }
        const std::optional<FeedbackEventType> moment = ReadKind<FeedbackEventType>(
            *type, at + ".feedbackEventType", FeedbackEventTypeCount, &ParseFeedbackEventType, context);
        if (!moment) continue;  // a sound played for the wrong moment is worse than none

        FeedbackEventData read;
        read.feedbackEventType = *moment;
        if (const nlohmann::json* vibration = platform::AssetLoadContext::Member(entry, "vibrationType")) {
            // ReadKind has already warned about an unreadable kind; the entry is kept so that its
            // sound can still play.
            read.vibrationType = ReadKind<VibrationType>(*vibration, at + ".vibrationType", VibrationTypeCount,
                                                         &ParseVibrationType, context)
                                     .value_or(VibrationType::None);
        }
        if (const nlohmann::json* clip = platform::AssetLoadContext::Member(entry, "audioClip")) {
            read.audioClip = context.ReferenceValue<platform::AudioClip>(*clip, at + ".audioClip");
        }
        data.feedbacks.push_back(std::move(read));
    }
}

// A static member, so the registration may name the private loader.
const bool FeedbackPlacementData::registered =
    platform::AssetTypes::Register<FeedbackPlacementData>("FeedbackPlacementData", &FeedbackPlacementData::Load);

}  // namespace sr
