#pragma once

#include <nlohmann/json.hpp>

namespace sr::app {

// A single-precision value as JSON with its shortest exact decimal form, so
// 0.1f is written 0.1 and not 0.10000000149011612.
nlohmann::ordered_json FloatJson(float value);

}  // namespace sr::app
