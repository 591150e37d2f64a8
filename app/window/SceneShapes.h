#pragma once
// What the window draws of the 3D scene, gathered from the scene each frame: every renderer and
// every collider of an object drawn by no renderer, as simple shapes coloured by their material or
// their role, and the scene's lights. Plain data: the GL code only uploads it.
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"

namespace window {

// The meshes the window has; a capsule is drawn as a cylinder between two spheres. The ground is a
// flat grid, fine enough for the haze computed at its corners.
enum class MeshKind { Box, Sphere, Cylinder, Ground };
constexpr int kMeshCount = 4;

struct ShapeInstance {
    MeshKind mesh;
    engine::Matrix4x4 model;  // the unit mesh (a cube of side 1 at the origin) to the world
    engine::Color color;
};

struct PointLight {
    engine::Vector3 position;
    engine::Color color;  // times the intensity
    float range;
};

struct SceneLights {
    engine::Vector3 sunDirection{0, -1, 0};  // the way the sunlight travels
    engine::Color sunColor{};                // times the intensity; black at night
    engine::Color sky{};                     // background and far haze
    engine::Color skyAmbient{}, groundAmbient{};
    std::vector<PointLight> points;  // at most kMaxPointLights
};
constexpr int kMaxPointLights = 4;

// Appends the scene's shapes: first the ground plane, at y 0 or under the lowest renderer of the
// scene that no rigid body moves, whichever is lower.
void CollectShapes(std::vector<ShapeInstance>& out);
// Leaves out the shapes wholly outside the view (each tested by the sphere round its box), so that
// the software renderer spends nothing on them.
void CullToView(std::vector<ShapeInstance>& shapes, const engine::CameraView& view, float aspect);
SceneLights CollectLights();

}  // namespace window
