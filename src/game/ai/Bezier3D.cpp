/*
 * Evaluates a cubic curve in integer arithmetic from a start point and three scaled offsets.
 * InitializeBezier must come first, as the other methods read what it stores. Callers then fill a
 * whole array at once, or walk point by point with a shared parameter that SetIndex repositions.
 */
#include "game/ai/Bezier3D.h"

void CBezier3D::InitializeBezier(const M3DXVector3* points, int n) {
    m_P0 = points[0];
    for (int k = 0; k < 3; ++k) m_Offset[k] = (points[k + 1] - points[0]) * 4;
    m_nCount = n;
    m_nStep = n > 0 ? 2u * (0x7FFFFFFFu / static_cast<uint32_t>(n)) : 0;
    m_nParam = 0;
    m_nIndex = 0;
}

M3DXVector3 CBezier3D::PointAt(uint32_t param) const {
    // 16-bit parameter, weights with 10 fractional bits.
    uint64_t t = param >> 16, u = 0x10000 - t;
    uint64_t t2 = (t * t) & 0xFFFFFFFFu, u2 = (u * u) & 0xFFFFFFFFu;
    int64_t w1 = static_cast<int64_t>((t * (u2 >> 18) * 3) >> 20);
    int64_t w2 = static_cast<int64_t>((u * (t2 >> 18) * 3) >> 20);
    int64_t w3 = static_cast<int64_t>((t * (t2 >> 16)) >> 22);
    // The shift by 12 removes the weights' 10 fractional bits and the offsets' factor of 4.
    auto axis = [&](int p0, int a, int b, int c) { return static_cast<int>(p0 + ((w1 * a + w2 * b + w3 * c) >> 12)); };
    return M3DXVector3(axis(m_P0.x, m_Offset[0].x, m_Offset[1].x, m_Offset[2].x),
                       axis(m_P0.y, m_Offset[0].y, m_Offset[1].y, m_Offset[2].y),
                       axis(m_P0.z, m_Offset[0].z, m_Offset[1].z, m_Offset[2].z));
}

int CBezier3D::ComputeBezierPoints(M3DXVector3* samples, int index, int max) {
    int n = m_nCount;
    if (n <= 0 || index < 0 || index + n >= max) return index;
    samples[index] = m_P0;
    samples[index + n] = m_P0 + (m_Offset[2] / 4);
    // Works inwards from both ends, the far half by the negated parameter; with n = 4, k = 1 fills
    // samples 1 and 3, k = 2 the middle one once.
    for (int k = 1; k <= n - k; ++k) {
        uint32_t p = static_cast<uint32_t>(k) * m_nStep;
        samples[index + k] = PointAt(p);
        if (k != n - k) samples[index + n - k] = PointAt(0u - p);
    }
    return index + n;
}

void CBezier3D::ComputeBezierPoint(M3DXVector3& out) {
    out = PointAt(m_nParam);
    m_nParam += m_nStep;
    m_nIndex++;
}

void CBezier3D::SetIndex(int k) {
    if (k < 0 || k >= m_nCount) return;
    m_nParam = static_cast<uint32_t>(k) * m_nStep;
    m_nIndex = k;
}
