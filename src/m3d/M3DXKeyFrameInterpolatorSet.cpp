#include "m3d/M3DXKeyFrameInterpolatorSet.h"
#include <cstring>
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXMatrix.h"

CM3DXKeyFrameInterpolatorSet::CM3DXKeyFrameInterpolatorSet(const char* name, int kind) : m_nKind(kind) {
    std::memset(m_szName, 0, sizeof m_szName);
    if (name) std::strncpy(m_szName, name, sizeof m_szName - 1);
    M3DXMatrix_LoadIdentity(&m_ExtraTransform);
}

void CM3DXKeyFrameInterpolatorSet::SetupFrame(M3DXFrame* frame, int slot) {
    if (frame && slot >= 0 && slot < 3) m_pTargets[slot] = &frame->m_Local;
}

void CM3DXKeyFrameInterpolatorSet::NoteKeyTime(int index, int time) {
    if (index == 1) {
        m_nStep = m_nPeriod = time;
        m_nOffset = time / 2;
    } else if (index > 1) {
        m_nPeriod = time;
    }
}

void CM3DXKeyFrameInterpolatorSet_Matrix::SetKeyCount(int n) {
    m_nCapacity = n > 0 ? n : 0;
    m_Keys.clear();
    m_Keys.reserve(m_nCapacity);
}

void CM3DXKeyFrameInterpolatorSet_Matrix::AddMatrixKey(const MtxFx44& m, int time) {
    if (static_cast<int>(m_Keys.size()) >= m_nCapacity) return;
    Key k;
    for (int i = 0; i < 16; ++i) k.m[i] = static_cast<int16_t>(m.m[i / 4][i % 4]);
    m_Keys.push_back(k);
    NoteKeyTime(static_cast<int>(m_Keys.size()) - 1, time);
}

void CM3DXKeyFrameInterpolatorSet_QuatAndPos::SetKeyCount(int n) {
    m_nQuatCapacity = n > 0 ? n : 0;
    m_QuatKeys.clear();
    m_QuatKeys.reserve(m_nQuatCapacity);
}

void CM3DXKeyFrameInterpolatorSet_QuatAndPos::SetPosKeyCount(int n) {
    m_nPosCapacity = n > 0 ? n : 0;
    m_PosKeys.clear();
    m_PosKeys.reserve(m_nPosCapacity);
}

void CM3DXKeyFrameInterpolatorSet_QuatAndPos::AddQuatKey(const int16_t q[4], int time) {
    if (static_cast<int>(m_QuatKeys.size()) >= m_nQuatCapacity) return;
    m_QuatKeys.push_back({q[0], q[1], q[2], q[3]});
    NoteKeyTime(static_cast<int>(m_QuatKeys.size()) - 1, time);
}

void CM3DXKeyFrameInterpolatorSet_QuatAndPos::AddPosKey(const int16_t p[3]) {
    if (static_cast<int>(m_PosKeys.size()) >= m_nPosCapacity) return;
    m_PosKeys.push_back({p[0], p[1], p[2]});
}

void CM3DXKeyFrameInterpolatorSet_Pos::SetKeyCount(int n) {
    m_nCapacity = n > 0 ? n : 0;
    m_PosKeys.clear();
    m_PosKeys.reserve(m_nCapacity);
}

void CM3DXKeyFrameInterpolatorSet_Pos::AddPosKey(const int16_t p[3], int time) {
    if (static_cast<int>(m_PosKeys.size()) >= m_nCapacity) return;
    m_PosKeys.push_back({p[0], p[1], p[2]});
    NoteKeyTime(static_cast<int>(m_PosKeys.size()) - 1, time);
}
