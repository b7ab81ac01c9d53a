// The skin data of one mesh: per bone its name (the frame that drives it), its vertex weights
// (1024 = 1.0), its offset matrix, a work matrix and the driving frame's combined matrix.
// Read by the M3DF hierarchy reader; used by the skinned mesh's CPU skinning.
#pragma once
#include <cstdint>
#include "m3d/M3DXMath.h"

// Vertex records of int16 values in the engine system (positions in engine units, normals 4096 = 1.0).
struct M3DXVertex_XYZNT_16 {  // 16 bytes
    int16_t x, y, z, nx, ny, nz, u, v;
};
struct M3DXVertex_XYZT_16 {  // 10 bytes
    int16_t x, y, z, u, v;
};
struct M3DXVertex_XYZDT_16 {  // 16 bytes
    int16_t x, y, z, pad;
    uint32_t colour;
    int16_t u, v;
};
struct M3DXVertex_16 {  // 20 bytes
    int16_t x, y, z, nx, ny, nz;
    uint32_t colour;
    int16_t u, v;
};

struct M3DXBoneWeight {
    uint16_t nVertex;
    uint16_t nWeight;  // 1024 = 1.0
};

class M3DXSkinInfomation {
public:
    struct Bone {
        char szName[64];
        int nWeightCount;
        M3DXBoneWeight* pWeights;  // owned
        MtxFx44 Offset;
        MtxFx44 Skin;              // work space
        const MtxFx44* pCombined;  // the driving frame's combined matrix, not owned
    };

    explicit M3DXSkinInfomation(int bones);
    virtual ~M3DXSkinInfomation();
    M3DXSkinInfomation(const M3DXSkinInfomation&) = delete;
    M3DXSkinInfomation& operator=(const M3DXSkinInfomation&) = delete;

    // Skins n records of src into dst from the bones' combined matrices: positions (and normals where the
    // record has them, without the translation) weighted and summed; the other fields copied. Weights
    // naming a vertex at or past n, and bones not yet pointed at a frame, are skipped.
    void UpdateSkinnedMesh(const M3DXVertex_XYZNT_16* src, M3DXVertex_XYZNT_16* dst, int n);
    void UpdateSkinnedMesh(const M3DXVertex_XYZT_16* src, M3DXVertex_XYZT_16* dst, int n);
    void UpdateSkinnedMesh(const M3DXVertex_XYZDT_16* src, M3DXVertex_XYZDT_16* dst, int n);
    void UpdateSkinnedMesh(const M3DXVertex_16* src, M3DXVertex_16* dst, int n);
    // Sums the weights per vertex of n vertices into a scratch array; no other effect.
    void DebugBoneWeight(int n) const;

    int m_nBoneCount;
    Bone* m_pBones;

private:
    template <class V, bool kNormal>
    void Skin(const V* src, V* dst, int n);
};
