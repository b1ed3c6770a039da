#pragma once

#include <stdexcept>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace sr {

// Base of a scene component of which the scene holds at most one, reached
// through T::Instance() (T is the subclass itself):
//   class SFX : public platform::Cloneable<SFX, sr::SceneSingleton<SFX>> { ... };
template <class T>
class SceneSingleton : public platform::Component {
public:
    // The T of the current scene: the cached one while its object still
    // exists, else the only T on an active object of the scene, found now and
    // cached (none when there is none or no scene is loaded). A destroyed
    // instance counts as none, so after a scene reload this finds the T of the
    // new scene. Throws std::logic_error (without a message) when the scene
    // holds more than one T, on every such access. Main thread only.
    static T* Instance() {
        if (T* cached = instance.Get()) return cached;
        const platform::Scene* scene = platform::Scene::Current();
        const std::vector<T*> found = scene != nullptr ? scene->FindObjectsOfType<T>() : std::vector<T*>{};
        if (found.size() > 1) throw std::logic_error("");
        instance = found.empty() ? platform::Handle<T>() : platform::Handle<T>(found.front());
        return instance.Get();
    }

protected:
    SceneSingleton() = default;
    SceneSingleton(const SceneSingleton& other) = default;

private:
    static inline platform::Handle<T> instance;
};

}  // namespace sr
