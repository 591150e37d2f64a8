#include "UiRenderer.h"

#include <algorithm>
#include <cmath>

namespace window {

namespace {

constexpr int kVertexFloats = 11;    // x, y, u, v, r, g, b, a, mode, text edge, text drop
constexpr float kMaskAlpha = 0.04f;  // the display's parts fainter than this hide nothing

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
layout(location = 4) in vec2 aShade;
uniform vec2 uSize;
uniform float uDepth;
out vec2 vUV;
out vec4 vColor;
out float vMode;
out vec2 vShade;
void main() {
    vUV = aUV;
    vColor = aColor;
    vMode = aMode;
    vShade = aShade;
    gl_Position = vec4(aPos.x / uSize.x * 2.0 - 1.0, 1.0 - aPos.y / uSize.y * 2.0, uDepth, 1.0);
}
)";

// Mode 0 a flat colour, 1 a text texture's coverage tinted, edged in dark `vShade.x` texels round
// and shadowed `vShade.y` texels down and right (the quad reaches that far past the texture, which
// is empty there), 2 a disc filling the quad, 3 + r the quad with a round hole of radius r round its
// centre; its coordinates run from the centre in one unit for both axes (HoleExtent), so the hole
// stays round whatever the quad's shape. Fragments fainter than uMask are dropped, so that a mask
// drawn into the depth buffer holds only what shows.
const char* kFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in float vMode;
in vec2 vShade;
uniform sampler2D uTex;
uniform float uMask;
out vec4 outColor;
float coverage(vec2 uv) {
    bool inside = all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)));
    return inside ? texture(uTex, uv).a : 0.0;
}
void main() {
    if (vMode < 0.5) {
        outColor = vColor;
    } else if (vMode < 1.5) {
        vec2 texel = 1.0 / vec2(textureSize(uTex, 0));
        float glyph = coverage(vUV);
        vec2 e = vec2(vShade.x, 0.0) * texel, f = vec2(0.0, vShade.x) * texel;
        float ring = max(max(coverage(vUV + e), coverage(vUV - e)), max(coverage(vUV + f), coverage(vUV - f)));
        float shade = 0.75 * max(ring, coverage(vUV - vShade.y * texel));
        float alpha = vColor.a * (glyph + (1.0 - glyph) * shade);
        outColor = vec4(vColor.rgb * (vColor.a * glyph / max(alpha, 1e-4)), alpha);
    } else if (vMode < 2.5) {
        float d = length(vUV * 2.0 - 1.0);
        float edge = max(fwidth(d), 1e-3);
        outColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(1.0 - edge, 1.0, d)));
    } else {
        float d = length(vUV) - (vMode - 3.0);
        float edge = max(fwidth(d), 1e-3);
        outColor = vec4(vColor.rgb, vColor.a * smoothstep(-edge, 0.0, d));
    }
    if (outColor.a < uMask) discard;  // only what is seen masks
}
)";

// Half the width and height of a hole quad in the hole's own unit: one for both axes, scaled so
// that the corners lie at sqrt(0.5) from the centre as on a square quad. A radius of 0.7 then
// leaves the screen visible but for its very corners, and 1 opens it whole, at every shape.
engine::Vector2 HoleExtent(const Rect& r) {
    float diagonal = std::sqrt(r.w * r.w + r.h * r.h);
    if (diagonal <= 0.0f) return {0.5f, 0.5f};
    float unit = std::sqrt(2.0f) / diagonal;
    return {0.5f * r.w * unit, 0.5f * r.h * unit};
}

}  // namespace

UiRenderer::~UiRenderer() {
    if (!program_) return;
    gl::DeleteTextures(1, &white_);
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteProgram(program_);
}

