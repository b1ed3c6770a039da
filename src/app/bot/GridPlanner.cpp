#include "app/bot/GridPlanner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace sr::app {

namespace {
constexpr float Unreached = std::numeric_limits<float>::infinity();
constexpr float Diagonal = 1.41421356f;

// The eight neighbours in the order the search relaxes them (row below,
// own row, row above; left to right), which decides ties between equal paths.
struct Neighbour {
    int dx;
    int dz;
};
constexpr Neighbour NeighbourOffsets[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

// A distance (finite, never negative) and a cell as one key whose unsigned
// order is the order of the pairs: the bits of a non-negative float grow
// with its value.
std::uint64_t OpenKey(float distance, int cell) {
    return (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(distance)) << 32) |
           static_cast<std::uint32_t>(cell);
}
float KeyDistance(std::uint64_t key) { return std::bit_cast<float>(static_cast<std::uint32_t>(key >> 32)); }
int KeyCell(std::uint64_t key) { return static_cast<int>(static_cast<std::uint32_t>(key)); }
}  // namespace

GridPlanner::GridPlanner(const LevelLayout& layout, float cell, float clearance)
    : cell_(std::max(cell, 0.1f)), origin_(-layout.floorSize * 0.5f) {
    width_ = std::max(1, static_cast<int>(std::ceil(layout.floorSize.x / cell_)));
    depth_ = std::max(1, static_cast<int>(std::ceil(layout.floorSize.y / cell_)));
    blocked_.assign(static_cast<std::size_t>(width_) * depth_, 0);
    // Each obstacle tests only the cells around it: a cell is blocked when
    // any obstacle, grown by the clearance, holds its centre.
    for (const GroundBox& box : layout.Obstacles()) {
        const glm::vec2 half = box.size * 0.5f + glm::vec2(clearance);
        const glm::vec2 low = box.center - half;
        const glm::vec2 high = box.center + half;
        // A box with a NaN in its bounds holds no point.
        if (std::isnan(low.x) || std::isnan(low.y) || std::isnan(high.x) || std::isnan(high.y)) continue;
        const auto [x0, x1] = CellsAround(low.x, high.x, origin_.x, width_);
        const auto [z0, z1] = CellsAround(low.y, high.y, origin_.y, depth_);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                if (box.Contains(CentreOf(z * width_ + x), clearance)) blocked_[static_cast<std::size_t>(z) * width_ + x] = 1;
            }
        }
    }
    moves_.assign(blocked_.size(), 0);
    for (int z = 0; z < depth_; ++z) {
        for (int x = 0; x < width_; ++x) {
            std::uint8_t allowed = 0;
            for (int k = 0; k < 8; ++k) {
                const int dx = NeighbourOffsets[k].dx;
                const int dz = NeighbourOffsets[k].dz;
                if (!InGrid(x + dx, z + dz)) continue;
                if (blocked_[static_cast<std::size_t>((z + dz) * width_ + x + dx)] != 0) continue;
                // A diagonal step may not cut the corner of a blocked cell.
                if (dx != 0 && dz != 0 &&
                    (blocked_[static_cast<std::size_t>(z * width_ + x + dx)] != 0 ||
                     blocked_[static_cast<std::size_t>((z + dz) * width_ + x)] != 0)) {
                    continue;
                }
                allowed = static_cast<std::uint8_t>(allowed | (1u << k));
            }
            moves_[static_cast<std::size_t>(z) * width_ + x] = allowed;
        }
    }
    distance_.assign(blocked_.size(), Unreached);
    previous_.assign(blocked_.size(), -1);
    goalHead_.assign(blocked_.size(), -1);
    goalHere_.assign((blocked_.size() + 63) / 64, 0);
}

