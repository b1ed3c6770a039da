#include "app/bot/GridPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace sr::app {

namespace {
constexpr float Unreached = std::numeric_limits<float>::infinity();
constexpr float Diagonal = 1.41421356f;
}  // namespace

GridPlanner::GridPlanner(const LevelLayout& layout, float cell, float clearance)
    : cell_(std::max(cell, 0.1f)), origin_(-layout.floorSize * 0.5f) {
    width_ = std::max(1, static_cast<int>(std::ceil(layout.floorSize.x / cell_)));
    depth_ = std::max(1, static_cast<int>(std::ceil(layout.floorSize.y / cell_)));
    blocked_.assign(static_cast<std::size_t>(width_) * depth_, 0);
    const std::vector<GroundBox> obstacles = layout.Obstacles();
    for (int z = 0; z < depth_; ++z) {
        for (int x = 0; x < width_; ++x) {
            const glm::vec2 centre = CentreOf(z * width_ + x);
            for (const GroundBox& box : obstacles) {
                if (box.Contains(centre, clearance)) {
                    blocked_[static_cast<std::size_t>(z) * width_ + x] = 1;
                    break;
                }
            }
        }
    }
    distance_.assign(blocked_.size(), Unreached);
    previous_.assign(blocked_.size(), -1);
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

void GridPlanner::SearchFrom(glm::vec2 origin) {
    std::fill(distance_.begin(), distance_.end(), Unreached);
    std::fill(previous_.begin(), previous_.end(), -1);
    const int start = IndexOf(NearestFree(origin));
    if (blocked_[static_cast<std::size_t>(start)] != 0) return;
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    distance_[static_cast<std::size_t>(start)] = 0.0f;
    open.emplace(0.0f, start);
    while (!open.empty()) {
        const auto [d, at] = open.top();
        open.pop();
        if (d > distance_[static_cast<std::size_t>(at)]) continue;
        const int x = at % width_;
        const int z = at / width_;
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dz == 0) || !InGrid(x + dx, z + dz)) continue;
                const int next = (z + dz) * width_ + x + dx;
                if (blocked_[static_cast<std::size_t>(next)] != 0) continue;
                // A diagonal step may not cut the corner of a blocked cell.
                if (dx != 0 && dz != 0 &&
                    (blocked_[static_cast<std::size_t>(z * width_ + x + dx)] != 0 ||
                     blocked_[static_cast<std::size_t>((z + dz) * width_ + x)] != 0)) {
                    continue;
                }
                const float step = (dx != 0 && dz != 0 ? Diagonal : 1.0f) * cell_;
                if (d + step < distance_[static_cast<std::size_t>(next)]) {
                    distance_[static_cast<std::size_t>(next)] = d + step;
                    previous_[static_cast<std::size_t>(next)] = at;
                    open.emplace(d + step, next);
                }
            }
        }
    }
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
