#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "platform/render/Material.h"
#include "platform/render/MeshKind.h"
#include "platform/scene/Component.h"

namespace platform {

// Draws one built-in mesh at its object's pose with a material. Nothing is
// drawn headless; the window's renderer reads `mesh`, color() and the
// material each frame.
//
// Who owns the material. A renderer refers to a material through a
// std::shared_ptr, so one material (an editor-set design material, say) may
// be shared by many renderers and components:
//   - sharedMaterial() is the material the renderer uses now, shared or not.
//     Changing it changes every renderer that shares it, and the design
//     material itself.
//   - material() is this renderer's own copy: the first call copies the
//     current material (named "<name> (Instance)"), makes the copy the
//     renderer's material and returns it; later calls return the same copy
//     until another material is assigned. Changes to it touch this renderer
//     only. Code that changes a renderer's look at run time (a pulse, a
//     progress display) goes through material().
//   - SetSharedMaterial and SetMaterial both assign without copying; the
//     assigned material is not the renderer's own, so the next material()
//     copies it again, and an assigned design material is never changed
//     through material().
// Instantiating a renderer shares its current material with the copy, which
// makes its own copy on its first material() call.
class MeshRenderer final : public Cloneable<MeshRenderer> {
public:
    MeshKind mesh = MeshKind::Cube;
    // The colour drawn when the material has no main colour (or there is no material).
    glm::vec4 baseColor{1.0f, 1.0f, 1.0f, 1.0f};

    // A white cube without a material.
    MeshRenderer() = default;
    // Draws `kind` with `material` shared (not copied; see above).
    explicit MeshRenderer(MeshKind kind, std::shared_ptr<Material> material = nullptr);
    // Shares `other`'s material; the copy owns no instance of its own yet.
    MeshRenderer(const MeshRenderer& other);

    // The material in use (shared or this renderer's own); null when none.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Uses `material` as it is, shared with whoever else holds it.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the current one on first
    // access (see above); null when the renderer has no material.
    std::shared_ptr<Material> material();
    // Assigns `material` without copying; the same as SetSharedMaterial.
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // Whether the current material is a copy made by material().
    bool hasOwnMaterial() const { return ownsMaterial_; }

    // The colour the mesh is drawn with: the material's main colour when it
    // has one, else baseColor.
    glm::vec4 color() const;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace platform