bool UiRenderer::Init(std::string& error) {
    program_ = gl::BuildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = kVertexFloats * sizeof(float);
    const GLint sizes[5] = {2, 2, 4, 1, 2};
    size_t offset = 0;
    for (GLuint a = 0; a < 5; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    gl::BindVertexArray(0);
    // Flat quads sample a white texel, so that one texture binding serves every mode.
    const unsigned char white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &white_);
    gl::BindTexture(GL_TEXTURE_2D, white_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void UiRenderer::Use(GLuint texture) {
    if (!runs_.empty() && runs_.back().texture == texture && runs_.back().layer == layer_) return;
    runs_.push_back({texture, layer_, static_cast<GLint>(vertices_.size() / kVertexFloats)});
}

void UiRenderer::Quad(const Rect& r, engine::Color c, float mode, float u0, float v0, float u1, float v1,
                      engine::Vector2 shade) {
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                                 {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    for (const auto& p : corners)
        vertices_.insert(vertices_.end(),
                         {p[0], p[1], p[2], p[3], c.r, c.g, c.b, c.a, mode, shade.x, shade.y});
    runs_.back().count += 6;
    if (layer_ == Layer::World) marks_.push_back(r);
}

// Lines centred in the item's box both ways; pieces of one line side by side in their colours.
void UiRenderer::DrawText(const UiItem& item) {
    const auto& lines = text_.LayOut(item.text, item.pixelSize, item.rect.w, item.color);
    float lineHeight = static_cast<float>(text_.LineHeight(item.pixelSize));
    float y = item.rect.y + (item.rect.h - lineHeight * static_cast<float>(lines.size())) * 0.5f;
    for (const auto& line : lines) {
        float width = 0;
        std::vector<const TextCache::Texture*> textures;
        for (const auto& piece : line.pieces) {
            textures.push_back(text_.Get(piece.text, item.pixelSize));
            if (textures.back()) width += static_cast<float>(textures.back()->w);
        }
        float x = std::round(item.rect.x + (item.rect.w - width) * 0.5f);
        // A dark edge round every glyph and a shadow under it keep a text readable over sky,
        // grass, night and panels alike, small texts above all: drawn with the glyphs, in one quad
        // reaching past the texture by the edge and the shadow.
        float drop = std::max(1.0f, std::round(static_cast<float>(item.pixelSize) / 18.0f));
        float edge = std::max(1.0f, std::round(static_cast<float>(item.pixelSize) / 28.0f));
        for (size_t i = 0; i < line.pieces.size(); ++i) {
            const TextCache::Texture* t = textures[i];
            if (!t) continue;
            Use(t->id);
            float w = static_cast<float>(t->w), h = static_cast<float>(t->h), pad = edge + drop;
            Rect r{x - edge, std::round(y) - edge, w + edge + pad, h + edge + pad};
            Quad(r, line.pieces[i].color, 1, -edge / w, -edge / h, 1 + pad / w, 1 + pad / h, {edge, drop});
            x += static_cast<float>(t->w);
        }
        y += lineHeight;
    }
}

void UiRenderer::Emit(const UiItem& item) {
    if (item.kind == UiItem::Kind::Text) {
        DrawText(item);
        return;
    }
    Use(white_);
    if (item.fill == Fill::Hole) {
        engine::Vector2 e = HoleExtent(item.rect);
        Quad(item.rect, item.color, 3.0f + item.radius, -e.x, -e.y, e.x, e.y);
        return;
    }
    Quad(item.rect, item.color, item.fill == Fill::Circle ? 2.0f : 0.0f);
}

// Whether a display item may hide some of the world's marks: seen at all, and over one of them (a
// text's lines may run past its box up and down).
bool UiRenderer::OverMarks(const UiItem& item) const {
    if (item.color.a < kMaskAlpha) return false;
    const Rect& r = item.rect;
    float grow = item.kind == UiItem::Kind::Text ? r.h : 0.0f;
    for (const Rect& m : marks_)
        if (r.x < m.x + m.w && m.x < r.x + r.w && r.y - grow < m.y + m.h && m.y < r.y + r.h + grow)
            return true;
    return false;
}

void UiRenderer::DrawRuns(Layer layer) {
    for (const Run& run : runs_) {
        if (run.count == 0 || run.layer != layer) continue;
        gl::BindTexture(GL_TEXTURE_2D, run.texture);
        gl::DrawArrays(GL_TRIANGLES, run.first, run.count);
    }
}

void UiRenderer::Draw(const UiFrame& frame, engine::Vector2 size) {
    runs_.clear();
    vertices_.clear();
    marks_.clear();
    const size_t world = std::min(frame.worldItems, frame.items.size());
    layer_ = Layer::World;
    for (size_t i = 0; i < world; ++i) Emit(frame.items[i]);
    layer_ = Layer::Display;
    for (size_t i = world; i < frame.items.size(); ++i) Emit(frame.items[i]);
    layer_ = Layer::Mask;
    bool masked = false;
    if (!marks_.empty())
        for (size_t i = world; i < frame.items.size(); ++i)
            if (OverMarks(frame.items[i])) Emit(frame.items[i]), masked = true;
    text_.EndFrame();
    if (vertices_.empty()) return;

    gl::Viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(program_);
    gl::Uniform2f(gl::GetUniformLocation(program_, "uSize"), size.x, size.y);
    gl::Uniform1i(gl::GetUniformLocation(program_, "uTex"), 0);
    const GLint depth = gl::GetUniformLocation(program_, "uDepth");
    const GLint mask = gl::GetUniformLocation(program_, "uMask");
    gl::Uniform1f(depth, 0.0f);
    gl::Uniform1f(mask, 0.0f);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(float);
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    if (masked) {
        // The display's shapes over the marks into the depth buffer, nearer than the marks.
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthMask(GL_TRUE);
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        gl::DepthFunc(GL_ALWAYS);
        gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl::Uniform1f(mask, kMaskAlpha);
        DrawRuns(Layer::Mask);
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl::Uniform1f(mask, 0.0f);
        gl::DepthMask(GL_FALSE);
        gl::DepthFunc(GL_LESS);
        gl::Uniform1f(depth, 0.5f);
    }
    DrawRuns(Layer::World);
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
    gl::Uniform1f(depth, 0.0f);
    DrawRuns(Layer::Display);
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

}  // namespace window
