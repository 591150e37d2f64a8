/*
 * Turns a list of shapes into instanced OpenGL draws, solid ones before see-through ones. Init
 * must succeed before Draw: it builds the shader and uploads the meshes once, while Draw sorts the
 * shapes, packs them into one shared instance buffer, sets the uniforms and issues a draw for each
 * group that has shapes. The layout of an instance is agreed between the shader's inputs, the
 * packing loop and the attribute pointers, so a change to one must be made in all three. Init,
 * Draw and the destructor need the OpenGL context current.
 */
#include "WorldRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "Meshes.h"

namespace window {

namespace {

// Those take 16 + 4 + 2 = 22 floats; two unused ones fill the sixth vec4, which makes 96 bytes an
// instance.
constexpr int kInstanceFloats = 24;  // a 4x4 matrix, a colour, glow and billboard

// Ambient light follows the normal's height: straight up takes the sky's, straight down the
// ground's, sideways half of each. A point light falls off with the square of what is left of its
// range, so at distance 5 of range 10 it gives 0.25. Dividing the normal by the squared scale
// before multiplying by the scaled axes leaves the inverse scale: an x scale of 2 gives 2 / 4 =
// 1/2.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;  // glow, billboard
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamForward;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec2 uFog;
out vec4 vColor;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 world;
    vec3 n;
    if (iParams.y > 0.5) {
        // A billboard: the disc turned to face the view, at the size of the model's x axis.
        float size = length(m[0].xyz);
        world = vec4(m[3].xyz + (uCamRight * aPos.x + uCamUp * aPos.y) * size, 1.0);
        n = -uCamForward;
    } else {
        world = m * vec4(aPos, 1.0);
        mat3 r = mat3(m);
        // Rotation times scale: the normal goes through the inverse scale.
        vec3 s2 = max(vec3(dot(r[0], r[0]), dot(r[1], r[1]), dot(r[2], r[2])), vec3(1e-10));
        n = r * (aNormal / s2);
        n = dot(n, n) > 1e-20 ? normalize(n) : vec3(0.0, 1.0, 0.0);  // a shape scaled flat
    }
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + 0.65 * uSunColor * max(dot(n, -uSunDir), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i] - world.xyz;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
        light += uPointColor[i] * fall * fall * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    // Far things fade towards the sky.
    float fog = clamp((distance(world.xyz, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    // Glowing things shine with their own colour and keep more of it through the haze.
    vec3 lit = mix(iColor.rgb * light, iColor.rgb, iParams.x);
    vColor = vec4(mix(lit, uSky, fog * 0.75 * (1.0 - 0.5 * iParams.x)), iColor.a);
    gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)";

// Sets a uniform of the program in use, so UseProgram must come first.
void Vec3(GLuint program, const char* name, engine::Vector3 v) {
    gl::Uniform3f(gl::GetUniformLocation(program, name), v.x, v.y, v.z);
}
void Rgb(GLuint program, const char* name, engine::Color c) {
    gl::Uniform3f(gl::GetUniformLocation(program, name), c.r, c.g, c.b);
}

// Decides both the sort key and the pass in Draw, which must agree: alpha 0.98 is blended, while
// 0.99 and above counts as solid.
bool Translucent(const ShapeInstance& s) {
    return s.color.a < 0.99f;
}

// The point lights' uniform names, written once rather than every frame.
struct PointUniforms {
    // The longest name, such as "uPointColor[3]", takes 15 bytes with its terminator.
    char position[24], color[24], range[24];
};
const std::array<PointUniforms, kMaxPointLights>& PointUniformNames() {
    // The lambda runs on the first call only; later calls return the same array, so the references
    // stay good.
    static const std::array<PointUniforms, kMaxPointLights> names = [] {
        std::array<PointUniforms, kMaxPointLights> all{};
        for (int i = 0; i < kMaxPointLights; ++i) {
            PointUniforms& n = all[static_cast<size_t>(i)];
            std::snprintf(n.position, sizeof n.position, "uPointPos[%d]", i);
            std::snprintf(n.color, sizeof n.color, "uPointColor[%d]", i);
            std::snprintf(n.range, sizeof n.range, "uPointRange[%d]", i);
        }
        return all;
    }();
    return names;
}

}  // namespace

WorldRenderer::~WorldRenderer() {
    // Without a program, Init never got as far as making buffers, so there is nothing to delete.
    if (!program_) return;
    for (auto& m : meshes_) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vertices);
        gl::DeleteBuffers(1, &m.indices);
    }
    gl::DeleteBuffers(1, &instances_);
    gl::DeleteProgram(program_);
}

bool WorldRenderer::Init(std::string& error) {
    program_ = gl::BuildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    // One buffer serves every mesh; it gets its storage in Draw.
    gl::GenBuffers(1, &instances_);
    for (int k = 0; k < kMeshCount; ++k) {
        MeshData data = MakeMesh(static_cast<MeshKind>(k));
        MeshBuffers& m = meshes_[k];
        gl::GenVertexArrays(1, &m.vao);
        gl::BindVertexArray(m.vao);
        gl::GenBuffers(1, &m.vertices);
        gl::BindBuffer(GL_ARRAY_BUFFER, m.vertices);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                       data.vertices.data(), GL_STATIC_DRAW);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                                reinterpret_cast<const void*>(3 * sizeof(float)));
        gl::GenBuffers(1, &m.indices);
        // The vertex array records this binding, so it must be the bound one here; Draw then needs
        // to bind only the vertex array to have the indices.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)), data.indices.data(),
                       GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        // Attributes 2 to 7 advance once per instance instead of once per vertex. Their pointers
        // are left to Draw, because the offset depends on how many shapes precede the group in
        // that frame.
        for (GLuint a = 2; a <= 7; ++a) {
            gl::EnableVertexAttribArray(a);
            gl::VertexAttribDivisor(a, 1);
        }
    }
    gl::BindVertexArray(0);
    return true;
}