std::pair<int, int> GridPlanner::CellsAround(float low, float high, float origin, int count) const {
    // The cells whose centres may lie in [low, high], a cell wider on each
    // side than the exact bounds so rounding cannot leave one out.
    const float first = std::clamp((low - origin) / cell_ - 1.5f, 0.0f, static_cast<float>(count - 1));
    const float last = std::clamp((high - origin) / cell_ + 0.5f, 0.0f, static_cast<float>(count - 1));
    return {static_cast<int>(std::floor(first)), static_cast<int>(std::ceil(last))};
}

int GridPlanner::IndexOf(glm::vec2 point) const {
    const glm::vec2 local = (point - origin_) / cell_;
    const int x = std::clamp(static_cast<int>(std::floor(local.x)), 0, width_ - 1);
    const int z = std::clamp(static_cast<int>(std::floor(local.y)), 0, depth_ - 1);
    return z * width_ + x;
}

glm::vec2 GridPlanner::CentreOf(int index) const {
    const int x = index % width_;
    const int z = index / width_;
    return origin_ + (glm::vec2(static_cast<float>(x), static_cast<float>(z)) + 0.5f) * cell_;
}

bool GridPlanner::IsFree(glm::vec2 point) const { return blocked_[static_cast<std::size_t>(IndexOf(point))] == 0; }

glm::vec2 GridPlanner::NearestFree(glm::vec2 point, float reach) const {
    const int start = IndexOf(point);
    if (blocked_[static_cast<std::size_t>(start)] == 0) return CentreOf(start);
    const int sx = start % width_;
    const int sz = start / width_;
    const int rings = static_cast<int>(std::ceil(reach / cell_));
    float best = Unreached;
    int found = -1;
    for (int r = 1; r <= rings && found < 0; ++r) {
        for (int dz = -r; dz <= r; ++dz) {
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dz)) != r || !InGrid(sx + dx, sz + dz)) continue;
                const int index = (sz + dz) * width_ + sx + dx;
                if (blocked_[static_cast<std::size_t>(index)] != 0) continue;
                const glm::vec2 d = CentreOf(index) - point;
                const float length = d.x * d.x + d.y * d.y;
                if (length < best) {
                    best = length;
                    found = index;
                }
            }
        }
    }
    return found >= 0 ? CentreOf(found) : point;
}

template <typename Settled>
void GridPlanner::Search(glm::vec2 origin, Settled&& settled) {
    // Only the cells the last search reached hold anything: clear those.
    for (const int cell : reached_) {
        distance_[static_cast<std::size_t>(cell)] = Unreached;
        previous_[static_cast<std::size_t>(cell)] = -1;
    }
    reached_.clear();
    const int start = IndexOf(NearestFree(origin));
    if (blocked_[static_cast<std::size_t>(start)] != 0) return;
    int offsets[8];
    float steps[8];
    for (int k = 0; k < 8; ++k) {
        offsets[k] = NeighbourOffsets[k].dz * width_ + NeighbourOffsets[k].dx;
        steps[k] = (NeighbourOffsets[k].dx != 0 && NeighbourOffsets[k].dz != 0 ? Diagonal : 1.0f) * cell_;
    }
    // Dijkstra, smallest (distance, cell) first. Entries are never equal (a
    // cell is queued again only with a shorter distance), so the order in
    // which cells are settled, and with it every tie, is fixed by the keys
    // alone. They are taken bucket by bucket, each bucket sorted when its
    // turn comes; an entry filed into the bucket being taken goes into its
    // sorted remainder (it is larger than every key taken so far).
    for (auto& bucket : open_) bucket.clear();
    const auto file = [this](float distance, int cell, std::size_t current, std::size_t cursor) {
        const std::uint64_t key = OpenKey(distance, cell);
        const auto index = std::max(current, static_cast<std::size_t>(distance / cell_));
        if (index >= open_.size()) open_.resize(index + 1);
        std::vector<std::uint64_t>& bucket = open_[index];
        if (index == current) {
            bucket.insert(std::upper_bound(bucket.begin() + static_cast<std::ptrdiff_t>(cursor), bucket.end(), key), key);
        } else {
            bucket.push_back(key);
        }
    };
    distance_[static_cast<std::size_t>(start)] = 0.0f;
    reached_.push_back(start);
    file(0.0f, start, 0, 0);
    for (std::size_t current = 0; current < open_.size(); ++current) {
        std::sort(open_[current].begin(), open_[current].end());
        for (std::size_t cursor = 0; cursor < open_[current].size();) {
            const std::uint64_t top = open_[current][cursor++];
            const float d = KeyDistance(top);
            const int at = KeyCell(top);
            if (d > distance_[static_cast<std::size_t>(at)]) continue;
            if (settled(at)) {
                // Cells reached but not settled hold estimates: make them
                // unknown. Their entries still open are the ones whose
                // distance is the cell's own (the others are stale).
                for (std::size_t rest = current; rest < open_.size(); ++rest) {
                    for (std::size_t i = rest == current ? cursor : 0; i < open_[rest].size(); ++i) {
                        const int cell = KeyCell(open_[rest][i]);
                        if (KeyDistance(open_[rest][i]) != distance_[static_cast<std::size_t>(cell)]) continue;
                        distance_[static_cast<std::size_t>(cell)] = Unreached;
                        previous_[static_cast<std::size_t>(cell)] = -1;
                    }
                }
                return;
            }
            const unsigned allowed = moves_[static_cast<std::size_t>(at)];
            for (int k = 0; k < 8; ++k) {
                if ((allowed & (1u << k)) == 0) continue;
                const int next = at + offsets[k];
                const float reached = d + steps[k];
                if (reached < distance_[static_cast<std::size_t>(next)]) {
                    if (distance_[static_cast<std::size_t>(next)] == Unreached) reached_.push_back(next);
                    distance_[static_cast<std::size_t>(next)] = reached;
                    previous_[static_cast<std::size_t>(next)] = at;
                    file(reached, next, current, cursor);
                }
            }
        }
        open_[current].clear();
    }
}

