/*
 * Plays format-2 tracks: a time picks one or two stored keys, and the result is a matrix copied
 * into the bound frames or, for position tracks, the current translation. Storage must be sized
 * before keys are added, since capacity starts at 0 and surplus keys are dropped. Bound frames
 * must outlive the binding, because only pointers to their local matrices are kept.
 */
#include "m3d/M3DXKeyFrameInterpolatorSet.h"
#include <cstring>
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXMatrix.h"
#include "m3d/M3DXVector3.h"
#include "m3d/M3DXVector4.h"

namespace {

const int kKeyStep = 3072;  // rotation and position-only keys carry no time

// Key k and its successor n for time t over count keys of the given step; r is the time past key k.
void KeyPair(int t, int step, int count, int& k, int& n, int& r) {
    // With three keys 3072 apart, t = 4000 gives k = 1, n = 2 and r = 928. Past the end, t = 7000
    // gives k = n = 2 with r = 856, so callers must test k != n as well as r before blending.
    k = t / step;
    r = t - k * step;
    if (k > count - 1) k = count - 1;
    // A count of 0 makes the clamp above give -1; this brings it back to 0.
    if (k < 0) k = 0;
    n = k + 1;
    if (n > count - 1) n = count - 1;
    if (n < 0) n = 0;
}

int16_t Lerp(int16_t a, int16_t b, int r, int step) {
    if (a == b) return a;
    // Products are 64-bit and the division comes last: 100 and 200 at r = 768 of 3072 give 125.
    // The quotient truncates towards zero.
    return static_cast<int16_t>((int64_t(a) * (step - r) + int64_t(b) * r) / step);
}

void CopyToTargets(MtxFx44* const (&targets)[3], const MtxFx44& m) {
    for (MtxFx44* target : targets)
        if (target) *target = m;
}

}  // namespace

CM3DXKeyFrameInterpolatorSet::CM3DXKeyFrameInterpolatorSet(const char* name, int kind) : m_nKind(kind) {
    std::memset(m_szName, 0, sizeof m_szName);
    if (name) std::strncpy(m_szName, name, sizeof m_szName - 1);
    M3DXMatrix_LoadIdentity(&m_ExtraTransform);
}

void CM3DXKeyFrameInterpolatorSet::SetupFrame(M3DXFrame* frame, int slot) {
    if (frame && slot >= 0 && slot < 3) m_pTargets[slot] = &frame->m_Local;
}

void CM3DXKeyFrameInterpolatorSet::GetCurrentTranslate(M3DXVector3* out) const {
    if (out) *out = M3DXVector3(m_CurTranslate[0], m_CurTranslate[1], m_CurTranslate[2]);
}

