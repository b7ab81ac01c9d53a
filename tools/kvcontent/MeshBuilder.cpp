/*
 * Turns boxes and quads into the vertices, 16-bit indices and materials of the mesh handed to the
 * constructor. Box makes its faces through Quad, which fixes each winding and counts the indices;
 * Material then claims the indices counted since the previous call and restarts the count. So
 * geometry comes first and its Material call after it.
 */
#include "MeshBuilder.h"
#include <cmath>
#include <utility>

namespace kvcontent {

void MeshBuilder::Quad(P3 a, P3 b, P3 c, P3 d, P3 facing, UV ta, UV tb, UV tc, UV td) {
    P3 q[4] = {a, b, c, d};
    UV uv[4] = {ta, tb, tc, td};
    // A positive product means a, b, c run counter-clockwise seen from the facing side. Swapping b
    // and d reverses the loop, and their texture coordinates move along so the image stays put.
    if (Dot(Cross(b - a, c - a), facing) > 0) {
        std::swap(q[1], q[3]);
        std::swap(uv[1], uv[3]);
    }
    for (int i = 0; i < 4; ++i) {
        kvtools::M3dfVertex v;
        v.x = static_cast<int32_t>(std::lround(q[i].x));
        v.y = static_cast<int32_t>(std::lround(q[i].y));
        v.z = static_cast<int32_t>(std::lround(q[i].z));
        // Texture coordinates are stored in 1024ths, so 0.5 becomes 512.
        v.u = static_cast<uint16_t>(std::lround(uv[i].u * 1024));
        v.v = static_cast<uint16_t>(std::lround(uv[i].v * 1024));
        m_Mesh.indices.push_back(static_cast<uint16_t>(m_Mesh.vertices.size()));
        m_Mesh.vertices.push_back(v);
    }
    m_nIndices += 4;
    m_nTotal += 4;
}

void MeshBuilder::Box(P3 lo, P3 hi, double u0, double v0, double u1, double v1, bool bottom) {
    const double x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    Quad({x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}, {x0, y0, z1}, {0, 0, 1}, u0, v0, u1, v1);
    Quad({x1, y1, z0}, {x0, y1, z0}, {x0, y0, z0}, {x1, y0, z0}, {0, 0, -1}, u0, v0, u1, v1);
    Quad({x1, y1, z1}, {x1, y1, z0}, {x1, y0, z0}, {x1, y0, z1}, {1, 0, 0}, u0, v0, u1, v1);
    Quad({x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, {x0, y0, z0}, {-1, 0, 0}, u0, v0, u1, v1);
    Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, {0, 1, 0}, u0, v0, u1, v1);
    if (bottom) Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0}, u0, v0, u1, v1);
}

void MeshBuilder::Material(const std::string& texture) {
    kvtools::M3dfMaterial m;
    m.texture = texture;
    // Without new quads the material is added with no record.
    if (m_nIndices > 0) m.records.push_back({M3DPT_QUADLIST, m_nIndices});
    m_Mesh.materials.push_back(m);
    m_nIndices = 0;
}

}  // namespace kvcontent
