#pragma once
// The window's low-poly unit meshes, drawn instanced: a cube of side 1, a sphere of diameter 1
// (8 rings of 12 segments), a cylinder and a cone of diameter and height 1 standing on y (12 sides),
// all centred on the origin; coarser ones of each round shape for small things (4 rings of 6, 6
// sides); a hexagonal disc facing -z for billboards; and the ground: a grid of 24 by 24 cells over
// the unit square at y 0, facing up. Vertices are position and normal; every triangle winds so that
// the cross product of its edges points outwards.
#include <cstdint>
#include <vector>

#include "SceneShapes.h"

namespace window {

struct MeshData {
    std::vector<float> vertices;  // x, y, z, nx, ny, nz
    std::vector<uint16_t> indices;
};

MeshData MakeMesh(MeshKind kind);

}  // namespace window
