/*
 * Checks when a mesh renderer shares a material with others and when it has one of its own. Each
 * test starts with a fresh blue design material handed to the renderers it adds. sharedMaterial()
 * gives the object in use, while material() first swaps in a private copy if the renderer has
 * none, so the tests change colours through one or the other and look at who sees the change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using platform::Material;
using platform::MeshKind;
using platform::MeshRenderer;

class MeshRendererTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Load([](platform::Scene&) {});
        design = std::make_shared<Material>("CheckoutNormal");
        design->SetColor({0, 0, 1, 1});
    }
    // Passes the same pointer each time, so renderers made here share one material until
    // material() is called on them.
    MeshRenderer& Add(const char* name) {
        return scene().CreateObject(name).AddComponent<MeshRenderer>(MeshKind::Cube, design);
    }
    std::shared_ptr<Material> design;
};

TEST_F(MeshRendererTest, OwnMaterialIsCopiedOnFirstAccessAndChangesOnlyThatRenderer) {
    MeshRenderer& first = Add("first");
    MeshRenderer& second = Add("second");
    EXPECT_EQ(first.sharedMaterial(), design);

    // This call has a side effect: the renderer now uses the copy, and sharedMaterial() returns it
    // too. That is why the check against design comes before it.
    const std::shared_ptr<Material> own = first.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, design);
    EXPECT_EQ(own->name(), "CheckoutNormal (Instance)");
    EXPECT_EQ(first.material(), own);  // later calls: the same copy
    EXPECT_EQ(first.sharedMaterial(), own);
    EXPECT_TRUE(first.hasOwnMaterial());

    own->SetColor({1, 0, 0, 1});
    EXPECT_EQ(first.color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(design->color(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(second.color(), glm::vec4(0, 0, 1, 1));
}

TEST_F(MeshRendererTest, AnAssignedDesignMaterialIsNeverChangedThroughMaterial) {
    // Pulse, reset to the design material, pulse again: the design material
    // must come out of it untouched.
    MeshRenderer& renderer = Add("checkout");
    renderer.material()->SetColor({1, 0, 0, 1});
    // Assigning a material also ends the renderer's ownership. If the flag stayed set, the next
    // material() would return design itself and the green below would be painted onto it.
    renderer.SetMaterial(design);
    EXPECT_FALSE(renderer.hasOwnMaterial());
    EXPECT_EQ(renderer.color(), glm::vec4(0, 0, 1, 1));

    renderer.material()->SetColor({0, 1, 0, 1});
    EXPECT_EQ(renderer.color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(design->color(), glm::vec4(0, 0, 1, 1));
}

TEST_F(MeshRendererTest, ChangingASharedMaterialChangesEveryRendererThatSharesIt) {
    MeshRenderer& first = Add("first");
    MeshRenderer& second = Add("second");
    // Goes straight to the shared object without making a copy, so the second renderer turns
    // yellow as well.
    first.sharedMaterial()->SetColor({1, 1, 0, 1});
    EXPECT_EQ(second.color(), glm::vec4(1, 1, 0, 1));
}

TEST_F(MeshRendererTest, AnInstantiatedCopySharesTheMaterialButMakesItsOwnOnAccess) {
    MeshRenderer& original = Add("original");
    original.mesh = MeshKind::Cylinder;
    // Gives the original its own material before it is copied, so that the copy starts out with a
    // pointer to somebody else's private material.
    const std::shared_ptr<Material> originalOwn = original.material();

    MeshRenderer* copy = scene().Instantiate(original.gameObject()).GetComponent<MeshRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mesh, MeshKind::Cylinder);
    EXPECT_EQ(copy->sharedMaterial(), originalOwn);
    // The pointer is carried over but the ownership is not. Otherwise the copy's material() would
    // hand out the original's material, and the black set below would show on both.
    EXPECT_FALSE(copy->hasOwnMaterial());

    copy->material()->SetColor({0, 0, 0, 1});
    EXPECT_EQ(originalOwn->color(), glm::vec4(0, 0, 1, 1));
}

TEST_F(MeshRendererTest, WithoutAMainColourTheBaseColourIsDrawn) {
    MeshRenderer& bare = scene().CreateObject("bare").AddComponent<MeshRenderer>(MeshKind::Sphere);
    bare.baseColor = {0.2f, 0.4f, 0.6f, 1};
    // With no material there is nothing to copy, so callers must expect null here.
    EXPECT_EQ(bare.material(), nullptr);
    EXPECT_EQ(bare.color(), glm::vec4(0.2f, 0.4f, 0.6f, 1));

    // Having a material is not enough: this one has no main colour set, so color() still falls
    // back to baseColor.
    bare.SetSharedMaterial(std::make_shared<Material>("Untinted"));
    EXPECT_EQ(bare.color(), glm::vec4(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
