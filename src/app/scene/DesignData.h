#pragma once

#include <string>
#include <string_view>

#include "platform/resources/Resources.h"

namespace sr {
class IntVariable;
}

namespace sr::app {

// Loads the design assets the composition root hands to the scene. A file
// that is missing or of the wrong type is reported once per process (the
// scene is rebuilt for every level), naming the file and what stands in.
class DesignData {
public:
    // The asset at `path` (under the resources root, without .asset.json)
    // when it is a T; otherwise null, with one warning naming `fallback`.
    template <class T>
    static T* Load(std::string_view path, std::string_view fallback) {
        T* asset = platform::Resources::Load<T>(path);
        if (asset == nullptr) WarnOnce(path, fallback);
        return asset;
    }

    // The largest amount of money an authored price or gift may name: a
    // balance at the top plus it still fits the saturating sums.
    static constexpr int MaxAmount = 1'000'000'000;

    // The int asset at `path` as Load gives it, an amount of money: a Value
    // outside 0..MaxAmount (a negative price would pay the player, a negative
    // gift take money) is brought to the nearer end, with one warning naming
    // the file, the field and the range.
    static IntVariable* LoadAmount(std::string_view path, std::string_view fallback);

    // Logs "[DesignData] <path>.asset.json: missing or unusable; <fallback>"
    // the first time a path is reported in this process.
    static void WarnOnce(std::string_view path, std::string_view fallback);
    // Logs "[DesignData] <path>.asset.json: <problem>" the first time a path
    // is reported in this process (by either call).
    static void ReportOnce(std::string_view path, std::string_view problem);
};

}  // namespace sr::app
