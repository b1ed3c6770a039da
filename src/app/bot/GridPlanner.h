#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "gameplay/LevelLayout.h"

namespace sr::app {

// Path planning over a level's floor: a grid of square cells where a cell is
// blocked when its centre lies within `clearance` of a wall or a shelf, so a
// path of free cells keeps the player's body off them. Distances are
// computed from one origin to every cell at once (Dijkstra over the eight
// neighbours, diagonals only between two free sides), so choosing the
// nearest of many goals costs one search.
class GridPlanner {
public:
    // Plans over `layout`'s floor with cells of `cell` units.
    GridPlanner(const LevelLayout& layout, float cell, float clearance);

    // Whether the ground point lies on a free cell of the floor.
    bool IsFree(glm::vec2 point) const;
    // The free cell nearest to `point` (searching outwards up to `reach`
    // units), as its centre; `point` itself when none is found.
    glm::vec2 NearestFree(glm::vec2 point, float reach = 3.0f) const;

    // Computes the distance of every cell from `origin` (moved to the
    // nearest free cell first). Valid until the next call.
    void SearchFrom(glm::vec2 origin);
    // Searches from `origin` only until `enough` of `goals` (each taken at
    // its cell) have their final distance, and returns those goals' indices,
    // nearest first. Their distances and paths are then valid; those of cells
    // further off are unknown (negative) until the next search.
    const std::vector<std::size_t>& SearchNearest(glm::vec2 origin, const std::vector<glm::vec2>& goals,
                                                  std::size_t enough);
    // The path length from the last origin to `point`'s cell; negative when
    // it cannot be reached.
    float DistanceTo(glm::vec2 point) const;
    // The cell centres from the last origin to `point`'s cell, origin first;
    // empty when it cannot be reached.
    std::vector<glm::vec2> PathTo(glm::vec2 point) const;

    float cellSize() const { return cell_; }
    int width() const { return width_; }
    int depth() const { return depth_; }

private:
    int IndexOf(glm::vec2 point) const;
    // The first and last cell along one axis (`count` cells from `origin`)
    // whose centre can lie between `low` and `high`; clamped to the grid.
    std::pair<int, int> CellsAround(float low, float high, float origin, int count) const;
    glm::vec2 CentreOf(int index) const;
    bool InGrid(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < depth_; }
    // The search; `settled(cell)` is told of each cell whose distance is
    // final, in order, and ends the search by returning true.
    template <typename Settled>
    void Search(glm::vec2 origin, Settled&& settled);

    float cell_;
    glm::vec2 origin_;  // the floor's lower corner
    int width_ = 0;
    int depth_ = 0;
    std::vector<std::uint8_t> blocked_;
    // Per cell, one bit per neighbour a step may go to (in the order of
    // NeighbourOffsets), worked out once: the search runs every few frames.
    std::vector<std::uint8_t> moves_;
    std::vector<float> distance_;
    std::vector<int> previous_;
    // The cells the last search gave a distance, so the next one clears
    // only those (a search for the nearest goals reaches a small part of the floor).
    std::vector<int> reached_;
    // The search's open list, kept between searches so that it allocates
    // only once: (distance, cell) packed into one ordered key, filed by
    // whole cells of distance (a step is at least one cell long, so a search
    // never files an entry below the bucket it is taking entries from).
    std::vector<std::vector<std::uint64_t>> open_;
    // SearchNearest's goals: per cell the first goal on it (-1: none), per
    // goal the next one on the same cell; and the goals settled so far.
    std::vector<int> goalHead_;
    std::vector<int> goalNext_;
    // One bit per cell, set where a goal is (small enough to stay in the
    // nearest cache while the search asks it of every cell it settles), and
    // the goals' cells, to clear both afterwards.
    std::vector<std::uint64_t> goalHere_;
    std::vector<int> goalCells_;
    std::vector<std::size_t> settledGoals_;
};

}  // namespace sr::app
