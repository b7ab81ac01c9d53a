// Conversions between integer vectors, 16-bit angles (0 = -z, 0x4000 = +x) and the 16 compass
// directions (direction d is angle d << 12), with direction and angle comparisons and line tests.
// Used by every player, ball and team routine; the operations named Vec... also store their result.
// The comparisons and the distance are defined here, as the match calls them everywhere.
#pragma once
#include <cstdint>
#include <cstdlib>
#include "game/ai/AIBase.h"
#include "m3d/M3DXVector3.h"

class CVectorHelper : public CAIBase {
public:
    // 16-bit angles: a whole turn is ANGLE_TURN; the facings of the two attack directions.
    enum : int {
        ANGLE_TURN = 0x10000,
        ANGLE_MASK = ANGLE_TURN - 1,  // wraps an angle into 0 .. 0xFFFF
        ANGLE_HALF_TURN = 0x8000,
        ANGLE_FACING_PLUS_X = 0x4000,
        ANGLE_FACING_MINUS_X = 0xC000,
    };

    // Directions.
    static int DirDiff(int a, int b) {
        int d = b - a;
        if (d > 8)
            d -= 16;
        else if (d <= -8)
            d += 16;
        return d;
    }
    static bool DirDiffAbsIn(int n, int a, int b) { return std::abs(DirDiff(a, b)) <= n; }
    static int DirFromCoordinate(int x, int z);
    static int DegreeFromDir(int d) { return d << 12; }
    static int DirFromDegree(int a) { return ((a + 2048) >> 12) & 15; }
    M3DXVector3 Vec3FromDirAndLen(int len, int d);

    // Angles.
    static int DegreeDiff(int a, int b) {
        int d = (b & ANGLE_MASK) - (a & ANGLE_MASK);
        if (d > ANGLE_HALF_TURN)
            d -= ANGLE_TURN;
        else if (d < -ANGLE_HALF_TURN)
            d += ANGLE_TURN;
        return d;
    }
    static bool DegreeDiffAbsIn(int n, int a, int b) { return std::abs(DegreeDiff(a, b)) <= n; }
    static int DegreeFromCoordinate(int x, int z) {
        if (x == 0 && z == 0) return 0;
        return static_cast<uint16_t>(ANGLE_HALF_TURN - FX_Atan2Idx(x, z));
    }
    M3DXVector3 Vec3FromDegreeAndLen(int len, int a);
    M3DXVector3 Vec3FromVecAndDegree(const M3DXVector3& v, int a);
    M3DXVector3 Vec3FromCoordinateAndLen(int len, int x, int z);
    static int LimitDegree(int centre, int range, int value);
    static int DegreeBetween(int a, int from, int to, int ordered);

    // Lengths and lines.
    static int Distance(int x, int z) { return M3DXVector3(x, 0, z).Length(); }
    static int Sqrt(int n);
    static void CalculateShadowPoint(M3DXVector3& out, const M3DXVector3& a, const M3DXVector3& b,
                                     const M3DXVector3& s);
    static int CalculateShadowPointSideInfo(const M3DXVector3& p, const M3DXVector3& q, const M3DXVector3& s);
    static bool IsPointBetweenTwoPoints(const M3DXVector3& p, const M3DXVector3& a, const M3DXVector3& b);
    static int CalculateIntersectXByLine(int x1, int z1, int x2, int z2, int z);
    static int CalculateIntersectYByLine(int x1, int y1, int x2, int y2, int x);

    M3DXVector3 m_vResult;  // engine units
};