void WorldRenderer::Draw(const std::vector<ShapeInstance>& shapes, const SceneLights& lights,
                         const engine::CameraView& view, engine::Vector2 size) {
    gl::Viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    gl::ClearColor(lights.sky.r, lights.sky.g, lights.sky.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);  // outward-wound triangles face the viewer clockwise in this left-handed view

    // Solid shapes nearest first, and the big flat grounds last, so that the depth test spares the
    // software renderer the shading of what lies hidden behind; see-through ones after them, farthest
    // first, so that each blends over what lies behind it.
    order_.clear();
    for (const auto& s : shapes) {
        const engine::Matrix4x4& m = s.model;
        // The fourth column of the model matrix is the shape's position.
        engine::Vector3 centre{m(0, 3), m(1, 3), m(2, 3)};
        // The squared lengths of the scaled x and z axes are compared with 50 squared: a ground 60
        // long gives 3600 and counts as big.
        bool big = m.MultiplyVector({1, 0, 0}).sqrMagnitude() > 2500.0f ||
                   m.MultiplyVector({0, 0, 1}).sqrMagnitude() > 2500.0f;
        float d = (centre - view.position).sqrMagnitude();
        // Negating the distance makes one ascending sort serve both orders: see-through shapes at
        // squared distances 9 and 100 get -9 and -100, so the farther comes first. The pointers
        // reach into the caller's vector and are used during this call only.
        order_.push_back({Translucent(s) ? -d : (big ? INFINITY : d), &s});
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    // Instances grouped by pass and mesh, each group drawn from its own part of one buffer.
    constexpr int kGroups = 2 * kMeshCount;
    auto group = [](const ShapeInstance& s) {
        return (Translucent(s) ? kMeshCount : 0) + static_cast<int>(s.mesh);
    };
    int first[kGroups + 1] = {};
    // Counts are stored one place up so that the running sum turns them into starts. With shapes
    // in groups 0, 0 and 2, the counts 0, 2, 0, 1 become 0, 2, 2, 3: group 0 holds places 0 and 1,
    // group 1 is empty and group 2 holds place 2.
    for (const auto& s : shapes) ++first[group(s) + 1];
    for (int k = 0; k < kGroups; ++k) first[k + 1] += first[k];
    staging_.resize(shapes.size() * kInstanceFloats);
    int next[kGroups];
    // The packing loop advances this copy, since the draws below still need the starts in `first`.
    std::copy(first, first + kGroups, next);
    // Walking the shapes in sorted order keeps that order inside each group.
    for (const auto& [distance, shape] : order_) {
        const ShapeInstance& s = *shape;
        float* out = &staging_[static_cast<size_t>(next[group(s)]++) * kInstanceFloats];
        std::copy(s.model.m, s.model.m + 16, out);
        out[16] = s.color.r;
        out[17] = s.color.g;
        out[18] = s.color.b;
        out[19] = s.color.a;
        out[20] = s.glow;
        out[21] = s.billboard ? 1.0f : 0.0f;
        out[22] = out[23] = 0.0f;
    }
    gl::BindBuffer(GL_ARRAY_BUFFER, instances_);
    size_t bytes = staging_.size() * sizeof(float);
    // A fresh store each frame, so that the renderer need not wait for last frame's draws to end.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes) gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());

    gl::UseProgram(program_);
    engine::Matrix4x4 vp =
        view.projectionMatrix(size.x / std::max(1.0f, size.y)) * view.worldToCameraMatrix();
    gl::UniformMatrix4fv(gl::GetUniformLocation(program_, "uViewProj"), 1, GL_FALSE, vp.m);
    Vec3(program_, "uSunDir", lights.sunDirection.normalized());
    Rgb(program_, "uSunColor", lights.sunColor);
    Rgb(program_, "uSkyAmbient", lights.skyAmbient);
    Rgb(program_, "uGroundAmbient", lights.groundAmbient);
    Rgb(program_, "uSky", lights.sky);
    Vec3(program_, "uEye", view.position);
    // Haze starts at 40 and is full at 160. At distance 100 it is half, which mixes in 0.5 * 0.75
    // = 0.375 of the sky, or 0.1875 for a fully glowing shape.
    gl::Uniform2f(gl::GetUniformLocation(program_, "uFog"), 40.0f, 160.0f);
    // Lights beyond the limit are ignored. The shader's arrays hold 4, so the constant may not be
    // raised without them.
    int points = static_cast<int>(std::min<size_t>(lights.points.size(), kMaxPointLights));
    gl::Uniform1i(gl::GetUniformLocation(program_, "uPointCount"), points);
    for (int i = 0; i < points; ++i) {
        const PointLight& p = lights.points[static_cast<size_t>(i)];
        const PointUniforms& names = PointUniformNames()[static_cast<size_t>(i)];
        Vec3(program_, names.position, p.position);
        Rgb(program_, names.color, p.color);
        gl::Uniform1fv(gl::GetUniformLocation(program_, names.range), 1, &p.range);
    }

    // The view's axes in world space, from which the shader spreads billboards across the picture.
    engine::Vector3 right = view.rotation * engine::Vector3::right(),
                    up = view.rotation * engine::Vector3::up(),
                    forward = view.rotation * engine::Vector3::forward();
    Vec3(program_, "uCamRight", right);
    Vec3(program_, "uCamUp", up);
    Vec3(program_, "uCamForward", forward);

    for (int k = 0; k < kGroups; ++k) {
        // This stands before the test for an empty group, or the switch would be missed when the
        // first see-through group has no shapes.
        if (k == kMeshCount) {  // the see-through pass
            gl::Enable(GL_BLEND);
            gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // The depth test stays on, so solid shapes still hide see-through ones, but these no
            // longer hide each other.
            gl::DepthMask(GL_FALSE);
        }
        GLsizei count = first[k + 1] - first[k];
        if (count == 0) continue;
        const MeshBuffers& m = meshes_[k % kMeshCount];
        gl::BindVertexArray(m.vao);
        size_t base = static_cast<size_t>(first[k]) * kInstanceFloats * sizeof(float);
        constexpr GLsizei stride = kInstanceFloats * sizeof(float);
        // The pointers carry the group's start: place 10 begins at byte 960, and its last
        // attribute at 1040. They refer to the buffer bound to GL_ARRAY_BUFFER, still `instances_`
        // from the upload above.
        for (GLuint a = 0; a < 6; ++a)
            gl::VertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
        gl::DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
    }
    // Clearing obeys the depth mask, and the next Draw clears before it sets the mask, so writing
    // must be on again here.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(0);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
}

}  // namespace window
