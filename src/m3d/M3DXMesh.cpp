/*
 * Holds the vertex, index and material data of a mesh and draws it from client-side arrays with
 * OpenGL ES 1. Load frees the old arrays and hands the mesh to the loader, while Initialize sets
 * the counts and allocates the arrays. Both Draw forms set up the array pointers and then call
 * DrawMaterial per material, which takes its start from nData and its length from the material's
 * records. Positions, coordinates and indices must describe the same vertices, since one index
 * list addresses them all.
 */
#include "m3d/M3DXMesh.h"
#include <GLES/gl.h>
#include <cstring>
#include "game/GameAccess.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXLoader.h"

CM3DXMesh::CM3DXMesh() {
    // The material and record arrays have no initialisers in the class, so they are cleared here;
    // the null record pointers let MaterialIndexCount and the release run on a mesh that was never
    // loaded.
    std::memset(m_Materials, 0, sizeof m_Materials);
    std::memset(m_pRecords, 0, sizeof m_pRecords);
}

CM3DXMesh::~CM3DXMesh() { ReleaseVertexAndIndexBuffer(); }

void CM3DXMesh::InitializeArrays(int materials, int flags, int vertices, int value, int indices, CM3DDevice2* device) {
    m_nMaterialCount = materials;
    m_nVertexFlags = flags;
    m_nVertexCount = vertices;
    m_nHeaderValue = value;
    m_nIndexCount = indices;
    m_pDevice = device;
    if ((flags & M3DFVF_TEX1) && vertices > 0) m_pTexCoords = new int32_t[2 * vertices]();
    if ((flags & M3DFVF_POSITION) && vertices > 0) m_pPositions = new GLTvec3D[vertices];
    if (indices > 0) {
        m_pIndices = new uint16_t[indices]();
        // The indices start as the identity, so vertices draw in stored order until a reader
        // replaces them. With 4 vertices and 6 indices the list is 0, 1, 2, 3, 0, 0.
        for (int i = 0; i < indices && i < vertices; ++i) m_pIndices[i] = static_cast<uint16_t>(i);
    }
    // Clears the pointers without deleting the records, so a caller whose mesh still owns some
    // must release them first, as Load does.
    std::memset(m_pRecords, 0, sizeof m_pRecords);
}

void CM3DXMesh::Initialize(int materials, int flags, int vertices, int value, int indices, CM3DDevice2* device,
                           CM3DTexture2* texture) {
    InitializeArrays(materials, flags, vertices, value, indices, device);
    m_pTexture = texture;
    m_pTextureManager = nullptr;
}

void CM3DXMesh::Initialize(int materials, int flags, int vertices, int value, int indices, CM3DDevice2* device,
                           CM3DTextureManager* manager) {
    InitializeArrays(materials, flags, vertices, value, indices, device);
    m_pTexture = nullptr;
    m_pTextureManager = manager;
}

int CM3DXMesh::Load(const char* name, CM3DDevice2* device, CM3DTexture2* texture) {
    // The old arrays must go before loading, because initialising a mesh overwrites its array
    // pointers without freeing them.
    ReleaseVertexAndIndexBuffer();
    return M3DXLoadMeshFromFile(name, device, texture, this);
}

int CM3DXMesh::Load(const char* name, CM3DDevice2* device, CM3DTextureManager* manager) {
    ReleaseVertexAndIndexBuffer();
    return M3DXLoadMeshFromFile(name, device, manager, this);
}

// Adds the second value of each {type, count} pair; the type is not needed because the counts are
// already in triangle-list indices. Two records {5, 9} and {4, 6} give 15, and a material without
// records gives 0, which DrawMaterial skips.
int CM3DXMesh::MaterialIndexCount(int i) const {
    int n = 0;
    if (m_pRecords[i])
        for (int r = 0; r < m_Materials[i].nData[_M3DMATERIAL::RECORD_COUNT]; ++r) n += m_pRecords[i][2 * r + 1];
    return n;
}

