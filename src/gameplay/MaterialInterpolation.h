#pragma once

#include <memory>

#include "foundation/events/Subscriptions.h"
#include "platform/async/Routine.h"
#include "platform/async/RoutineScheduler.h"
#include "platform/core/Handle.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"

namespace sr {

class BaseVisited;
class CartFull;

// Makes its mesh pulse between its normal and a red material while the cart
// is full: started by CartFull (when the mesh is active), stopped and reset
// by the next BaseVisited. Each half-cycle takes 20 physics steps.
class MaterialInterpolation final : public platform::Cloneable<MaterialInterpolation> {
public:
    std::shared_ptr<platform::Material> startMaterial;
    std::shared_ptr<platform::Material> materialRed;
    // The mesh renderer of the same object, taken on creation.
    platform::Handle<platform::MeshRenderer> _rend;
    platform::RoutineHandle interpolateMaterial;

    MaterialInterpolation() = default;

    void OnCartFull(const CartFull& record);
    void OnBaseVisited(const BaseVisited& record);
    // Starts the endless pulse.
    void InterpolateMaterial();

    void Awake() override;

private:
    platform::Routine Pulse();
    Subscriptions subscriptions_;
};

}  // namespace sr
