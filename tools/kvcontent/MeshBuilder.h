// Builds the M3DF static meshes of the builder's steps from quads and boxes, one material at a time:
// each quad is wound clockwise seen from the side it faces, as the match draws front faces (so that
// back-face culling keeps that side), with texture coordinates given per corner (1.0 = one texture
// width; 1024 in the file).
#pragma once
#include <string>
#include "M3dfWriter.h"
#include "m3d/M3DXPrimitive.h"

namespace kvcontent {

struct P3 {
    double x, y, z;
};
inline P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline P3 operator*(P3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline P3 Cross(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct UV {
    double u, v;
};

class MeshBuilder {
public:
    explicit MeshBuilder(kvtools::M3dfMesh& mesh) : m_Mesh(mesh) { m_Mesh.flags = M3DFVF_XYZ_TEX1; }
    // a, b, c, d around the quad; uv of each corner. Turned to face `facing`.
    void Quad(P3 a, P3 b, P3 c, P3 d, P3 facing, UV ta, UV tb, UV tc, UV td);
    // The texture rectangle (u0, v0)-(u1, v1) over a-b-c-d (a takes (u0, v0), c (u1, v1)).
    void Quad(P3 a, P3 b, P3 c, P3 d, P3 facing, double u0 = 0, double v0 = 0, double u1 = 1, double v1 = 1) {
        Quad(a, b, c, d, facing, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
    }
    // An axis-aligned box's sides and top (and bottom when asked), facing out, each face showing the
    // texture rectangle given.
    void Box(P3 lo, P3 hi, double u0 = 0, double v0 = 0, double u1 = 1, double v1 = 1, bool bottom = false);
    // Ends the current material: one quad-list record over the quads added since the last call.
    void Material(const std::string& texture);
    int QuadCount() const { return m_nTotal / 4; }

private:
    kvtools::M3dfMesh& m_Mesh;
    int m_nIndices = 0;
    int m_nTotal = 0;
};

}  // namespace kvcontent
