#pragma once

namespace platform {

// The built-in meshes a MeshRenderer can draw, each of unit size centred on
// its object (the plane and the quad face up and towards -z respectively, as
// the engine's primitives do): Cube 1 x 1 x 1, Sphere of diameter 1, Plane
// 10 x 10 on the ground, Cylinder of diameter 1 and height 2, Quad 1 x 1.
enum class MeshKind { Cube, Sphere, Plane, Cylinder, Quad };

}  // namespace platform
