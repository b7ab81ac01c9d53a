// The 16.16 OpenGL math: the sine table and its quadrants, division, the bitwise square root, the
// arcsine table, matrices and quaternion blends.
#include <gtest/gtest.h>
#include "gles/GL3DCamera.h"
#include "gles/GLTmatrix.h"
#include "m3d/M3DXMatrix.h"

namespace {

// Angles run 4096 to a turn and results are 16.16, so 1024 is a quarter turn and gives 65536. 1574
// and 2522 are 2048 - 474 and 2048 + 474 and must mirror entry 474 with the right sign. Angles
// outside a turn wrap: -1 answers as 4095 does, and 5000 as 904.
TEST(GLMath, SinQuadrantsGolden) {
    struct C {
        int a, out;
    };
    // clang-format off
    const C table[] = {{0, 0},         {1, 101},       {474, 43563},  {1024, 65536}, {1574, 43563},
                       {2048, 0},      {2522, -43563}, {3072, -65536}, {4095, -101}, {-1, -101},
                       {-1024, -65536}, {5000, 64429}};
    // clang-format on
    for (const auto& c : table) EXPECT_EQ(GLTSin(c.a), c.out) << c.a;
    EXPECT_EQ(GLTCos(0), 65536);
    EXPECT_EQ(GLTCos(2048), -65536);
    // The table keeps its one odd entry.
    EXPECT_EQ(GLT_TSIN[474], 43563);
    EXPECT_EQ(GLT_TSIN[473], 43487);
    // Entry 3 is 65536 / 3 cut to 21845. Entries 0 and 512 both hold 0, so neither yields a usable
    // reciprocal, although 65536 / 512 would be 128.
    EXPECT_EQ(GLT_INVERSE_INT[0], 0);
    EXPECT_EQ(GLT_INVERSE_INT[3], 21845);
    EXPECT_EQ(GLT_INVERSE_INT[512], 0);
}

// Quotients are cut toward zero: 1 / 3 is 65536 / 3 = 21845, and -1 / 3 is -21845, not -21846.
// 0x7FFF0000 / 1 overflows to 0x7FFF00000000, whose low 32 bits are 0. A zero divisor gives 0
// instead of trapping.
TEST(GLMath, DivSqrtGolden) {
    struct C {
        int a, b, out;
    };
    // clang-format off
    const C div[] = {{65536, 65536, 65536}, {65536, -131072, -32768}, {-196608, 131072, -98304},
                     {1, 3, 21845},         {-1, 3, -21845},          {0x7FFF0000, 1, 0},
                     {7, 0, 0}};
    // clang-format on
    for (const auto& c : div) EXPECT_EQ(GLTDiv(c.a, c.b), c.out) << c.a << "/" << c.b;
    EXPECT_EQ(GLTInv(131072), 32768);
    EXPECT_EQ(GLTInv(0), 0);
    struct S {
        int a, out;
    };
    // The bitwise root falls a little short of the true one: the root of 2.0 would be 92681 and
    // that of 0x7FFFFFFF about 11863283. The table pins the method's own results, so a more exact
    // root fails here.
    const S sq[] = {{0, 0}, {65536, 65536}, {131072, 92680}, {4 * 65536, 131072}, {0x7FFFFFFF, 11863056}};
    for (const auto& c : sq) EXPECT_EQ(GLTSqrt(c.a), c.out) << c.a;
}

TEST(GLMath, ASinTable) {
    EXPECT_EQ(kASinTable[0], 0);
    EXPECT_EQ(kASinTable[1023], 90 * 65536);
    EXPECT_EQ(GL3DCamera::ASin(65536), 90 * 65536);
    EXPECT_EQ(GL3DCamera::ASin(-70000), -90 * 65536);
    // 32768 lands on entry 512, the input divided by 64. By that rule 65536 would be entry 1024,
    // yet it must answer with entry 1023, and inputs beyond one are held at 90 degrees.
    EXPECT_EQ(GL3DCamera::ASin(32768), kASinTable[512]);
    EXPECT_EQ(GL3DCamera::ASin(-32768), -kASinTable[512]);
    EXPECT_NEAR(GL3DCamera::ASin(32768), 30 * 65536, 65536 / 10);
}

TEST(GLMath, MatrixMatchesEngineLayout) {
    MtxFx44 e;
    M3DXMatrix_DefTranslate(100, -200, 300, &e);
    M3DXMatrix_RotateY(16384, &e);
    GLTmatrix g(e);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(g.m[k], e.m[k / 4][k % 4] * 16) << k;
    // The same point through both systems.
    GLTvec3D out;
    // A quarter turn about y (16384 of 65536) takes (1000, 0, 0) to (0, 0, -1000), and the
    // translation then gives (100, -200, -700). Both systems agree only if the rotation acts
    // before the translation.
    g.Mul(GLTvec3D(1000 << 4, 0, 0), out);
    EXPECT_EQ(out, GLTvec3D(100 * 16, -200 * 16, (300 - 1000) * 16));
}

TEST(GLMath, RotationsAndProducts) {
    GLTmatrix a;
    a.SetRotate(0, 1024, 0);
    GLTmatrix y;
    y.SetRotateY(1024);
    EXPECT_EQ(a, y);
    // glRotate form: 90 degrees about y equals SetRotateY(1024); the axis is normalised.
    GLTmatrix r;
    r.SetRotate(90 * 65536, 0, 3 * 65536, 0);
    EXPECT_EQ(r, y);
    GLTmatrix rx;
    rx.SetRotate(90 * 65536, 65536, 0, 0);
    GLTmatrix x;
    x.SetRotateX(1024);
    EXPECT_EQ(rx, x);
    // Post-multiplication: M <- M * R.
    GLTmatrix t;
    t.SetTranslate(65536, 0, 0);
    GLTmatrix tr = t;
    tr.RotateY(1024);
    EXPECT_EQ(tr, t * y);
    GLTvec3D p;
    tr.Mul(GLTvec3D(0, 0, 65536), p);  // rotate first: +z -> +x, then translate
    EXPECT_EQ(p, GLTvec3D(2 * 65536, 0, 0));
    // With left -1, right 1, near 1 and far 3, m[0] is 2 * 1 / 2 = 1, m[10] is -(3 + 1) / 2 = -2
    // and m[14] is -2 * 3 * 1 / 2 = -3. The -1 in m[11] puts -z into w for the perspective divide.
    GLTmatrix f;
    f.SetFrustrum(-65536, 65536, -65536, 65536, 65536, 3 * 65536);
    EXPECT_EQ(f.m[0], 65536);
    EXPECT_EQ(f.m[10], -2 * 65536);
    EXPECT_EQ(f.m[11], -65536);
    EXPECT_EQ(f.m[14], -3 * 65536);
    f.SetFrustrum(65536, 65536, -65536, 65536, 65536, 3 * 65536);  // equal bounds: no division by zero
    EXPECT_EQ(f.m[0], 0);
    GLTmatrix o;
    o.SetOrtho(0, 2 * 65536, 0, 2 * 65536, -65536, 65536);
    EXPECT_EQ(o.m[0], 65536);
    EXPECT_EQ(o.m[12], -65536);
    EXPECT_EQ(o.m[10], -65536);
}

TEST(GLMath, VectorAndQuaternion) {
    // Normalize returns the length from before the scaling: 5.0 for (3, 4, 0). The components 0.6
    // and 0.8 are cut, not rounded, to 39321 and 52428. A zero vector returns 0 and stays as it
    // is.
    GLTvec3D v(3 * 65536, 4 * 65536, 0);
    EXPECT_EQ(v.Normalize(), 5 * 65536);
    EXPECT_EQ(v, GLTvec3D(39321, 52428, 0));
    GLTvec3D unit(65536, 0, 0);
    EXPECT_EQ(unit.Normalize(), 65536);
    GLTvec3D zero;
    EXPECT_EQ(zero.Normalize(), 0);
    EXPECT_EQ(zero, GLTvec3D());
    const GLTquat a(0, 0, 0, 65536), b(0, 65536, 0, 0);
    GLTquat q;
    q.SetInterpolFast(a, b, 0);
    EXPECT_EQ(q, a);
    q.SetInterpolFast(a, b, 65536);
    EXPECT_EQ(q, b);
    // Halfway between w = 1 and y = 1, a plain linear blend would leave 32768 in both; 46340 is
    // 65536 / sqrt(2), so the result has unit length.
    q.SetInterpolFast(a, b, 32768);
    EXPECT_EQ(q.x, 0);
    EXPECT_NEAR(q.y, 46340, 2);
    EXPECT_NEAR(q.w, 46340, 2);
    // A negative dot product flips the second quaternion's weight.
    q.SetInterpolFast(a, GLTquat(0, 0, 0, -65536), 16384);
    EXPECT_EQ(q, a);
    // The quaternion's matrix matches the engine's conversion of the same rotation, element by element.
    GLTmatrix qm;
    qm.SetFromQuaternionAndPosition(GLTquat(46341, 0, 0, 46341), GLTvec3D(1, 2, 3));
    GLTmatrix rx;
    rx.SetRotateX(1024);
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(qm.m[k], rx.m[k], 4) << k;
    EXPECT_EQ(qm.m[13], 2);
    MtxFx44 e;
    M3DXMatrix_MatrixFromQuaternion(2896, 0, 0, 2896, &e);
    // The engine's quaternion has 12 fraction bits, 2896 being 4096 / sqrt(2), so a tolerance of
    // 64 here is four engine units after the scaling by 16.
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(qm.m[k], e.m[k / 4][k % 4] * 16, 64) << k;
    const GLTquat16 a16{0, 0, 0, 32767}, b16{0, 32767, 0, 0};
    // 16-bit components are doubled, so 32767 becomes 65534 and not quite 1.0. At weight 0 that
    // value must come out unchanged.
    q.SetInterpolFast(a16, b16, 0);
    EXPECT_EQ(q, GLTquat(0, 0, 0, 65534));
    q.SetInterpolFast(a16, b16, 32768);
    EXPECT_NEAR(q.y, 46340, 4);
}

}  // namespace
