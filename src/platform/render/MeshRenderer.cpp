/*
 * Pairs a shared material with a flag telling whether material() made it: assigning clears the
 * flag, and the next material() call copies and sets it.
 */
#include "platform/render/MeshRenderer.h"

namespace platform {

MeshRenderer::MeshRenderer(MeshKind kind, std::shared_ptr<Material> material)
    : mesh(kind), material_(std::move(material)) {}

// ownsMaterial_ is not copied, so it starts false even when other's is true.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Cloneable(other), mesh(other.mesh), baseColor(other.baseColor), material_(other.material_) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

std::shared_ptr<Material> MeshRenderer::material() {
    if (!material_) return nullptr;
    if (!ownsMaterial_) {
        auto own = std::make_shared<Material>(*material_);
        own->SetName(material_->name() + " (Instance)");
        material_ = std::move(own);
        ownsMaterial_ = true;
    }
    return material_;
}

glm::vec4 MeshRenderer::color() const {
    // HasColor is asked first because GetColor returns zero for an unset colour, which would hide
    // baseColor.
    if (material_ && material_->HasColor(Material::MainColor)) return material_->GetColor(Material::MainColor);
    return baseColor;
}

}  // namespace platform
