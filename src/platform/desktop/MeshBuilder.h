#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/desktop/LookTable.h"

namespace platform::desktop {

// Triangles of one shape: positions and normals, indexed.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;
};

// Builds the solid shapes on the CPU, sized as the engine's primitives:
// Box 1 x 1 x 1, Sphere of diameter 1, Cylinder of diameter 1 and height 2,
// Plane and Tiles 10 x 10 facing up, Blob 1 x 1 facing up, Quad 1 x 1 facing -z, Cone of diameter 1 and
// height 1 (base at -0.5), Torus of outer diameter 1, Gem an octahedron 1 tall;
// all centred on the origin. Normals point outwards and have unit length.
class MeshBuilder {
public:
    static MeshData Build(Shape shape);
};

}  // namespace platform::desktop
