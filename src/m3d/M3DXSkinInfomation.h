// The skin data of one mesh: per bone its name (the frame that drives it), its vertex weights
// (1024 = 1.0), its offset matrix, a work matrix and the driving frame's combined matrix.
// Read by the M3DF hierarchy reader; used by the skinned mesh's CPU skinning.
#pragma once
#include <cstdint>
#include "m3d/M3DXMath.h"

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
        MtxFx44 Skin;               // work space
        const MtxFx44* pCombined;   // the driving frame's combined matrix, not owned
    };

    explicit M3DXSkinInfomation(int bones);
    virtual ~M3DXSkinInfomation();
    M3DXSkinInfomation(const M3DXSkinInfomation&) = delete;
    M3DXSkinInfomation& operator=(const M3DXSkinInfomation&) = delete;

    int m_nBoneCount;
    Bone* m_pBones;
};
