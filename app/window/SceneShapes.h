#pragma once
// What the window draws of the 3D scene, gathered from the scene each frame: every object that the
// game's vocabulary gives a kind, as its kind's shape (faint where it is seen through, or holds the
// player hanging from it, so that she shows); every other renderer, and the colliders of
// objects drawn by nothing else, as the simple shape that fills its box; particles as small discs
// facing the view (or tumbling cubes); what a hit cue marks, flashing; the scene's ground, scenery
// and the shapes the game places from its state; and the scene's lights. Plain data: the GL code
// only uploads it.
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/presentation.h"

namespace window {

// The meshes the window has; a capsule is drawn as a cylinder between two spheres. The small ones
// are coarser copies for things under half a metre. The ground is a flat grid, fine enough for the
// haze computed at its corners.
enum class MeshKind { Box, Sphere, Cylinder, Cone, SmallSphere, SmallCylinder, SmallCone, Disc, Ground };
constexpr int kMeshCount = 9;

struct ShapeInstance {
    MeshKind mesh;
    engine::Matrix4x4 model;  // the unit mesh (a cube of side 1 at the origin) to the world
    engine::Color color;      // an alpha below 1 is drawn see-through, after everything solid
    float glow = 0.0f;        // 1: lit by itself
    bool billboard = false;   // turned to face the view, about the model's centre, at its x scale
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

// The ground plane when the scene's look says nothing of it.
constexpr engine::Color kGroundColor{0.42f, 0.62f, 0.30f, 1.0f};
// Shapes that are no kind of the game's and have no colour of their own.
constexpr engine::Color kPlainColor{0.72f, 0.72f, 0.74f, 1.0f};

// Appends the scene's shapes: first the ground plane (unless the scene's look has none, at y 0 or
// under the lowest plain renderer of the scene that no rigid body moves, whichever is lower), then the
// objects in creation order, the particles, the scenery and the game's placed shapes.
void CollectShapes(std::vector<ShapeInstance>& out);
// The instances of one look on an object whose pose is `pose` (its renderer's box for a look
// fitted to it), flashed towards white by `flash` (0 to 1) and faded when seen through.
void AddLook(std::vector<ShapeInstance>& out, const engine::Look& look, const engine::Matrix4x4& pose,
             float flash, bool seeThrough);
// Leaves out the shapes wholly outside the view (each tested by the sphere round its box), so that
// the software renderer spends nothing on them.
void CullToView(std::vector<ShapeInstance>& shapes, const engine::CameraView& view, float aspect);
SceneLights CollectLights();

}  // namespace window
