#pragma once

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace sr {

// Keeps its object at the local scale of `leader` every frame: a backing
// drawn below a label grows and shrinks with the label's own animation.
class ScaleFollower final : public platform::Cloneable<ScaleFollower> {
public:
    platform::Handle<platform::Transform> leader;

    void Awake() override;
    void LateUpdate() override;

private:
    void Follow();
};

}  // namespace sr
