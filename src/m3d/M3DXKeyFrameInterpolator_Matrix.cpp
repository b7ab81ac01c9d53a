/*
 * Holds the keys of one format-1 track and poses frames by copying the key nearest to a given
 * time, without blending. AddMatrixKey derives the period and rounding offset from the key times
 * as they arrive, so keys must come in time order. Targets are pointers into frames, which must
 * stay alive until ResetTargetFrame or a new binding.
 */
#include "m3d/M3DXKeyFrameInterpolator_Matrix.h"
#include <cstring>
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXMatrix.h"

CM3DXKeyFrameInterpolator_Matrix::CM3DXKeyFrameInterpolator_Matrix(const char* name, int capacity) {
    std::memset(m_szName, 0, sizeof m_szName);
    if (name) std::strncpy(m_szName, name, sizeof m_szName - 1);
    SetMatrixKeyCount(capacity);
}

CM3DXKeyFrameInterpolator_Matrix::~CM3DXKeyFrameInterpolator_Matrix() { delete[] m_pKeys; }

void CM3DXKeyFrameInterpolator_Matrix::SetMatrixKeyCount(int n) {
    delete[] m_pKeys;
    m_pKeys = nullptr;
    m_nCapacity = n > 0 ? n : 0;
    m_nKeyCount = 0;
    if (m_nCapacity) m_pKeys = new Key[m_nCapacity]();
}

void CM3DXKeyFrameInterpolator_Matrix::AddMatrixKey(const MtxFx44& m, int time) {
    // The counter is 16 bits wide, so it stops at 32767; one more would turn it negative and index
    // in front of the array.
    if (m_nKeyCount >= m_nCapacity || m_nKeyCount == INT16_MAX) return;
    Key& k = m_pKeys[m_nKeyCount];
    k.nTime = time;
    for (int i = 0; i < 16; ++i) k.m[i] = static_cast<int16_t>(m.m[i / 4][i % 4]);
    if (m_nKeyCount == 0) {
        m_nFirstTime = time;
    } else {
        // Key times come from the file: a span past 32 bits wraps instead of being undefined.
        m_nPeriod = static_cast<int>(static_cast<uint32_t>(time) - static_cast<uint32_t>(m_nFirstTime));
        if (m_nKeyCount == 1) {
            m_nStep = m_nPeriod;
            m_nOffset = m_nStep / 2;
        }
    }
    m_nLastTime = time;
    ++m_nKeyCount;
}

void CM3DXKeyFrameInterpolator_Matrix::GetMatrixKey(MtxFx44* out, int t) const {
    if (m_nKeyCount == 0) {
        M3DXMatrix_LoadIdentity(out);
        return;
    }
    int64_t at = static_cast<int64_t>(t) + m_nOffset;
    // With a step of 1024 the offset is 512, so t = 1500 gives 2012 >> 10 = 1 and t = 1600 gives
    // 2112 >> 10 = 2. The 64-bit sum cannot overflow for t near INT_MAX.
    int k = at < 0 ? 0 : at >> 10 > m_nKeyCount - 1 ? m_nKeyCount - 1 : static_cast<int>(at >> 10);
    for (int i = 0; i < 16; ++i) out->m[i / 4][i % 4] = m_pKeys[k].m[i];
}

void CM3DXKeyFrameInterpolator_Matrix::SetTime(int t) {
    MtxFx44 m;
    GetMatrixKey(&m, t);
    for (MtxFx44* target : m_pTargets)
        if (target) *target = m;
}

void CM3DXKeyFrameInterpolator_Matrix::SetupFrame(M3DXFrame* frame, int slot) {
    if (!frame || slot < 0 || slot > 2) return;
    m_pTargets[slot] = &frame->m_Local;
    // The frame loses its loaded local transform here and stays at identity until SetTime runs.
    M3DXMatrix_LoadIdentity(&frame->m_Local);
}

void CM3DXKeyFrameInterpolator_Matrix::ResetTargetFrame() { m_pTargets[0] = m_pTargets[1] = m_pTargets[2] = nullptr; }
