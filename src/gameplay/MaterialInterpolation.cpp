/*
 * Pulses a renderer between two materials from CartFull until BaseVisited, advancing one blend per
 * physics step in a routine.
 */
#include "gameplay/MaterialInterpolation.h"

#include "foundation/events/StoreRunRecords.h"
#include "platform/scene/GameObject.h"

namespace sr {

void MaterialInterpolation::Awake() {
    _rend = gameObject().GetComponent<platform::MeshRenderer>();
    subscriptions_.Add<&MaterialInterpolation::OnCartFull>(this);
    subscriptions_.Add<&MaterialInterpolation::OnBaseVisited>(this);
}

void MaterialInterpolation::OnCartFull(const CartFull&) {
    if (gameObject().activeInHierarchy()) InterpolateMaterial();
}

void MaterialInterpolation::OnBaseVisited(const BaseVisited&) {
    // Stopped before the material is restored, so no later step can tint it again.
    StopAllRoutines();
    if (platform::MeshRenderer* renderer = _rend.Get()) renderer->SetSharedMaterial(startMaterial);
}

void MaterialInterpolation::InterpolateMaterial() {
    interpolateMaterial = StartRoutine(Pulse(), "MaterialInterpolation.InterpolateMaterial");
}

platform::Routine MaterialInterpolation::Pulse() {
    float progress = 0.0f;
    std::shared_ptr<platform::Material> aim = materialRed;
    while (true) {
        // In single precision twenty additions of 0.02 already pass 0.4.
        if (progress > 0.4f) {
            progress = 0.0f;
            // Swaps the target after each run of blends, red first, then back to the start look.
            aim = aim == materialRed ? startMaterial : materialRed;
        }
        platform::MeshRenderer* const renderer = _rend.Get();
        if (renderer != nullptr && aim) {
            // Each blend starts from the current look rather than from a fixed end, so the steps
            // add up: 0 changes nothing, then 0.02 and 0.04 of the remaining difference follow.
            if (std::shared_ptr<platform::Material> own = renderer->material()) own->Lerp(*own, *aim, progress);
        }
        progress += 0.02f;
        co_await platform::WaitForFixedUpdate();
    }
}

}  // namespace sr
