/*
 * Turns engine matrices, vectors and angles into OpenGL calls and keeps a copy of the three
 * transforms. World and texture matrices are loaded at once, while the view matrix is just stored
 * and later used by the visibility test. The push methods stack further transforms on the current
 * model-view matrix until PopMatrix removes them. BuildPrimitive converts packed vertices into the
 * arrays that DrawDisplayList hands to OpenGL; the draw binds no texture, so SetTexture has to
 * come first.
 */
#include "m3d/M3DDevice2.h"
#include <GLES/gl.h>
#include <cstring>
#include <new>
#include "game/GameAccess.h"
#include "gles/GLTmatrix.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXMatrix.h"

CM3DDevice2::CM3DDevice2(CGame* game) : m_pGame(game) {
    // GetTransform and the visibility test thus have a usable matrix before the first
    // SetTransform.
    for (auto& m : m_Transforms) M3DXMatrix_LoadIdentity(&m);
}

int CM3DDevice2::SetTransform(int type, const MtxFx44* m) {
    if (type < 0 || type > 2 || !m) return M3D_FAIL;
    m_Transforms[type] = *m;
    // The load replaces the top of the model-view stack, including a camera transform placed there
    // before. M3DTS_VIEW has no matrix mode of its own in OpenGL ES and is kept for
    // TestPositionVisibility.
    if (type == M3DTS_WORLD || type == M3DTS_TEXTURE) {
        GLTmatrix g(*m);
        glMatrixMode(type == M3DTS_WORLD ? GL_MODELVIEW : GL_TEXTURE);
        glLoadMatrixx(g.m);
        // Leaves the model-view mode selected, so that a texture matrix does not redirect later
        // matrix calls.
        glMatrixMode(GL_MODELVIEW);
    }
    return 0;
}

int CM3DDevice2::GetTransform(int type, MtxFx44* m) const {
    if (type < 0 || type > 2 || !m) return M3D_FAIL;
    *m = m_Transforms[type];
    return 0;
}

namespace {
// Saves the current matrix, then multiplies on the right, so the latest push acts on the vertices
// first. OpenGL ES guarantees a model-view stack of just 16 levels, which limits how deep pushes
// can nest.
void PushAndMult(const GLTmatrix& g) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixx(g.m);
}
}  // namespace

void CM3DDevice2::PushAndRotateX(int angle) {
    GLTmatrix r;
    // 65536 engine units a turn become 4096: a quarter turn, 16384, gives 1024. The low four bits
    // are dropped.
    r.SetRotateX(angle >> 4);
    PushAndMult(r);
}

void CM3DDevice2::PushAndRotateY(int angle) {
    GLTmatrix r;
    r.SetRotateY(angle >> 4);
    PushAndMult(r);
}

void CM3DDevice2::PushAndRotateZ(int angle) {
    GLTmatrix r;
    r.SetRotateZ(angle >> 4);
    PushAndMult(r);
}

void CM3DDevice2::PushAndScale(const M3DXVector3& v) {
    GLTmatrix s;
    // 20.12 to 16.16: 4096 (1.0) becomes 65536. Components must stay below 2^27 in size for the
    // product to fit.
    s.SetScale(v.x * 16, v.y * 16, v.z * 16);
    PushAndMult(s);
}

void CM3DDevice2::PushAndTranslate(const M3DXVector3& v) {
    GLTmatrix t;
    t.SetTranslate(v.x * 16, v.y * 16, v.z * 16);
    PushAndMult(t);
}

void CM3DDevice2::PushAndMultWorldMatrix(const MtxFx44* m) { PushAndMult(GLTmatrix(*m)); }

// n has to match the pushes still open; popping past the bottom raises an OpenGL stack underflow
// error and leaves the matrix as it is.
void CM3DDevice2::PopMatrix(int n) {
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < n; ++i) glPopMatrix();
}

void CM3DDevice2::SetRenderState(int type, int value) {
    // Other states and other values change nothing. In cull mode, 1 removes front faces, 2 removes
    // back faces and 0 turns culling off.
    if (type == M3DRS_ZENABLE) {
        if (value == 1)
            glEnable(GL_DEPTH_TEST);
        else if (value == 0)
            glDisable(GL_DEPTH_TEST);
    } else if (type == M3DRS_CULLMODE) {
        if (value == 0) {
            glDisable(GL_CULL_FACE);
        } else if (value == 1 || value == 2) {
            glEnable(GL_CULL_FACE);
            glCullFace(value == 1 ? GL_FRONT : GL_BACK);
        }
    }
}