void GridPlanner::SearchFrom(glm::vec2 origin) {
    Search(origin, [](int) { return false; });
}

const std::vector<std::size_t>& GridPlanner::SearchNearest(glm::vec2 origin, const std::vector<glm::vec2>& goals,
                                                           std::size_t enough) {
    settledGoals_.clear();
    goalNext_.resize(goals.size());
    goalCells_.resize(goals.size());
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const auto cell = static_cast<std::size_t>(IndexOf(goals[i]));
        goalCells_[i] = static_cast<int>(cell);
        goalNext_[i] = goalHead_[cell];
        goalHead_[cell] = static_cast<int>(i);
        goalHere_[cell / 64] |= std::uint64_t{1} << (cell % 64);
    }
    if (enough > 0) {
        Search(origin, [this, enough](int at) {
            const auto cell = static_cast<std::size_t>(at);
            // Most settled cells hold no goal, and then nothing changes.
            if ((goalHere_[cell / 64] >> (cell % 64) & 1u) == 0) return false;
            for (int goal = goalHead_[cell]; goal >= 0; goal = goalNext_[static_cast<std::size_t>(goal)]) {
                settledGoals_.push_back(static_cast<std::size_t>(goal));
            }
            return settledGoals_.size() >= enough;
        });
    }
    for (const int cell : goalCells_) {
        goalHead_[static_cast<std::size_t>(cell)] = -1;
        goalHere_[static_cast<std::size_t>(cell) / 64] = 0;
    }
    return settledGoals_;
}

float GridPlanner::DistanceTo(glm::vec2 point) const {
    const float d = distance_[static_cast<std::size_t>(IndexOf(point))];
    return std::isinf(d) ? -1.0f : d;
}

std::vector<glm::vec2> GridPlanner::PathTo(glm::vec2 point) const {
    std::vector<glm::vec2> path;
    int at = IndexOf(point);
    if (std::isinf(distance_[static_cast<std::size_t>(at)])) return path;
    while (at >= 0) {
        path.push_back(CentreOf(at));
        at = previous_[static_cast<std::size_t>(at)];
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace sr::app
