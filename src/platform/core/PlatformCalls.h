#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Every call the game makes to the engine's outside world or to an SDK
// (opening an address, a haptic, a sound, a scene load, an ads call, ...)
// is announced here with its operation name and its arguments, so the
// headless runner can trace it. The back end then carries the call out.
using PlatformCallObserver = std::function<void(std::string_view operation, const nlohmann::ordered_json& args)>;

void SetPlatformCallObserver(PlatformCallObserver observer);

// Announces one call. Cheap when nothing observes.
void AnnouncePlatformCall(std::string_view operation, const nlohmann::ordered_json& args);

bool IsPlatformCallObserved();

}  // namespace platform
