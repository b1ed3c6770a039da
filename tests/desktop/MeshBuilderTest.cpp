#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/desktop/MeshBuilder.h"

namespace {

using platform::desktop::MeshBuilder;
using platform::desktop::Shape;

// Every shape is closed over the sizes the engine's primitives have, and its
// normals are unit vectors facing away from the solid (so the sun lights the
// side it faces).
TEST(MeshBuilderTest, EveryShapeHasItsDocumentedSizeAndOutwardUnitNormals) {
    const struct {
        Shape shape;
        glm::vec3 size;
        bool flat;
    } cases[] = {
        {Shape::Box, {1, 1, 1}, false},      {Shape::Sphere, {1, 1, 1}, false}, {Shape::Cylinder, {1, 2, 1}, false},
        {Shape::Cone, {1, 1, 1}, false},     {Shape::Torus, {1, 0.25f, 1}, false},
        {Shape::Gem, {0.8f, 1, 0.8f}, false}, {Shape::Plane, {10, 0, 10}, true}, {Shape::Quad, {1, 1, 0}, true},
        {Shape::Tiles, {10, 0, 10}, true},    {Shape::Blob, {1, 0, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        const auto mesh = MeshBuilder::Build(c.shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
        for (const auto index : mesh.indices) ASSERT_LT(index, mesh.positions.size());

        glm::vec3 low(1e9f), high(-1e9f);
        for (const glm::vec3 p : mesh.positions) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        for (int axis = 0; axis < 3; ++axis) {
            // Curved surfaces are polygons inside the round shape: a little smaller.
            EXPECT_LE(high[axis] - low[axis], c.size[axis] + 1e-4f) << "axis " << axis;
            EXPECT_GE(high[axis] - low[axis], c.size[axis] * 0.95f - 1e-4f) << "axis " << axis;
            EXPECT_NEAR(high[axis] + low[axis], 0.0f, 0.02f) << "centred on axis " << axis;
        }
        for (std::size_t i = 0; i < mesh.normals.size(); ++i) {
            EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-4f);
            if (c.flat || c.shape == Shape::Torus) continue;
            // Convex solids: the normal points away from the centre.
            EXPECT_GE(glm::dot(mesh.normals[i], mesh.positions[i]), -1e-4f) << "vertex " << i;
        }
    }
}

TEST(MeshBuilderTest, ATorusNormalPointsAwayFromItsTubesCentreLine) {
    const auto mesh = MeshBuilder::Build(Shape::Torus);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        const glm::vec3 ring = glm::normalize(glm::vec3(p.x, 0.0f, p.z)) * 0.375f;
        EXPECT_GT(glm::dot(mesh.normals[i], p - ring), 0.0f) << "vertex " << i;
    }
}

}  // namespace
