/*
 * Builds the window's basic shapes as indexed triangle lists, centred on the origin and 1 unit
 * across. MakeMesh picks a shape and its level of detail; each shape function feeds a Builder,
 * which appends vertices and triangles to one MeshData. Vertices must be added before the
 * triangles that use them, because Triangle reads their positions back to settle the winding. Each
 * vertex is six floats, position then normal.
 */
#include "Meshes.h"

#include <cmath>

#include "engine/math.h"

namespace window {

using engine::Vector3;

namespace {

struct Builder {
    MeshData m;
    // Returns the new vertex's index: 18 floats after the insertion give 18 / 6 - 1 = 2. Indices
    // are 16 bits wide, so a mesh has room for 65536 vertices before they wrap.
    uint16_t Vertex(Vector3 p, Vector3 n) {
        m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        return static_cast<uint16_t>(m.vertices.size() / 6 - 1);
    }
    // Adds the triangle so that its edges' cross product points along `outward`.
    void Triangle(uint16_t a, uint16_t b, uint16_t c, Vector3 outward) {
        auto at = [&](uint16_t i) {
            return Vector3{m.vertices[i * 6u], m.vertices[i * 6u + 1], m.vertices[i * 6u + 2]};
        };
        Vector3 n = Vector3::Cross(at(b) - at(a), at(c) - at(a));
        // Swapping two corners reverses the winding, so callers may name the corners in any order
        // as long as `outward` is right.
        if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
};

MeshData Box() {
    Builder b;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vector3 n : normals) {
        // Two axes across the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // u is never parallel to n, since the top and bottom faces take x and the others y; a
        // parallel pair would give a zero v.
        Vector3 v = Vector3::Cross(n, u);
        uint16_t i[4];
        int k = 0;
        for (float su : {-0.5f, 0.5f})
            for (float sv : {-0.5f, 0.5f}) i[k++] = b.Vertex(n * 0.5f + u * su + v * sv, n);
        b.Triangle(i[0], i[1], i[3], n);
        b.Triangle(i[0], i[3], i[2], n);
    }
    return b.m;
}

MeshData Sphere(int rings = 8, int segments = 12) {
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        float phi = engine::Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            b.Vertex(n * 0.5f, n);
        }
    }
    // Each ring has segments + 1 vertices, the last repeating the first, so s + 1 never has to
    // wrap. With 12 segments, (2, 3) is vertex 2 * 13 + 3 = 29.
    auto at = [&](int r, int s) { return static_cast<uint16_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vector3 mid{b.m.vertices[at(r, s) * 6u + 3], b.m.vertices[at(r, s) * 6u + 4],
                        b.m.vertices[at(r, s) * 6u + 5]};
            Vector3 mid2{b.m.vertices[at(r + 1, s + 1) * 6u + 3], b.m.vertices[at(r + 1, s + 1) * 6u + 4],
                         b.m.vertices[at(r + 1, s + 1) * 6u + 5]};
            Vector3 out = (mid + mid2).normalized();
            // At a pole the whole ring is a single point, so one triangle of each quad there would
            // have no area and is left out.
            if (r > 0) b.Triangle(at(r, s), at(r + 1, s), at(r, s + 1), out);
            if (r < rings - 1) b.Triangle(at(r, s + 1), at(r + 1, s), at(r + 1, s + 1), out);
        }
    return b.m;
}