// A null texture binds name 0 and turns blending off, so the blend state of the previous material
// does not carry over.
void CM3DDevice2::SetTexture(int, const CM3DTexture2* texture) {
    if (texture && texture->m_bAlpha) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glBindTexture(GL_TEXTURE_2D, texture ? texture->m_nTexture : 0);
}

int CM3DDevice2::BuildPrimitive(CM3DXDisplayList* list, int type, int start, int count, int flags,
                                const void* vertices) {
    if (!list || count < 0 || start < 0) return M3D_FAIL;
    // nv is the number of source vertices and prims the number of lines or triangles after
    // conversion. A quad strip of 3 uses 8 vertices and makes 6 triangles.
    int nv, prims = count;
    switch (type) {
        case M3DPT_LINELIST: nv = 2 * count; break;
        case M3DPT_LINESTRIP: nv = count + 1; break;
        case M3DPT_TRIANGLELIST: nv = 3 * count; break;
        case M3DPT_TRIANGLESTRIP: nv = count + 2; break;
        case M3DPT_QUADLIST: nv = 4 * count, prims = 2 * count; break;
        case M3DPT_QUADSTRIP: nv = 2 * count + 2, prims = 2 * count; break;
        default: return M3D_FAIL;
    }
    // Indices are 16-bit.
    if (nv > 65536) return M3D_FAIL;
    // The old contents go after the type and size checks, so a call refused there leaves the list
    // untouched.
    list->Release();
    const int ni = M3DXConvertedIndexCount(type, nv, true);
    // The vertices are consecutive, so a table 0, 1, 2... stands in for source indices and lets
    // the shared converter unroll strips and quads into plain lines or triangles.
    uint16_t* identity = new uint16_t[nv > 0 ? nv : 1];
    for (int i = 0; i < nv; ++i) identity[i] = static_cast<uint16_t>(i);
    list->m_pIndices = new uint16_t[ni > 0 ? ni : 1];
    list->m_nIndexCount = M3DXConvertIndices(type, identity, nv, list->m_pIndices, true);
    delete[] identity;
    list->m_nVertexCount = nv;
    list->m_nPrimitiveCount = prims;
    list->m_nDrawMode = (type == M3DPT_LINELIST || type == M3DPT_LINESTRIP) ? GL_LINES : GL_TRIANGLES;

    int stride, uvOffset;
    // The stride covers three int16 coordinates plus what the flags add: 6 + 4 bytes of texture
    // coordinates make 10, and a 6-byte normal makes 16. Normals and colours are stepped over, not
    // copied.
    switch (flags) {
        case M3DFVF_XYZ_DIFFUSE: stride = 12, uvOffset = -1; break;
        case M3DFVF_XYZ_TEX1: stride = 10, uvOffset = 6; break;
        case M3DFVF_XYZ_NORMAL_TEX1: stride = 16, uvOffset = 12; break;
        default: return 0;  // a list with no positions; it is not drawn
    }
    // Without vertices the call still succeeds, but the list has indices alone and DrawDisplayList
    // refuses it.
    if (!vertices) return 0;
    const uint8_t* src = static_cast<const uint8_t*>(vertices) + static_cast<size_t>(start) * stride;
    list->m_pPositions = new GLTvec3D[nv > 0 ? nv : 1];
    if (uvOffset >= 0) list->m_pTexCoords = new int32_t[2 * (nv > 0 ? nv : 1)];
    for (int i = 0; i < nv; ++i, src += stride) {
        int16_t p[3];
        // Copying avoids an unaligned read, as the void pointer promises no alignment.
        std::memcpy(p, src, sizeof p);
        list->m_pPositions[i] = GLTvec3D(p[0] * 16, p[1] * 16, p[2] * 16);
        if (uvOffset >= 0) {
            uint16_t uv[2];
            std::memcpy(uv, src + uvOffset, sizeof uv);
            // 4096 is one texture repeat and becomes 65536. The values are unsigned, so they run
            // from 0 to just under 16.0.
            list->m_pTexCoords[2 * i] = uv[0] << 4;
            list->m_pTexCoords[2 * i + 1] = uv[1] << 4;
        }
    }
    return 0;
}

