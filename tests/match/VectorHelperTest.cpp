/*
 * Pins the integer geometry that the game's movement and aiming use, with exact results wherever
 * rounding matters. Directions are sixteen steps around the pitch and angles are 16-bit turns, so
 * one direction spans 4096 angle units and both wrap to 0. Most helpers are static, while those
 * that build a vector from a length are called on an object. Many expected values sit right beside
 * a rounding or sector border, so a formula that differs by one unit fails.
 */
#include <gtest/gtest.h>
#include "game/ai/VectorHelper.h"

// The result is the shortest signed step from the first direction to the second. An exact half
// turn is +8 whichever way it is asked, and -8 does not occur.
TEST(VectorHelper, DirDiffCoversTheSignedRangeMinus7To8) {
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            int d = CVectorHelper::DirDiff(a, b);
            EXPECT_GE(d, -7) << a << "," << b;
            EXPECT_LE(d, 8) << a << "," << b;
            // The remainder of a negative number is negative in C++, hence the second wrap: for a
            // = 0 and d = -7 it goes from -7 to 9, which is b.
            EXPECT_EQ(((a + d) % 16 + 16) % 16, b) << a << "," << b;
        }
    }
    EXPECT_EQ(CVectorHelper::DirDiff(0, 8), 8);
    EXPECT_EQ(CVectorHelper::DirDiff(8, 0), 8);
    EXPECT_EQ(CVectorHelper::DirDiff(0, 9), -7);
    EXPECT_EQ(CVectorHelper::DirDiff(15, 0), 1);
    // The limit is inclusive: from 14 to 0 is a step of 2 across the wrap, accepted with 2 and
    // refused with 1.
    EXPECT_TRUE(CVectorHelper::DirDiffAbsIn(2, 14, 0));
    EXPECT_FALSE(CVectorHelper::DirDiffAbsIn(1, 14, 0));
}

