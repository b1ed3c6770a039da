/*
 * Turns a float into the double nearest its shortest decimal text, so JSON prints that text;
 * non-finite values become null.
 */
#include "app/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace sr::app {

nlohmann::ordered_json FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

}  // namespace sr::app