int CM3DDevice2::DrawDisplayList(const CM3DXDisplayList* list, int) {
    if (!list || !list->m_pPositions || !list->m_pIndices) return M3D_FAIL;
    // Texturing and the colour array are switched off first, so a list without texture coordinates
    // does not inherit them from the previous draw.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    // OpenGL keeps the pointer and reads the arrays in glDrawElements, so the list must stay alive
    // and unchanged until that call.
    glVertexPointer(3, GL_FIXED, 0, list->m_pPositions);
    if (list->m_pTexCoords) {
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FIXED, 0, list->m_pTexCoords);
    }
    glDrawElements(list->m_nDrawMode, list->m_nIndexCount, GL_UNSIGNED_SHORT, list->m_pIndices);
    return 0;
}

void CM3DDevice2::ScreenSize(int& w, int& h) const {
    if (GameAccess::ScreenSize(m_pGame, w, h)) return;
    w = 480;
    h = 320;
}

// sx and sy are measured from the screen centre. At 480 x 320 the limits are 355 and 220, so
// (-400, 300) gives 1 + 8 = 9, and a point exactly on a limit counts as inside.
int CM3DDevice2::EdgeFlags(int sx, int sy, int w, int h) {
    const int hx = w / 2 + 115, hy = h / 2 + 60;
    int f = sx < -hx ? 1 : (sx > hx ? 2 : 0);
    if (sy < -hy)
        f += 4;
    else if (sy > hy)
        f += 8;
    return f;
}

int CM3DDevice2::TestPositionVisibility(const M3DXVector3& p, M3DXVector3* out, int* flags) const {
    M3DXVector3 e;
    MTX_MultVec44(&p, &m_Transforms[M3DTS_VIEW], &e);
    int f;
    int result = 0;
    // The eye looks along -z, so points in front have a negative z. This test also keeps zero out
    // of the divisions below.
    if (e.z >= -10) {
        f = 16;
    } else if (e.z < -165000) {
        f = 32;
    } else {
        // Eye point (100, 50, -1000) gives sx = 96 and sy = -30: dividing by the negative z flips
        // y, so up on screen is negative. The products are 64-bit because x * 960 can exceed 32
        // bits.
        int sx = static_cast<int>((int64_t(e.x) * 960) / -e.z);
        int sy = static_cast<int>((int64_t(e.y) * 600) / e.z);
        if (out) *out = M3DXVector3(sx, sy, -e.z);
        int w, h;
        ScreenSize(w, h);
        f = EdgeFlags(sx, sy, w, h);
        // 1 means the point was projected, even if edge flags are set, so callers have to read
        // flags as well. When it returns 0, out is not written.
        result = 1;
    }
    if (flags) *flags = f;
    return result;
}

int CM3DDevice2::TestPositionVisibility(const MtxFx44* m, const M3DXVector3& p, M3DXVector3* out, int* flags) const {
    M3DXVector3 e;
    MTX_MultVec44(&p, m, &e);
    // Unlike the other overload, this one has no far limit and accepts points right up to the eye
    // plane.
    if (e.z >= 0) {
        if (flags) *flags = 16;
        return 0;
    }
    int w, h;
    ScreenSize(w, h);
    // Screens wider than 320 double the projection scale: (100, 50, -1000) gives (192, -60)
    // instead of (96, -30).
    const int k = w <= 320 ? 1 : 2;
    int sx = static_cast<int>((int64_t(e.x) * 960 * k) / -e.z);
    int sy = static_cast<int>((int64_t(e.y) * 600 * k) / e.z);
    if (out) *out = M3DXVector3(sx, sy, -e.z);
    if (flags) *flags = EdgeFlags(sx, sy, w, h);
    return 1;
}

void CM3DDevice2::TransformVectorToViewWorldSpace(const MtxFx44* m, const M3DXVector3* v, M3DXVector3* out) const {
    M3DXMatrix_TransformVector(m, v, out);
}