void CM3DXKeyFrameInterpolatorSet::NoteKeyTime(int index, int time) {
    if (index == 1) {
        // Keys at 0, 3072 and 6144 end with step 3072, offset 1536 and period 6144; a lone key
        // changes none of them.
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
    // Stored in 16 bits, so a 20.12 element must lie between -8 and just under 8; 4096 is 1.0.
    for (int i = 0; i < 16; ++i) k.m[i] = static_cast<int16_t>(m.m[i / 4][i % 4]);
    m_Keys.push_back(k);
    NoteKeyTime(static_cast<int>(m_Keys.size()) - 1, time);
}

void CM3DXKeyFrameInterpolatorSet_Matrix::GetMatrixKey(MtxFx44* out, int t) const {
    const int count = GetKeyCount();
    if (count == 0) {
        M3DXMatrix_LoadIdentity(out);
        return;
    }
    // Adding half a step before dividing by 1024 rounds to the nearest key: with keys 1024 apart,
    // 600 + 512 gives key 1 and 500 + 512 gives key 0.
    int k = t + m_nOffset < 0 ? 0 : (t + m_nOffset) >> 10;
    if (k > count - 1) k = count - 1;
    for (int i = 0; i < 16; ++i) out->m[i / 4][i % 4] = m_Keys[k].m[i];
}

void CM3DXKeyFrameInterpolatorSet_Matrix::SetTime(int t) {
    MtxFx44 m;
    GetMatrixKey(&m, t);
    CopyToTargets(m_pTargets, m);
}

void CM3DXKeyFrameInterpolatorSet_QuatAndPos::GetMatrixKey(MtxFx44* out, int t) {
    const int count = GetKeyCount();
    if (count == 0) {
        // Returns before the mask and the extra transform are applied, and leaves the current
        // translation as it was.
        M3DXMatrix_LoadIdentity(out);
        return;
    }
    int k, n, r;
    KeyPair(t, kKeyStep, count, k, n, r);
    const Quat& a = m_QuatKeys[k];
    const Quat& b = m_QuatKeys[n];
    M3DXVector4 q(a.x, a.y, a.z, a.w);
    // Dividing by 3 maps a step of 3072 onto 1024, so r = 1536 passes 512. Without a blend q stays
    // the key itself.
    if (r != 0 && k != n) q.SlerpFast(M3DXVector4(a.x, a.y, a.z, a.w), M3DXVector4(b.x, b.y, b.z, b.w), r / 3);
    M3DXMatrix_MatrixFromQuaternion(q.x, q.y, q.z, q.w, out);

    // A track may carry fewer position keys than rotations: the last one holds.
    const int positions = static_cast<int>(m_PosKeys.size());
    int32_t p[3] = {0, 0, 0};
    if (positions > 0) {
        // With five rotations and three positions, k = 3 and n = 4 both become 2, so blend is
        // false and the last position is used as it is.
        int pk = positions == 1 ? 0 : (k < positions ? k : positions - 1);
        int pn = positions == 1 ? 0 : (n < positions ? n : positions - 1);
        const Pos& u = m_PosKeys[pk];
        const Pos& v = m_PosKeys[pn];
        const bool blend = r != 0 && pk != pn;
        p[0] = blend ? Lerp(u.x, v.x, r, kKeyStep) : u.x;
        p[1] = blend ? Lerp(u.y, v.y, r, kKeyStep) : u.y;
        p[2] = blend ? Lerp(u.z, v.z, r, kKeyStep) : u.z;
    }
    if (m_nTranslateMask == 7) {
        for (int c = 0; c < 3; ++c) out->m[3][c] = p[c];
    } else {
        for (int c = 0; c < 3; ++c) {
            // Keeps the full position even where the mask zeroes the matrix: mask 5 passes x and z
            // and puts 0 in y, while y can still be read through GetCurrentTranslate. With mask 7
            // the current translation is not written.
            m_CurTranslate[c] = p[c];
            out->m[3][c] = (m_nTranslateMask >> c) & 1 ? p[c] : 0;
        }
    }
    // Done last, so that the product includes the translation just written.
    if (m_bExtraTransform == 1) M3DXMatrix_Mult(&m_ExtraTransform, out);
}

void CM3DXKeyFrameInterpolatorSet_QuatAndPos::SetTime(int t) {
    MtxFx44 m;
    GetMatrixKey(&m, t);
    CopyToTargets(m_pTargets, m);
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

void CM3DXKeyFrameInterpolatorSet_Pos::GetPositionKey(M3DXVector3* out, int t) const {
    const int count = GetKeyCount();
    if (!out) return;
    if (count == 0) {
        *out = M3DXVector3();
        return;
    }
    // A single key has no step: it holds for every time.
    const int step = m_nStep > 0 ? m_nStep : 1;
    int k, n, r;
    KeyPair(t, step, count, k, n, r);
    if (count == 1) k = n = 0;
    const auto& a = m_PosKeys[k];
    const auto& b = m_PosKeys[n];
    const bool blend = r != 0 && k != n;
    *out = M3DXVector3(blend ? Lerp(a.x, b.x, r, step) : a.x, blend ? Lerp(a.y, b.y, r, step) : a.y,
                       blend ? Lerp(a.z, b.z, r, step) : a.z);
}

void CM3DXKeyFrameInterpolatorSet_Pos::SetTime(int t) {
    M3DXVector3 p;
    GetPositionKey(&p, t);
    m_CurTranslate[0] = p.x, m_CurTranslate[1] = p.y, m_CurTranslate[2] = p.z;
}
