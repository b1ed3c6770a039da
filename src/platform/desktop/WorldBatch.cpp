/*
 * Walks the scene's mesh renderers and flattens each enabled one into model matrices with colours,
 * filed by shape or in the list of striped quads. The stripes test comes before the look table, so
 * a striped object takes no look. The colour comes from the material, with the renderer's base
 * colour as fallback.
 */
#include "platform/desktop/WorldBatch.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform::desktop {
namespace {

Shape ShapeOf(MeshKind kind) {
    switch (kind) {
        case MeshKind::Cube: return Shape::Box;
        case MeshKind::Sphere: return Shape::Sphere;
        case MeshKind::Plane: return Shape::Plane;
        case MeshKind::Cylinder: return Shape::Cylinder;
        case MeshKind::Quad: return Shape::Quad;
    }
    // Reached only by a value outside the cases above, which is then drawn as a box.
    return Shape::Box;
}

}  // namespace

glm::vec4 WorldBatch::SurfaceColor(const Material* material, glm::vec4 fallback) {
    if (material == nullptr) return fallback;
    if (material->HasColor(Material::MainColor)) return material->color();
    if (material->HasColor("_Color")) return material->GetColor("_Color");
    return fallback;
}

void WorldBatch::Gather(Scene& scene, const LookTable& looks) {
    for (auto& list : shapes_) list.clear();
    striped_.clear();
    for (MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        const GameObject& object = renderer->gameObject();
        const glm::mat4 model = object.transform().localToWorldMatrix();
        const Material* material = renderer->sharedMaterial().get();
        const glm::vec4 color = SurfaceColor(material, renderer->baseColor);
        if (material != nullptr && material->shader() == "Stripes") {
            striped_.push_back({model, color, material->GetVector("_StripesDirection")});
            continue;
        }
        const ObjectLook* look = looks.ObjectFor(object.name());
        if (look == nullptr) {
            shapes_[static_cast<int>(ShapeOf(renderer->mesh))].push_back({model, color});
            continue;
        }
        for (const LookPart& part : look->parts) {
            // An alpha of 0 marks a part without a colour of its own, which takes the renderer's.
            const glm::vec4 partColor = part.color.a > 0.0f ? part.color : color;
            // The part's local matrix applies first and places it within the object; the model
            // matrix then carries it into the world.
            shapes_[static_cast<int>(part.shape)].push_back({model * part.local, partColor});
        }
    }
}

}  // namespace platform::desktop
