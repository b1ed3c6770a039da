#pragma once

#include <stdexcept>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/resources/Asset.h"
#include "platform/resources/Resources.h"

namespace sr {

// Base of a design asset of which the design data holds exactly one, reached
// through T::Instance() (T is the subclass itself and a registered asset type):
//   class DesignSetup final : public sr::AssetSingleton<DesignSetup> { ... };
template <class T>
class AssetSingleton : public platform::Asset {
public:
    // The one T among all assets of the resources (every folder is searched),
    // loaded on the first access and then kept for the whole process; none
    // when the data holds no T (searched again on the next access). Throws
    // std::logic_error (without a message) when the data holds more than one
    // T, on every such access. After Resources::ClearCache (tests) the next
    // access loads anew. Main thread only.
    static T* Instance() {
        if (T* cached = instance.Get()) return cached;
        const std::vector<T*> found = platform::Resources::LoadAll<T>("");
        if (found.size() > 1) throw std::logic_error("");
        instance = found.empty() ? platform::Handle<T>() : platform::Handle<T>(found.front());
        return instance.Get();
    }

protected:
    AssetSingleton() = default;
    AssetSingleton(const AssetSingleton& other) = default;

private:
    static inline platform::Handle<T> instance;
};

}  // namespace sr
