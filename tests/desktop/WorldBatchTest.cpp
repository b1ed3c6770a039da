/*
 * Checks how WorldBatch turns the renderers of a scene into lists of instances, one list per shape
 * plus one for striped displays, and how it picks a surface colour. The fixture loads an empty
 * scene and a two-part look for "Shelf"; a test then adds renderers, calls Gather and compares the
 * lists with hand-built matrices and colours. Lists are compared position by position, so the
 * order in which a test creates its objects is part of what it expects. The colour rule is tested
 * without a scene, through the static SurfaceColor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/desktop/LookTable.h"
#include "platform/desktop/WorldBatch.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace {

using platform::Material;
using platform::MeshKind;
using platform::MeshRenderer;
using platform::desktop::LookTable;
using platform::desktop::MeshInstance;
using platform::desktop::Shape;
using platform::desktop::WorldBatch;

// Four distinct opaque colours, so an instance that took another renderer's colour fails the
// comparison.
const glm::vec4 Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1}, Yellow{1, 1, 0, 1};

// A shelf drawn as two parts: a box that keeps the renderer's colour
// (alpha 0) lifted by one unit, and a red cone.
constexpr const char* Looks = R"({"objects": {"Shelf": {"parts": [
    {"shape": "Box", "offset": [0, 1, 0], "color": [0, 0, 0, 0]},
    {"shape": "Cone", "scale": [2, 2, 2], "color": [1, 0, 0, 1]}]}}})";

// SetColor without a property name sets the main colour. The shader name matters to the batch:
// "Stripes" sends a renderer to the striped list.
std::shared_ptr<Material> Coloured(glm::vec4 colour, const std::string& shader = "Lit") {
    auto material = std::make_shared<Material>("test", shader);
    material->SetColor(colour);
    return material;
}

class WorldBatchTest : public testsupport::EngineFixture {
protected:
    // The base fixture comes first, then an empty scene, so that Add has a scene to create its
    // objects in.
    void SetUp() override {
        EngineFixture::SetUp();
        Load([](platform::Scene&) {});
        // The process id keeps test processes that run at the same time from writing to each
        // other's file.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("storerun-batch-looks-" + std::to_string(getpid()) + ".json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(file) << Looks;
        ASSERT_TRUE(looks_.Load(file));
        std::filesystem::remove(file);
    }

    // Returns the component itself so that a test can recolour or disable it after adding it. The
    // material may be null, as for "Plain".
    MeshRenderer& Add(const std::string& name, MeshKind kind, glm::vec3 at, std::shared_ptr<Material> material) {
        platform::GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(at);
        return object.AddComponent<MeshRenderer>(kind, std::move(material));
    }

    // The model expected of a renderer that is neither rotated nor scaled.
    static glm::mat4 At(glm::vec3 position) { return glm::translate(glm::mat4(1.0f), position); }

    LookTable looks_;
    WorldBatch batch_;
};

// Compares exactly, without a tolerance, so expected models should be built from whole-number
// translations and scales. The fatal size check leaves this helper before the loop could index
// past the shorter list, but the calling test carries on.
void ExpectInstances(const std::vector<MeshInstance>& seen, const std::vector<MeshInstance>& expected,
                     const char* what) {
    ASSERT_EQ(seen.size(), expected.size()) << what;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].model, expected[i].model) << what << " #" << i;
        EXPECT_EQ(seen[i].color, expected[i].color) << what << " #" << i;
    }
}

// A renderer without a look is its own mesh in its colour; one with a look is
// the look's parts (a part without a colour takes the renderer's); a striped
// material makes a progress display instead; a disabled renderer is not drawn.
TEST_F(WorldBatchTest, EveryEnabledRendererBecomesInstancesOfItsShapesInSceneOrder) {
    // Without a material the colour has to come from baseColor.
    MeshRenderer& plain = Add("Plain", MeshKind::Cube, {1, 0, 0}, nullptr);
    plain.baseColor = Blue;
    Add("Ball", MeshKind::Sphere, {0, 2, 0}, Coloured(Green));
    // The look is registered as "Shelf", so this also checks that the "(Clone)" suffix does not
    // hinder the lookup.
    Add("Shelf(Clone)", MeshKind::Cylinder, {0, 0, 5}, Coloured(Yellow));
    Add("Hidden", MeshKind::Cube, {9, 9, 9}, Coloured(Red)).SetEnabled(false);
    auto stripes = Coloured(Green, "Stripes");
    stripes->SetVector("_StripesDirection", {0.5f, 1.2f, 0.0f, 0.0f});
    Add("Display", MeshKind::Quad, {3, 0, 0}, stripes);

    batch_.Gather(scene(), looks_);

    // The shelf's box sits at the renderer's place times the part's offset: (0, 0, 5) and (0, 1,
    // 0) give (0, 1, 5). Its colour has alpha 0, so it takes the material's yellow. "Plain" was
    // created first and so comes first.
    ExpectInstances(batch_.instances(Shape::Box), {{At({1, 0, 0}), Blue}, {At({0, 0, 5}) * At({0, 1, 0}), Yellow}},
                    "boxes");
    ExpectInstances(batch_.instances(Shape::Sphere), {{At({0, 2, 0}), Green}}, "spheres");
    ExpectInstances(batch_.instances(Shape::Cone),
                    {{glm::scale(At({0, 0, 5}), glm::vec3(2.0f)), Red}}, "cones");
    // The shelf's own cylinder is replaced by its look; the display is no quad.
    EXPECT_TRUE(batch_.instances(Shape::Cylinder).empty());
    EXPECT_TRUE(batch_.instances(Shape::Quad).empty());
    ASSERT_EQ(batch_.striped().size(), 1u);
    EXPECT_EQ(batch_.striped()[0].model, At({3, 0, 0}));
    EXPECT_EQ(batch_.striped()[0].color, Green);
    EXPECT_EQ(batch_.striped()[0].stripes, glm::vec4(0.5f, 1.2f, 0.0f, 0.0f));
}

// Each frame gathers afresh: nothing of the last frame stays behind.
TEST_F(WorldBatchTest, GatheringAgainReplacesWhatTheLastGatherFound) {
    MeshRenderer& first = Add("First", MeshKind::Cube, {0, 0, 0}, Coloured(Red));
    Add("Second", MeshKind::Cube, {1, 0, 0}, Coloured(Green));
    auto stripes = Coloured(Green, "Stripes");
    MeshRenderer& display = Add("Display", MeshKind::Quad, {3, 0, 0}, stripes);
    batch_.Gather(scene(), looks_);
    // The second call on an unchanged scene must give the same counts; a batch that appended would
    // hold 4 boxes and 2 displays.
    batch_.Gather(scene(), looks_);
    EXPECT_EQ(batch_.instances(Shape::Box).size(), 2u);
    EXPECT_EQ(batch_.striped().size(), 1u);

    first.SetEnabled(false);
    display.SetEnabled(false);
    batch_.Gather(scene(), looks_);
    ExpectInstances(batch_.instances(Shape::Box), {{At({1, 0, 0}), Green}}, "boxes");
    EXPECT_TRUE(batch_.striped().empty());
}

// A null material and one that has properties but no colour both end at the fallback. Blue is used
// for nothing else here, so it shows that the fallback was taken.
TEST(WorldBatchSurfaceColorTest, TheMainColourComesFirstThenColorThenTheFallback) {
    Material both;
    both.SetColor(Red);
    both.SetColor("_Color", Green);
    Material legacy;
    legacy.SetColor("_Color", Green);
    Material bare;
    bare.SetFloat("_Smoothness", 0.5f);
    const struct {
        const char* name;
        const Material* material;
        glm::vec4 expected;
    } cases[] = {
        {"no material", nullptr, Blue},
        {"main and _Color", &both, Red},
        {"_Color only", &legacy, Green},
        {"no colour", &bare, Blue},
    };
    for (const auto& c : cases) EXPECT_EQ(WorldBatch::SurfaceColor(c.material, Blue), c.expected) << c.name;
}

}  // namespace