void CM3DXMesh::DrawMaterial(int i, CM3DTexture2* texture, _M3DMATERIAL*) {
    // The caller's texture overrides the material's own; with neither, texturing is turned off so
    // that the previous material's texture does not carry over.
    CM3DTexture2* t = texture ? texture : m_Materials[i].pTexture;
    if (t) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, t->m_nTexture);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    const int first = m_Materials[i].nData[_M3DMATERIAL::FIRST_INDEX];
    const int count = MaterialIndexCount(i);
    // The reader keeps every range inside the index array; a hand-built mesh is checked here too.
    if (!m_pIndices || count <= 0 || first < 0 || first + count > m_nIndexCount) return;
    // The last argument is a client memory address, not a byte offset: first = 12 starts at the
    // thirteenth 16-bit index.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, m_pIndices + first);
}

// Writes at most 64 steps, so out must have room for 64 even though the special cases use two or
// three. Outside those cases the materials keep their stored order, and a negative count gives no
// steps.
int CM3DXMesh::MaterialOrder(int materials, bool inMatch, int stadium, DrawStep* out) {
    if (materials == 3 && inMatch && stadium == 5) {
        out[0] = {0, true, false};
        out[1] = {1, true, false};
        return 2;
    }
    if (materials == 3 && inMatch && stadium == 13) {
        out[0] = {2, true, true};
        out[1] = {1, false, false};
        out[2] = {0, false, false};
        return 3;
    }
    int n = materials < 0 ? 0 : (materials > 64 ? 64 : materials);
    for (int i = 0; i < n; ++i) out[i] = {i, false, false};
    return n;
}

void CM3DXMesh::Draw(CM3DTexture2* texture, _M3DMATERIAL* material) {
    if (!m_pPositions) return;
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, m_pPositions);
    if (m_pTexCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FIXED, 0, m_pTexCoords);
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    const bool inMatch = m_pDevice && GameAccess::InMatch(m_pDevice->m_pGame);
    // Without a device the stadium is -1 and inMatch is false, so the plain order is used.
    const int stadium = m_pDevice ? m_pDevice->GetMatchStadium() : -1;
    DrawStep steps[64];
    const int n = MaterialOrder(m_nMaterialCount, inMatch, stadium, steps);
    for (int k = 0; k < n; ++k) {
        // A false flag leaves the state as it is. The depth and blend settings of the first step
        // therefore still hold for the later steps, as in the three-material order 2, 1, 0.
        if (steps[k].depthOff && m_pDevice) m_pDevice->SetRenderState(M3DRS_ZENABLE, 0);
        if (steps[k].blendOn) glEnable(GL_BLEND);
        DrawMaterial(steps[k].material, texture, material);
    }
}

void CM3DXMesh::Draw(CM3DTexture2* texture, const GLTvec3D* positions, const int32_t* coordinates,
                     const GLTvec3D* normals) {
    if (!positions) return;
    // The array states are reset first and enabled again below just for arrays the caller supplies
    // and the mesh has too, so no stale pointer from an earlier draw is read.
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glVertexPointer(3, GL_FIXED, 0, positions);
    if (m_pNormals && normals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FIXED, 0, normals);
    }
    if (m_pTexCoords && coordinates) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FIXED, 0, coordinates);
    }
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Materials are drawn in stored order here, without the stadium cases, and the count is capped
    // at the size of m_Materials.
    const int n = m_nMaterialCount < 64 ? m_nMaterialCount : 64;
    for (int i = 0; i < n; ++i) DrawMaterial(i, texture, nullptr);
}

void CM3DXMesh::DrawDisplayListWithTexture(CM3DTexture2* texture, _M3DMATERIAL* material) {
    // Blending follows the override texture alone: with a null texture it is turned off even if a
    // material's own texture has alpha.
    if (texture && texture->m_bAlpha) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    Draw(texture, material);
}

void CM3DXMesh::DrawDisplayList() {
    glDisable(GL_BLEND);
    Draw(static_cast<CM3DTexture2*>(nullptr), static_cast<_M3DMATERIAL*>(nullptr));
}

// Every pointer is nulled after its delete, so a second call does nothing and Draw returns early
// on the missing positions. Textures are left alone, as the materials do not own them.
void CM3DXMesh::ReleaseVertexAndIndexBuffer() {
    delete[] m_pPositions;
    delete[] m_pIndices;
    delete[] m_pTexCoords;
    delete[] m_pNormals;
    m_pPositions = nullptr;
    m_pIndices = nullptr;
    m_pTexCoords = nullptr;
    m_pNormals = nullptr;
    for (auto& r : m_pRecords) {
        delete[] r;
        r = nullptr;
    }
}
