/*
 * Turns compass directions, 16-bit angles and coordinate pairs into integer vectors and back, and
 * tests points against lines. Fractions are fixed point with 4096 as one, and products are widened
 * to 64 bits before they are scaled down again. The line tests build on each other in use:
 * CalculateShadowPoint drops a point onto an endless line, and CalculateShadowPointSideInfo then
 * tells on which side of a stretch a point lies.
 */
#include "game/ai/VectorHelper.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
// sin and cos of 22.5 and 45 degrees, 4096 = 1; the axis directions use the length itself.
// clang-format off
const int kDirFactor[16][2] = {
    {0, -4096},    {1567, -3784}, {2896, -2896}, {3784, -1567}, {4096, 0},     {3784, 1567},
    {2896, 2896},  {1567, 3784},  {0, 4096},     {-1567, 3784}, {-2896, 2896}, {-3784, 1567},
    {-4096, 0},    {-3784, -1567}, {-2896, -2896}, {-1567, -3784},
};
// clang-format on

int ScaleByFactor(int len, int factor) {
    if (factor == 4096) return len;
    if (factor == -4096) return -len;
    if (factor == 0) return 0;
    // The shift rounds down, not toward zero, so opposite directions can differ by one unit:
    // length 1 gives 0 with factor 1567 but -1 with factor -1567.
    return static_cast<int>((static_cast<int64_t>(len) * factor) >> 12);
}
}  // namespace

// Folds the point into one quadrant by its absolute values, picks the sector there and restores
// the signs at the end. For x = 1000, z = 500, n is 2048000, between 816 * 1000 and 2738 * 1000,
// so the result is 5. The point (0, 0) gives 0.
int CVectorHelper::DirFromCoordinate(int x, int z) {
    if (x == 0) return z > 0 ? 8 : 0;
    if (z == 0) return x > 0 ? 4 : 12;
    // r = (|z| << 12) / |x|, truncated, against its bounds without the division: for n >= 0 and
    // d > 0, n / d < k exactly when n < k * d.
    const int64_t n = static_cast<int64_t>(std::llabs(z)) << 12, d = std::llabs(x);
    bool east = x > 0, south = z > 0;
    if (n < 816 * d) return east ? 4 : 12;                                // r < 816
    if (n < 2738 * d) return east ? (south ? 5 : 3) : (south ? 11 : 13);  // r <= 2737
    // Has to come before the 6131 test, which these steeper points would pass too.
    if (n >= 20593 * d) return south ? 8 : 0;                             // r > 20592
    if (n >= 6131 * d) return east ? (south ? 7 : 1) : (south ? 9 : 15);  // r > 6130
    return east ? (south ? 6 : 2) : (south ? 10 : 14);
}

M3DXVector3 CVectorHelper::Vec3FromDirAndLen(int len, int d) {
    // The mask wraps any direction into the table: -1 reads entry 15 and 17 reads entry 1.
    const int* f = kDirFactor[d & 15];
    m_vResult = M3DXVector3(ScaleByFactor(len, f[0]), 0, ScaleByFactor(len, f[1]));
    return m_vResult;
}

M3DXVector3 CVectorHelper::Vec3FromDegreeAndLen(int len, int a) {
    int64_t s = FX_SinIdx(a & ANGLE_MASK), c = FX_CosIdx(a & ANGLE_MASK);
    // The cosine is negated because angle 0 points along -z: angle 0 gives (0, 0, -len).
    m_vResult = M3DXVector3(static_cast<int>((len * s) >> 12), 0, static_cast<int>((-len * c) >> 12));
    return m_vResult;
}

// Adds the angle to the vector's own and keeps its height: (0, y, -1000) turned by 0x4000 becomes
// (1000, y, 0). Sine and cosine are cut to 8 fraction bits first, hence the final shift by 8.
M3DXVector3 CVectorHelper::Vec3FromVecAndDegree(const M3DXVector3& v, int a) {
    int64_t c = FX_CosIdx(a & ANGLE_MASK) >> 4, s = FX_SinIdx(a & ANGLE_MASK) >> 4;
    m_vResult =
        M3DXVector3(static_cast<int>((c * v.x - s * v.z) >> 8), v.y, static_cast<int>((c * v.z + s * v.x) >> 8));
    return m_vResult;
}