// The zero vector gives 0. The last eight rows are pairs one unit apart that fix the sector
// borders exactly: at x = 1000, a z of -199 still belongs to 4 and -200 to 3.
TEST(VectorHelper, DirFromCoordinateTable) {
    // clang-format off
    struct Case {
        int x, z, dir;
    } cases[] = {
        {0, 0, 0},        {0, 5, 8},         {0, -5, 0},        {5, 0, 4},        {-5, 0, 12},
        {5, -5, 2},       {5, 5, 6},         {-5, 5, 10},       {-5, -5, 14},     {1000, -100, 4},
        {1000, -300, 3},  {1000, 300, 5},    {-1000, -300, 13}, {-1000, 300, 11}, {1000, -2000, 1},
        {1000, 2000, 7},  {-1000, 2000, 9},  {-1000, -2000, 15}, {100, -6000, 0}, {100, 6000, 8},
        {1000, -199, 4},  {1000, -200, 3},   {1000, -668, 3},   {1000, -669, 2},  {1000, -1496, 2},
        {1000, -1497, 1}, {1000, -5027, 1},  {1000, -5028, 0},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(CVectorHelper::DirFromCoordinate(c.x, c.z), c.dir) << c.x << "," << c.z;
}

TEST(VectorHelper, DirectionsAndAnglesRoundTrip) {
    for (int d = 0; d < 16; ++d) {
        EXPECT_EQ(CVectorHelper::DegreeFromDir(d), d << 12);
        EXPECT_EQ(CVectorHelper::DirFromDegree(d << 12), d);
        EXPECT_EQ(CVectorHelper::DirFromDegree((d << 12) + 2047), d);
        // Half a sector up rounds to the next direction. For 15 that is 0xF000 + 0x800 = 0xF800,
        // which wraps to 0 and not to 16.
        EXPECT_EQ(CVectorHelper::DirFromDegree((d << 12) + 2048), (d + 1) & 15);
    }
    EXPECT_EQ(CVectorHelper::DirFromDegree(0xF800), 0);
    // Axes: 0 is -z, 0x4000 +x, 0x8000 +z, 0xC000 -x.
    EXPECT_EQ(CVectorHelper::DegreeFromCoordinate(0, 0), 0);
    EXPECT_EQ(CVectorHelper::DegreeFromCoordinate(0, -100), 0);
    EXPECT_EQ(CVectorHelper::DegreeFromCoordinate(100, 0), 0x4000);
    EXPECT_EQ(CVectorHelper::DegreeFromCoordinate(0, 100), 0x8000);
    EXPECT_EQ(CVectorHelper::DegreeFromCoordinate(-100, 0), 0xC000);
}

// Inexact components are rounded down and not toward zero, so a negative one is a unit larger in
// size than its positive twin: direction 2 gives x 7070 but z -7071.
TEST(VectorHelper, Vec3FromDirAndLenTable) {
    CVectorHelper vh;
    const int len = 10000;
    // clang-format off
    struct Case {
        int d, x, z;
    } cases[] = {{0, 0, -10000},    {1, 3825, -9239}, {2, 7070, -7071}, {3, 9238, -3826}, {4, 10000, 0},
                 {5, 9238, 3825},   {6, 7070, 7070},  {7, 3825, 9238},  {8, 0, 10000},    {9, -3826, 9238},
                 {10, -7071, 7070}, {11, -9239, 3825}, {12, -10000, 0}, {13, -9239, -3826}, {14, -7071, -7071},
                 {15, -3826, -9239}};
    // clang-format on
    for (const Case& c : cases) {
        M3DXVector3 v = vh.Vec3FromDirAndLen(len, c.d);
        EXPECT_EQ(v.x, c.x) << c.d;
        EXPECT_EQ(v.y, 0) << c.d;
        EXPECT_EQ(v.z, c.z) << c.d;
        // The helper also keeps the vector it built last, which must match the one returned.
        EXPECT_EQ(vh.m_vResult, v);
    }
}

TEST(VectorHelper, AngleDifferencesAndLimits) {
    EXPECT_EQ(CVectorHelper::DegreeDiff(0, 0x4000), 0x4000);
    EXPECT_EQ(CVectorHelper::DegreeDiff(0x4000, 0), -0x4000);
    EXPECT_EQ(CVectorHelper::DegreeDiff(0xF000, 0x1000), 0x2000);
    EXPECT_EQ(CVectorHelper::DegreeDiff(0x1000, 0xF000), -0x2000);
    // As with directions, the half turn comes out positive.
    EXPECT_EQ(CVectorHelper::DegreeDiff(0, 0x8000), 0x8000);
    EXPECT_TRUE(CVectorHelper::DegreeDiffAbsIn(0x2000, 0xF000, 0x1000));

    // The arguments are centre, reach and wanted angle. An angle within reach is kept, while
    // 0x6000 lies 0x2000 from the centre and is pulled back to 0x4000 + 0x1000.
    EXPECT_EQ(CVectorHelper::LimitDegree(0x4000, 0x1000, 0x4800), 0x4800);
    EXPECT_EQ(CVectorHelper::LimitDegree(0x4000, 0x1000, 0x6000), 0x5000);
    EXPECT_EQ(CVectorHelper::LimitDegree(0x0800, 0x1000, 0xE000), 0xF800);  // short way across 0
    // With a reach of 0 only the centre is left, cut to 16 bits.
    EXPECT_EQ(CVectorHelper::LimitDegree(0x12345, 0, 0xFFFF), 0x2345);

    // With a last argument of 0 the shorter arc between the two bounds is meant, and a bound
    // itself counts as inside.
    EXPECT_EQ(CVectorHelper::DegreeBetween(0x1000, 0x0800, 0x2000, 0), 1);
    EXPECT_EQ(CVectorHelper::DegreeBetween(0x0800, 0x0800, 0x2000, 0), 1);
    EXPECT_EQ(CVectorHelper::DegreeBetween(0x3000, 0x0800, 0x2000, 0), 0);
    EXPECT_EQ(CVectorHelper::DegreeBetween(0x0100, 0xF000, 0x1000, 0), 1);  // shorter arc through 0
    EXPECT_EQ(CVectorHelper::DegreeBetween(0x8000, 0xF000, 0x1000, 0), 0);
    // With 1 the arc runs upward from the first bound to the second, so their order matters:
    // 0x1000 up to 0xF000 is the long way and leaves out 0x0100.
    EXPECT_EQ(CVectorHelper::DegreeBetween(0x8000, 0x1000, 0xF000, 1), 1);  // going up from 0x1000
    EXPECT_EQ(CVectorHelper::DegreeBetween(0x0100, 0x1000, 0xF000, 1), 0);
}

TEST(VectorHelper, VectorsFromAnglesAndCoordinates) {
    CVectorHelper vh;
    // A zero vector has no direction to scale, so the result is zero whatever length is asked for.
    EXPECT_EQ(vh.Vec3FromCoordinateAndLen(500, 0, 0), M3DXVector3(0, 0, 0));
    EXPECT_EQ(vh.Vec3FromCoordinateAndLen(1000, 30, 0), M3DXVector3(1000, 0, 0));
    EXPECT_EQ(vh.Vec3FromCoordinateAndLen(1000, 0, -7), M3DXVector3(0, 0, -1000));
    M3DXVector3 diag = vh.Vec3FromCoordinateAndLen(1000, 50, 50);
    EXPECT_NEAR(diag.x, 707, 2);
    EXPECT_EQ(diag.x, diag.z);

    EXPECT_EQ(vh.Vec3FromDegreeAndLen(4096, 0), M3DXVector3(0, 0, -4096));
    EXPECT_EQ(vh.Vec3FromDegreeAndLen(4096, 0x4000).x, 4096);
    // A positive turn goes the way angles grow, from +x to +z, and leaves the height of 77 alone.
    M3DXVector3 turned = vh.Vec3FromVecAndDegree(M3DXVector3(4096, 77, 0), 0x4000);
    EXPECT_EQ(turned.x, 0);
    EXPECT_EQ(turned.y, 77);
    EXPECT_EQ(turned.z, 4096);
    EXPECT_EQ(CVectorHelper::Distance(3000, 4000), 5000);
    // The root is rounded down: 9.95 becomes 9.
    EXPECT_EQ(CVectorHelper::Sqrt(99), 9);
}

TEST(VectorHelper, LinesAndShadows) {
    // 0x7FFFFFFF stands for no usable crossing. This line rises only 20 over 5000, which counts as
    // parallel to the level asked for.
    EXPECT_EQ(CVectorHelper::CalculateIntersectXByLine(0, 1000, 5000, 1020, 2000), 0x7FFFFFFF);
    EXPECT_EQ(CVectorHelper::CalculateIntersectXByLine(0, 0, 25600, 25600, 12800), 12800);
    EXPECT_EQ(CVectorHelper::CalculateIntersectYByLine(0, 0, 25600, 51200, 12800), 25600);
    // The same for a nearly upright line, only 100 wide, when asked for its height at a given x.
    EXPECT_EQ(CVectorHelper::CalculateIntersectYByLine(100, 0, 200, 51200, 12800), 0x7FFFFFFF);

    M3DXVector3 out;
    // The shadow is the foot of the perpendicular on the line, here straight down from (4000,
    // 3000) to (4000, 0).
    CVectorHelper::CalculateShadowPoint(out, M3DXVector3(0, 0, 0), M3DXVector3(10000, 0, 0),
                                        M3DXVector3(4000, 0, 3000));
    EXPECT_EQ(out, M3DXVector3(4000, 0, 0));

    M3DXVector3 p(0, 0, 0), q(10000, 0, 0);
    // The sign says where the foot falls: -1 before p, 1 beyond q and 0 between them. The distance
    // from the line plays no part.
    EXPECT_EQ(CVectorHelper::CalculateShadowPointSideInfo(p, q, M3DXVector3(-500, 0, 100)), -1);
    EXPECT_EQ(CVectorHelper::CalculateShadowPointSideInfo(p, q, M3DXVector3(12000, 0, 100)), 1);
    EXPECT_EQ(CVectorHelper::CalculateShadowPointSideInfo(p, q, M3DXVector3(5000, 0, 900)), 0);

    EXPECT_TRUE(CVectorHelper::IsPointBetweenTwoPoints(M3DXVector3(5, 0, 0), p, q));
    EXPECT_FALSE(CVectorHelper::IsPointBetweenTwoPoints(M3DXVector3(-5000, 0, 0), p, q));
}
