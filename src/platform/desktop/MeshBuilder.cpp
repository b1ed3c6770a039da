/*
 * Generates the vertices and indices of each primitive in code. MeshBuilder::Build picks a
 * generator by shape, and each call returns a fresh mesh with no state shared between calls. Flat
 * faces go through AddQuad, the cylinder and cone through Revolve, and the sphere and torus are
 * grids of vertices joined by index arithmetic. Throughout, positions and normals grow in step,
 * because one index addresses both, and vertices are duplicated wherever neighbouring faces need
 * different normals.
 */
#include "platform/desktop/MeshBuilder.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace platform::desktop {
namespace {

// Appends a flat quad as the triangles a-b-c and a-c-d, so the corners must be given in order
// around the edge. Indices start from the current vertex count, which lets several quads share one
// mesh: the second quad of a box uses 4 to 7.
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const glm::vec3 p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            // The two axes that span the face; with `axis` they cover all three components, so
            // each corner is fully written. For axis 1 they are 2 and 0.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            glm::vec3 corners[4];
            const float us[4] = {-h, h, h, -h};
            const float vs[4] = {-h, -h, h, h};
            for (int i = 0; i < 4; ++i) {
                corners[i][axis] = sign * h;
                corners[i][u] = us[i];
                corners[i][v] = vs[i];
            }
            AddQuad(m, corners[0], corners[1], corners[2], corners[3], n);
        }
    }
    return m;
}

// Rows run from the top pole to the bottom one, and each holds segments + 1 vertices, the last at
// the same place as the first to close the seam. The defaults give 13 rows of 19, or 247 vertices.
MeshData Sphere(int rings = 12, int segments = 18) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        const float phi = std::numbers::pi_v<float> * static_cast<float>(r) / rings;
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            // On a sphere about the origin the unit normal is also the direction of the point, so
            // half of it gives diameter 1.
            m.positions.push_back(n * 0.5f);
            m.normals.push_back(n);
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // `a` is a vertex and `b` the one below it in the next row: with 18 segments, r = 1
            // and s = 0 give 19 and 38. In the first and last rows one triangle of each pair
            // collapses at the pole.
            const auto a = static_cast<std::uint32_t>(r * (segments + 1) + s);
            const auto b = a + static_cast<std::uint32_t>(segments + 1);
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return m;
}

// A solid of revolution about y from a profile of (radius, y) points, with
// flat caps where the profile starts or ends at a radius above zero.
MeshData Revolve(const std::vector<glm::vec2>& profile, int segments) {
    MeshData m;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 p0 = profile[i];
        const glm::vec2 p1 = profile[i + 1];
        const glm::vec2 edge = p1 - p0;
        // Outward normal of the profile segment in (radius, y).
        const glm::vec2 n2 = glm::normalize(glm::vec2(edge.y, -edge.x));
        for (int s = 0; s < segments; ++s) {
            const float t0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
            const float t1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s + 1) / segments;
            auto at = [](glm::vec2 p, float t) { return glm::vec3(p.x * std::cos(t), p.y, p.x * std::sin(t)); };
            auto normal = [&](float t) { return glm::normalize(glm::vec3(n2.x * std::cos(t), n2.y, n2.x * std::sin(t))); };
            // Each quad has its own four vertices. Normals vary with the angle, so the side shades
            // smoothly around, while a bend between two profile segments would stay sharp.
            const auto base = static_cast<std::uint32_t>(m.positions.size());
            m.positions.insert(m.positions.end(), {at(p0, t0), at(p1, t0), at(p1, t1), at(p0, t1)});
            m.normals.insert(m.normals.end(), {normal(t0), normal(t0), normal(t1), normal(t1)});
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    auto cap = [&](glm::vec2 p, float ny) {
        // A radius of zero is already closed to a point, such as the tip of the cone, and needs no
        // cap.
        if (p.x <= 0.0f) return;
        const auto centre = static_cast<std::uint32_t>(m.positions.size());
        m.positions.push_back({0.0f, p.y, 0.0f});
        m.normals.push_back({0.0f, ny, 0.0f});
        // The rim repeats its first point at the end, so the fan below can use centre + 2 + s for
        // the last segment without wrapping round.
        for (int s = 0; s <= segments; ++s) {
            const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
            m.positions.push_back({p.x * std::cos(t), p.y, p.x * std::sin(t)});
            m.normals.push_back({0.0f, ny, 0.0f});
        }
        for (int s = 0; s < segments; ++s) {
            m.indices.insert(m.indices.end(), {centre, centre + 1 + static_cast<std::uint32_t>(s),
                                               centre + 2 + static_cast<std::uint32_t>(s)});
        }
    };
    // The lower end faces down and the upper end up, whichever of the two the profile starts with.
    cap(profile.front(), profile.front().y < profile.back().y ? -1.0f : 1.0f);
    cap(profile.back(), profile.front().y < profile.back().y ? 1.0f : -1.0f);
    return m;
}