M3DXVector3 CVectorHelper::Vec3FromCoordinateAndLen(int len, int x, int z) {
    if (Distance(x, z) == 0) {
        m_vResult = M3DXVector3();
        return m_vResult;
    }
    M3DXVector3 n(x, 0, z);
    n.Normalize();
    // Dividing by the measured length of the normalized vector, not by a flat 4096, cancels its
    // rounding error. The fallback below avoids a division by zero.
    int m = Distance(n.x, n.z);
    if (m == 0) m = 4096;
    m_vResult = M3DXVector3(static_cast<int>(static_cast<int64_t>(len) * n.x / m), 0,
                            static_cast<int>(static_cast<int64_t>(len) * n.z / m));
    return m_vResult;
}

// Works on the signed difference, so the range may straddle the wrap: centre 0xF000, range 0x1000
// and value 0x2000 differ by 0x3000, are cut to 0x1000 and give 0.
int CVectorHelper::LimitDegree(int centre, int range, int value) {
    int d = DegreeDiff(centre, value);
    if (d > range) d = range;
    if (d < -range) d = -range;
    return (centre + d) & ANGLE_MASK;
}

// Both ends count as inside. With ordered set, the arc runs from "from" upward to "to", so 0 lies
// between 0xF000 and 0x1000 but not between 0x1000 and 0xF000; otherwise the shorter arc is taken
// and both calls give 1.
int CVectorHelper::DegreeBetween(int a, int from, int to, int ordered) {
    a &= ANGLE_MASK;
    from &= ANGLE_MASK;
    to &= ANGLE_MASK;
    if (a == from || a == to) return 1;
    if (ordered) {
        int span = (to - from) & ANGLE_MASK, off = (a - from) & ANGLE_MASK;
        return off > 0 && off < span ? 1 : 0;
    }
    int span = DegreeDiff(from, to), off = DegreeDiff(from, a);
    if (span >= 0) return off > 0 && off < span ? 1 : 0;
    return off < 0 && off > span ? 1 : 0;
}

int CVectorHelper::Sqrt(int n) { return static_cast<int>(std::sqrt(static_cast<float>(n))); }

void CVectorHelper::CalculateShadowPoint(M3DXVector3& out, const M3DXVector3& a, const M3DXVector3& b,
                                         const M3DXVector3& s) {
    M3DXVector3 u = b - a;
    u.Normalize();
    int64_t k = (s - a).Dot(u);
    out = M3DXVector3(a.x + static_cast<int>(k * u.x / 4096), a.y + static_cast<int>(k * u.y / 4096),
                      a.z + static_cast<int>(k * u.z / 4096));
}

// Returns -1 when s lies before p, 1 when it lies beyond q, and 0 when it is level with the
// stretch between them, ends included. The distance of s from the line plays no part.
int CVectorHelper::CalculateShadowPointSideInfo(const M3DXVector3& p, const M3DXVector3& q, const M3DXVector3& s) {
    M3DXVector3 u = p - s, w = q - s, v = q - p;
    u.Normalize();
    w.Normalize();
    v.Normalize();
    if (u.Dot(v) > 0) return -1;
    if (w.Dot(v) < 0) return 1;
    return 0;
}

bool CVectorHelper::IsPointBetweenTwoPoints(const M3DXVector3& p, const M3DXVector3& a, const M3DXVector3& b) {
    // The angle at p towards a and b is a right angle or wider, so p need not lie on the line
    // itself.
    return (a - p).Dot(b - p) < 1;
}

int CVectorHelper::CalculateIntersectXByLine(int x1, int z1, int x2, int z2, int z) {
    int64_t ax = x1 >> 8, az = z1 >> 8, bx = x2 >> 8, bz = z2 >> 8, zz = z >> 8;
    // Coordinates are compared in steps of 256, so two heights within the same step count as
    // parallel and give the marker value, which callers must tell from a real crossing.
    if (az == bz) return 0x7FFFFFFF;
    return static_cast<int>((ax * (zz - bz) - bx * (zz - az)) / (az - bz) * 256);
}

int CVectorHelper::CalculateIntersectYByLine(int x1, int y1, int x2, int y2, int x) {
    int64_t ax = x1 >> 8, ay = y1 >> 8, bx = x2 >> 8, by = y2 >> 8, xx = x >> 8;
    if (ax == bx) return 0x7FFFFFFF;
    return static_cast<int>((ay * (xx - bx) - by * (xx - ax)) / (ax - bx) * 256);
}
