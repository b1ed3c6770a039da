#include <gtest/gtest.h>

#include <cmath>

#include "app/bot/Autoplayer.h"
#include "app/bot/GridPlanner.h"
#include "gameplay/CustomLevel.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "presentation/TempResources.h"

namespace sr::app {
namespace {

// A 20 x 20 floor cut by a wall along x from the left edge to x = 6, at z = 0.
LevelLayout Walled() {
    LevelLayout layout;
    layout.floorSize = {20.0f, 20.0f};
    layout.walls.push_back({{-2.0f, 0.0f}, {16.0f, 1.0f}});
    return layout;
}

float Length(const std::vector<glm::vec2>& path) {
    float total = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    return total;
}

TEST(GridPlanner, PathsGoAroundWallsAndKeepTheirClearance) {
    GridPlanner planner(Walled(), 0.5f, 0.75f);
    const glm::vec2 from{-5.0f, -5.0f};
    const glm::vec2 to{-5.0f, 5.0f};
    planner.SearchFrom(from);
    const std::vector<glm::vec2> path = planner.PathTo(to);
    ASSERT_GE(path.size(), 2u);
    const LevelLayout layout = Walled();
    bool rounded = false;
    for (const glm::vec2 p : path) {
        EXPECT_FALSE(layout.walls[0].Contains(p, 0.75f)) << p.x << ", " << p.y;
        rounded |= p.x > 6.0f;
    }
    EXPECT_TRUE(rounded) << "the only way is past the wall's open end";
    EXPECT_NEAR(planner.DistanceTo(to), Length(path), 1e-3f);
    EXPECT_GT(planner.DistanceTo(to), 2.0f * 11.0f) << "much longer than the 10 units straight through";
}

TEST(GridPlanner, ASealedOffPointCannotBeReached) {
    LevelLayout layout = Walled();
    layout.walls[0] = {{0.0f, 0.0f}, {20.0f, 1.0f}};  // from edge to edge
    GridPlanner planner(layout, 0.5f, 0.75f);
    planner.SearchFrom({0.0f, -5.0f});
    EXPECT_LT(planner.DistanceTo({0.0f, 5.0f}), 0.0f);
    EXPECT_TRUE(planner.PathTo({0.0f, 5.0f}).empty());
    EXPECT_GT(planner.DistanceTo({3.0f, -3.0f}), 0.0f);
}

TEST(GridPlanner, APointOnAnObstacleIsApproachedFromTheNearestFreeCell) {
    GridPlanner planner(Walled(), 0.5f, 0.75f);
    const glm::vec2 onWall{-2.0f, -0.6f};
    ASSERT_FALSE(planner.IsFree(onWall));
    const glm::vec2 free = planner.NearestFree(onWall);
    EXPECT_TRUE(planner.IsFree(free));
    EXPECT_LT(free.y, -1.25f) << "beyond the clearance, on the side the point is on";
    // The clearance edge is 0.65 away; the first free cell centre lies within half a cell more.
    EXPECT_LT(std::hypot(free.x - onWall.x, free.y - onWall.y), 0.65f + 0.75f);
}

// Stopping at the nearest goals gives the same distances and paths as the
// full search for those goals, in order, and leaves what lies beyond unknown.
TEST(GridPlanner, SearchingForTheNearestGoalsAgreesWithTheFullSearch) {
    GridPlanner full(Walled(), 0.5f, 0.75f);
    GridPlanner nearest(Walled(), 0.5f, 0.75f);
    const glm::vec2 from{-5.0f, -5.0f};
    // Behind the wall, near, far, on the wall itself (never reached), and a second goal on the first one's cell.
    const std::vector<glm::vec2> goals = {{-5.0f, 5.0f}, {-4.0f, -4.0f}, {8.0f, -8.0f}, {-2.0f, 0.0f}, {-4.1f, -4.1f}};
    full.SearchFrom(from);
    const std::vector<std::size_t> settled = nearest.SearchNearest(from, goals, 3);
    ASSERT_EQ(settled.size(), 3u);
    EXPECT_EQ(std::min(settled[0], settled[1]), 1u) << "the near goal and its cell mate come first";
    EXPECT_EQ(std::max(settled[0], settled[1]), 4u);
    EXPECT_EQ(settled[2], 2u);
    for (const std::size_t i : settled) {
        EXPECT_FLOAT_EQ(nearest.DistanceTo(goals[i]), full.DistanceTo(goals[i])) << i;
        EXPECT_EQ(nearest.PathTo(goals[i]), full.PathTo(goals[i])) << i;
    }
    EXPECT_GT(full.DistanceTo(goals[0]), full.DistanceTo(goals[2]));
    EXPECT_LT(nearest.DistanceTo(goals[0]), 0.0f) << "beyond the last goal needed: not known";
    // Every distance it does give is final, and none lies beyond the last goal it needed.
    const float last = nearest.DistanceTo(goals[settled.back()]);
    int known = 0;
    for (float x = -9.75f; x < 10.0f; x += 0.5f) {
        for (float z = -9.75f; z < 10.0f; z += 0.5f) {
            const float d = nearest.DistanceTo({x, z});
            if (d < 0.0f) continue;
            ++known;
            EXPECT_FLOAT_EQ(d, full.DistanceTo({x, z})) << x << ", " << z;
            EXPECT_LE(d, last + 1e-4f) << x << ", " << z;
        }
    }
    EXPECT_GT(known, 0);
    // Asking for more than can be reached settles every reachable goal.
    EXPECT_EQ(nearest.SearchNearest(from, goals, goals.size()).size(), 4u);
    EXPECT_FLOAT_EQ(nearest.DistanceTo(goals[0]), full.DistanceTo(goals[0]));
}

// Every good, pickup and the base of every shipped store can be driven to
// from the player's start, as the autoplayer plans: no good is walled in or
// too close to a wall to be swept, and no lane is too narrow for the cart.
TEST(GridPlanner, EveryGoodOfTheShippedStoresCanBeReachedFromTheStart) {
    platform::Log::SetEcho(false, false);
    testsupport::TempResources resources;
    resources.UseProjectResources();
    const std::vector<CustomLevel*> levels = platform::Resources::LoadAll<CustomLevel>(CustomLevel::ResourcesFolder);
    platform::Log::SetEcho(true, false);
    ASSERT_FALSE(levels.empty());
    for (const CustomLevel* level : levels) {
        SCOPED_TRACE(std::string(level->GetName()));
        const LevelLayout& layout = level->layout;
        GridPlanner planner(layout, Autoplayer::PlanningCell, Autoplayer::PlanningClearance);
        planner.SearchFrom(layout.playerStart);
        EXPECT_GT(planner.DistanceTo(planner.NearestFree(layout.base.center)), 0.0f) << "the base";
        int unreachable = 0;
        for (const ShelfLayout& shelf : layout.shelves) {
            for (const glm::vec2 good : shelf.goods) {
                const glm::vec2 approach = planner.NearestFree(good);
                const bool near = std::hypot(approach.x - good.x, approach.y - good.y) < Autoplayer::FinalApproach;
                if (!near || planner.DistanceTo(approach) < 0.0f) ++unreachable;
            }
        }
        EXPECT_EQ(unreachable, 0) << "of " << layout.GoodsCount() << " goods";
        for (const glm::vec2 pickup : layout.energyPickups) {
            EXPECT_GE(planner.DistanceTo(planner.NearestFree(pickup)), 0.0f) << pickup.x << ", " << pickup.y;
        }
    }
}


// The blocked cells are exactly those whose centre some obstacle, grown by
// the clearance, holds: over every shipped store and over obstacles that
// hang off the floor, lie beyond it, are thinner than a cell or sit on cell
// borders.
TEST(GridPlanner, BlockedCellsAreThoseWhoseCentreAnObstacleHolds) {
    platform::Log::SetEcho(false, false);
    testsupport::TempResources resources;
    resources.UseProjectResources();
    const std::vector<CustomLevel*> levels = platform::Resources::LoadAll<CustomLevel>(CustomLevel::ResourcesFolder);
    platform::Log::SetEcho(true, false);
    std::vector<LevelLayout> layouts;
    for (const CustomLevel* level : levels) layouts.push_back(level->layout);
    LevelLayout awkward;
    awkward.floorSize = {10.0f, 7.0f};
    awkward.walls = {{{-5.0f, 0.0f}, {3.0f, 1.0f}},  {{2.0f, 3.6f}, {2.0f, 2.0f}},   {{30.0f, 30.0f}, {1.0f, 1.0f}},
                     {{0.1f, -1.0f}, {0.05f, 0.05f}}, {{1.0f, 1.0f}, {0.5f, 0.0f}},  {{-3.0f, -3.25f}, {1.0f, 1.5f}},
                     {{-40.0f, 0.0f}, {100.0f, 0.2f}}};
    layouts.push_back(awkward);
    for (const float clearance : {0.0f, 0.75f}) {
        for (const LevelLayout& layout : layouts) {
            const float cell = 0.5f;
            GridPlanner planner(layout, cell, clearance);
            const std::vector<GroundBox> obstacles = layout.Obstacles();
            const glm::vec2 origin = -layout.floorSize * 0.5f;
            int blocked = 0;
            for (int z = 0; z < planner.depth(); ++z) {
                for (int x = 0; x < planner.width(); ++x) {
                    const glm::vec2 centre = origin + (glm::vec2(static_cast<float>(x), static_cast<float>(z)) + 0.5f) * cell;
                    bool held = false;
                    for (const GroundBox& box : obstacles) held = held || box.Contains(centre, clearance);
                    blocked += held ? 1 : 0;
                    EXPECT_EQ(planner.IsFree(centre), !held) << x << ", " << z << " with clearance " << clearance;
                }
            }
            EXPECT_GT(blocked, 0);
        }
    }
}

// A search starts from nothing, whatever the searches before it reached.
TEST(GridPlanner, ASearchKeepsNothingOfTheOnesBefore) {
    GridPlanner reused(Walled(), 0.5f, 0.75f);
    const std::vector<glm::vec2> goals = {{-4.0f, -4.0f}, {8.0f, 8.0f}};
    reused.SearchFrom({8.0f, 8.0f});
    reused.SearchNearest({-8.0f, 8.0f}, goals, 1);
    reused.SearchNearest({-5.0f, -5.0f}, goals, 1);
    GridPlanner fresh(Walled(), 0.5f, 0.75f);
    fresh.SearchNearest({-5.0f, -5.0f}, goals, 1);
    int known = 0;
    for (float x = -9.75f; x < 10.0f; x += 0.5f) {
        for (float z = -9.75f; z < 10.0f; z += 0.5f) {
            EXPECT_EQ(reused.DistanceTo({x, z}), fresh.DistanceTo({x, z})) << x << ", " << z;
            EXPECT_EQ(reused.PathTo({x, z}), fresh.PathTo({x, z})) << x << ", " << z;
            known += fresh.DistanceTo({x, z}) >= 0.0f ? 1 : 0;
        }
    }
    EXPECT_GT(known, 0);
    EXPECT_LT(fresh.DistanceTo({8.0f, 8.0f}), 0.0f) << "the far corner lies beyond the one goal needed";
}

}  // namespace
}  // namespace sr::app
