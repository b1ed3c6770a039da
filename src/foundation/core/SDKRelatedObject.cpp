#include "foundation/core/SDKRelatedObject.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sr {

void SDKRelatedObject::Destroy() {
    platform::GameObject& object = gameObject();
    platform::Scene* scene = object.scene();
    if (scene == nullptr) {
        platform::Log::Warning("[SDKRelatedObject] '" + object.name() + "' is a template and cannot be destroyed");
        return;
    }
    // Nothing of this component may be touched after this line.
    scene->DestroyImmediate(object);
}

}  // namespace sr
