/*
 * Turns an id into log text by testing each alternative; an empty id gives "(none)".
 */
#include "platform/tween/TweenId.h"

namespace platform {

std::string TweenId::ToString() const {
    if (const auto* number = std::get_if<std::int64_t>(&value_)) return "#" + std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    return "(none)";
}

}  // namespace platform