MeshData Torus(int rings = 20, int sides = 10) {
    MeshData m;
    // The two radii add up to the outer radius of 0.5 and leave a hole of radius 0.25; change them
    // together to keep the outer size.
    const float major = 0.375f;
    const float minor = 0.125f;
    for (int r = 0; r <= rings; ++r) {
        const float u = 2.0f * std::numbers::pi_v<float> * static_cast<float>(r) / rings;
        for (int s = 0; s <= sides; ++s) {
            const float v = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / sides;
            // The centre of the tube at angle `u`; the normal points from here to the surface, not
            // from the origin.
            const glm::vec3 centre(major * std::cos(u), 0.0f, major * std::sin(u));
            const glm::vec3 n(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
            m.positions.push_back(centre + n * minor);
            m.normals.push_back(n);
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const auto a = static_cast<std::uint32_t>(r * (sides + 1) + s);
            const auto b = a + static_cast<std::uint32_t>(sides + 1);
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return m;
}

MeshData Gem() {
    MeshData m;
    const glm::vec3 top(0.0f, 0.5f, 0.0f);
    const glm::vec3 bottom(0.0f, -0.5f, 0.0f);
    const glm::vec3 ring[4] = {{0.4f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.4f}, {-0.4f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.4f}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 a = ring[i];
        const glm::vec3 b = ring[(i + 1) % 4];
        for (const glm::vec3 apex : {top, bottom}) {
            // The order of a, b and apex does not settle which way the cross product points, so it
            // is checked against the face's midpoint, which lies outwards from the origin. For the
            // first top face the raw product is (-0.2, -0.16, -0.2) before scaling, and it is
            // flipped. This relies on the gem being centred on the origin.
            glm::vec3 n = glm::normalize(glm::cross(b - a, apex - a));
            if (glm::dot(n, (a + b + apex) / 3.0f) < 0.0f) n = -n;
            const auto base = static_cast<std::uint32_t>(m.positions.size());
            m.positions.insert(m.positions.end(), {a, b, apex});
            m.normals.insert(m.normals.end(), {n, n, n});
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
        }
    }
    return m;
}

}  // namespace

MeshData MeshBuilder::Build(Shape shape) {
    switch (shape) {
        case Shape::Box: return Box();
        case Shape::Sphere: return Sphere();
        case Shape::Cylinder: return Revolve({{0.5f, -1.0f}, {0.5f, 1.0f}}, 20);
        case Shape::Cone: return Revolve({{0.5f, -0.5f}, {0.0f, 0.5f}}, 20);
        case Shape::Torus: return Torus();
        case Shape::Gem: return Gem();
        case Shape::Plane:
        // Tiles shares the plane's geometry; nothing in the mesh tells the two apart.
        case Shape::Tiles: {
            MeshData m;
            AddQuad(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
            return m;
        }
        case Shape::Quad: {
            MeshData m;
            AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
            return m;
        }
        case Shape::Blob: {
            MeshData m;
            AddQuad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
            return m;
        }
        // Count is no real shape. It falls through to the box below, as does a value outside the
        // enum, so the caller gets a drawable mesh either way.
        case Shape::Count: break;
    }
    return Box();
}

}  // namespace platform::desktop
