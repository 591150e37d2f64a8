#pragma once
// Draws the scene's shapes with OpenGL: one instanced draw per mesh, lit per vertex by the sun,
// the sky and ground ambient and up to four point lights, hazed towards the sky in the distance.
#include <string>
#include <utility>
#include <vector>

#include "Gl.h"
#include "SceneShapes.h"
#include "engine/camera.h"

namespace window {

class WorldRenderer {
  public:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    ~WorldRenderer();
    bool Init(std::string& error);
    // Clears to the sky and draws the shapes from the view into a viewport of `size` pixels.
    void Draw(const std::vector<ShapeInstance>& shapes, const SceneLights& lights,
              const engine::CameraView& view, engine::Vector2 size);

  private:
    struct MeshBuffers {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    GLuint program_ = 0;
    GLuint instances_ = 0;
    MeshBuffers meshes_[kMeshCount];
    std::vector<std::pair<float, const ShapeInstance*>> order_;  // drawing order within each mesh
    std::vector<float> staging_;
    size_t capacity_ = 0;  // bytes in the instance buffer
};

}  // namespace window
