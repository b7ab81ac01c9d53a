// A ready-to-draw list of 16.16 vertices and triangle (or line) indices, built by
// CM3DDevice2::BuildPrimitive and drawn by CM3DDevice2::DrawDisplayList. Owns its three arrays.
#pragma once
#include <cstdint>
#include "gles/GLTMath.h"

class CM3DXDisplayList {
public:
    CM3DXDisplayList() {}
    virtual ~CM3DXDisplayList() { Release(); }
    CM3DXDisplayList(const CM3DXDisplayList&) = delete;
    CM3DXDisplayList& operator=(const CM3DXDisplayList&) = delete;

    void Release();

    uint16_t* m_pIndices = nullptr;
    GLTvec3D* m_pPositions = nullptr;  // 16.16
    int32_t* m_pTexCoords = nullptr;   // u, v per vertex, 16.16; null without texture coordinates
    int m_nVertexCount = 0;
    int m_nIndexCount = 0;
    int m_nPrimitiveCount = 0;
    int m_nDrawMode = 4;  // GL_TRIANGLES; GL_LINES (1) for the line types
};
