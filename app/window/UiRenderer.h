#pragma once
// Draws a laid-out interface frame over the 3D picture: quads (filled or round) and texts,
// batched by texture, blended, in the frame's order.
#include <string>
#include <vector>

#include "Gl.h"
#include "Text.h"
#include "UiLayout.h"

namespace window {

class UiRenderer {
  public:
    explicit UiRenderer(TextCache& text) : text_(text) {}
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();
    bool Init(std::string& error);
    void Draw(const UiFrame& frame, engine::Vector2 size);

  private:
    void Quad(const Rect& r, engine::Color c, float mode, float u0 = 0, float v0 = 0, float u1 = 1,
              float v1 = 1, engine::Vector2 shade = {});
    void DrawText(const UiItem& item);
    void Use(GLuint texture);  // quads from here on sample this texture

    TextCache& text_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    // The frame's quads go into one buffer, uploaded once and drawn in runs of one texture: writing
    // a buffer between draws would make the software renderer wait for the draw before.
    struct Run {
        GLuint texture;
        GLint first;
        GLsizei count = 0;
    };
    std::vector<Run> runs_;
    std::vector<float> vertices_;
    size_t capacity_ = 0;
};

}  // namespace window
