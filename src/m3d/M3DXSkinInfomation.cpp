#include "m3d/M3DXSkinInfomation.h"
#include <cstring>

M3DXSkinInfomation::M3DXSkinInfomation(int bones) : m_nBoneCount(bones > 0 ? bones : 0) {
    m_pBones = new Bone[m_nBoneCount > 0 ? m_nBoneCount : 1];
    std::memset(m_pBones, 0, sizeof(Bone) * (m_nBoneCount > 0 ? m_nBoneCount : 1));
}

M3DXSkinInfomation::~M3DXSkinInfomation() {
    for (int i = 0; i < m_nBoneCount; ++i) delete[] m_pBones[i].pWeights;
    delete[] m_pBones;
}
