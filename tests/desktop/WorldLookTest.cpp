#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "platform/desktop/GlRenderer.h"

namespace {

using platform::desktop::GlRenderer;

// The floor's tiles: two shades in a checker of FloorTileSize squares, on
// both sides of the origin, and the darker joint along every edge.
TEST(WorldLookTest, TheFloorIsLaidWithTilesOfTwoShadesAndDarkerJoints) {
    const float tile = GlRenderer::FloorTileSize;
    const struct {
        glm::vec2 ground;
        float shade;
    } cases[] = {
        {{0.5f * tile, 0.5f * tile}, 1.0f},    {{1.5f * tile, 0.5f * tile}, 0.92f},
        {{1.5f * tile, 1.5f * tile}, 1.0f},    {{-0.5f * tile, -0.5f * tile}, 1.0f},
        {{-0.5f * tile, 0.5f * tile}, 0.92f},  {{-6.5f * tile, 2.5f * tile}, 0.92f},
        {{0.01f, 0.5f * tile}, 0.78f},         {{0.5f * tile, tile - 0.01f}, 0.78f},
        {{-tile + 0.02f, -0.5f * tile}, 0.78f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(GlRenderer::TileShade(c.ground), c.shade) << c.ground.x << ", " << c.ground.y;
    }
}

// A world label is set at the size its line takes at its depth, in steps of
// 4 pixels, but a line never takes more than its share of the screen.
TEST(WorldLookTest, AWorldLabelsSizeFollowsItsDepthUpToAShareOfTheScreen) {
    const struct {
        float fontSize, unitPixels;
        int screenHeight, size;
    } cases[] = {
        {2.0f, 55.0f, 960, 88},    // a cart's label at the camera's usual distance
        {2.0f, 57.0f, 960, 92},    // steps of 4
        {3.0f, 300.0f, 960, 92},   // a price up against the camera: 12 % of 960 is a 92 pixel em
        {3.0f, 300.0f, 2400, 232}, // the same share of a taller screen
        {0.01f, 10.0f, 960, 4},    // never below 4
        {3.0f, 5000.0f, 9000, 400},// nor above what the text cache sets
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlRenderer::WorldLabelPixelSize(c.fontSize, c.unitPixels, c.screenHeight), c.size)
            << c.fontSize << " at " << c.unitPixels << " px a unit on " << c.screenHeight;
    }
}

}  // namespace