// A cylinder, or with `top` 0 a cone, of `segments` sides: the side shares its vertices round the
// ring (normals leaning out by the slope), each cap has its own ring round a centre.
MeshData Frustum(int segments, float top) {
    Builder b;
    const float slope = (1.0f - top) * 0.5f;  // radius lost over the height of 1
    auto ring = [&](int s) {
        float t = 2 * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        return Vector3{std::cos(t), 0, std::sin(t)};
    };
    const Vector3 down{0, -0.5f, 0}, upAt{0, 0.5f, 0};
    uint16_t side = 0;
    for (int s = 0; s <= segments; ++s) {
        // For a cone the slope is 0.5, so at angle 0 the normal is (1, 0.5, 0) scaled to length 1,
        // at right angles to the side, which runs along (-0.5, 1, 0).
        Vector3 r = ring(s), n = (r + Vector3{0, slope, 0}).normalized();
        uint16_t lo = b.Vertex(r * 0.5f + down, n);
        b.Vertex(r * (0.5f * top) + upAt, n);
        if (s == 0) side = lo;
    }
    for (int s = 0; s < segments; ++s) {
        // Side vertices lie in pairs, bottom then top: for s = 3, a is 6 with 7 above it, and c is
        // 8 with 9 above it.
        uint16_t a = static_cast<uint16_t>(side + 2 * s), c = static_cast<uint16_t>(a + 2);
        Vector3 out = (ring(s) + ring(s + 1)).normalized();
        b.Triangle(a, c, static_cast<uint16_t>(c + 1), out);
        // A cone's top vertices all meet at the apex, so this triangle would have no area.
        if (top > 0) b.Triangle(a, static_cast<uint16_t>(c + 1), static_cast<uint16_t>(a + 1), out);
    }
    for (float y : {-0.5f, 0.5f}) {
        float r = y < 0 ? 0.5f : 0.5f * top;
        if (r <= 0) continue;
        Vector3 n{0, y * 2, 0};
        uint16_t centre = b.Vertex({0, y, 0}, n), first = b.Vertex(ring(0) * r + Vector3{0, y, 0}, n);
        for (int s = 1; s <= segments; ++s) {
            b.Vertex(ring(s) * r + Vector3{0, y, 0}, n);
            // Rim vertices follow `first` one by one, so first + s is the one just added.
            b.Triangle(centre, static_cast<uint16_t>(first + s - 1), static_cast<uint16_t>(first + s), n);
        }
    }
    return b.m;
}

// A flat hexagon of diameter 1 in the x-y plane facing -z (towards the viewer of a billboard).
MeshData Disc() {
    Builder b;
    const Vector3 n{0, 0, -1};
    uint16_t centre = b.Vertex({}, n);
    uint16_t rim[6];
    for (int s = 0; s < 6; ++s) {
        float t = 2 * engine::Mathf::PI * static_cast<float>(s) / 6.0f;
        rim[s] = b.Vertex({0.5f * std::cos(t), 0.5f * std::sin(t), 0}, n);
    }
    for (int s = 0; s < 6; ++s) b.Triangle(centre, rim[s], rim[(s + 1) % 6], n);
    return b.m;
}

// A square in the x-z plane cut into cells * cells quads that share their corners; 24 cells make
// 25 * 25 = 625 vertices, well within 16-bit indices.
MeshData Ground(int cells = 24) {
    Builder b;
    const Vector3 up{0, 1, 0};
    auto at = [&](int i, int j) {
        return Vector3{static_cast<float>(i) / static_cast<float>(cells) - 0.5f, 0,
                       static_cast<float>(j) / static_cast<float>(cells) - 0.5f};
    };
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) b.Vertex(at(i, j), up);
    auto index = [&](int i, int j) { return static_cast<uint16_t>(j * (cells + 1) + i); };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            b.Triangle(index(i, j), index(i + 1, j), index(i + 1, j + 1), up);
            b.Triangle(index(i, j), index(i + 1, j + 1), index(i, j + 1), up);
        }
    return b.m;
}

}  // namespace

MeshData MakeMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return Box();
        case MeshKind::Sphere:
            return Sphere();
        case MeshKind::Cylinder:
            return Frustum(12, 1.0f);
        case MeshKind::Cone:
            return Frustum(12, 0.0f);
        case MeshKind::SmallSphere:
            return Sphere(4, 6);
        case MeshKind::SmallCylinder:
            return Frustum(6, 1.0f);
        case MeshKind::SmallCone:
            return Frustum(6, 0.0f);
        case MeshKind::Disc:
            return Disc();
        case MeshKind::Ground:
            return Ground();
    }
    // Reached only by a value that is none of the kinds above; the mesh is then empty.
    return {};
}

}  // namespace window
