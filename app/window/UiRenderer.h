#pragma once
// Draws a laid-out interface frame over the 3D picture: quads (filled or round) and texts,
// batched by texture, blended, in the frame's order. The world's marks come first and show only
// where no part of the display lies over them (the display's shapes are drawn into the depth
// buffer first, where they overlap a mark).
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
    // What a run of quads is: the world's marks, the display, and the display's shapes drawn as a
    // mask over the marks.
    enum class Layer { World, Display, Mask };
    void Quad(const Rect& r, engine::Color c, float mode, float u0 = 0, float v0 = 0, float u1 = 1,
              float v1 = 1, engine::Vector2 shade = {});
    void Emit(const UiItem& item);
    void DrawText(const UiItem& item);
    void Use(GLuint texture);  // quads from here on sample this texture, in the current layer
    bool OverMarks(const UiItem& item) const;
    void DrawRuns(Layer layer);

    TextCache& text_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    // The frame's quads go into one buffer, uploaded once and drawn in runs of one texture: writing
    // a buffer between draws would make the software renderer wait for the draw before.
    struct Run {
        GLuint texture;
        Layer layer;
        GLint first;
        GLsizei count = 0;
    };
    std::vector<Run> runs_;
    std::vector<float> vertices_;
    Layer layer_ = Layer::World;
    std::vector<Rect> marks_;  // where the world's marks were drawn, this frame
    size_t capacity_ = 0;
};

}  // namespace window
