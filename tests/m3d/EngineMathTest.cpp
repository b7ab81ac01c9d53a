// Golden tables of the 20.12 engine primitives (values from an independent single-precision model),
// with negative inputs and the documented edge cases.
#include <gtest/gtest.h>
#include "m3d/M3DXMatrix.h"
#include "m3d/M3DXVector4.h"

namespace {

struct Unary {
    int in, out;
};
struct Binary {
    int a, b, out;
};

TEST(EngineScalar, SinCosIdxGolden) {
    // clang-format off
    const Unary sinT[] = {{0, 0},         {1, 0},         {100, 39},      {4096, 1567},    {8192, 2896},
                          {12345, 3792},  {16384, 4096},  {20000, 3852},  {32768, 0},      {40000, -2617},
                          {49152, -4096}, {65535, 0},     {-1, 0},        {-100, -39},     {-16384, -4096},
                          {-30000, -1074}, {-65535, 0},   {70000, 1699}};
    // clang-format on
    // clang-format off
    const Unary cosT[] = {{0, 4096},      {1, 4096},      {100, 4095},    {4096, 3784},  {8192, 2896},
                          {12345, 1546},  {16384, 0},     {20000, -1391}, {32768, -4096}, {40000, -3150},
                          {49152, 0},     {65535, 4096},  {-1, 4096},     {-100, 4095},  {-16384, 0},
                          {-30000, -3952}, {-65535, 4096}, {70000, 3726}};
    // clang-format on
    for (const auto& c : sinT) EXPECT_EQ(FX_SinIdx(c.in), c.out) << "sin " << c.in;
    for (const auto& c : cosT) EXPECT_EQ(FX_CosIdx(c.in), c.out) << "cos " << c.in;
    // The M3DX forms take the low 16 bits of the angle.
    EXPECT_EQ(M3DXSinIdx(16384 + 65536), 4096);
    EXPECT_EQ(M3DXSinIdx(-16384), FX_SinIdx(49152));
    EXPECT_EQ(M3DXCosIdx(32768 - 65536 * 3), -4096);
}

TEST(EngineScalar, Atan2IdxGolden) {
    struct C {
        int y, x, out;
    };
    // clang-format off
    const C table[] = {{0, 0, 0},           {0, 4096, 0},          {0, -4096, 32768},      {4096, 0, 16384},
                       {-4096, 0, 49152},   {4096, 4096, 8192},    {-4096, -4096, 40961},  {1, -100000, 32767},
                       {-1, -100000, 32769}, {300, -7000, 32321},  {-300, 7000, 65090},    {123456, -654321, 30822}};
    // clang-format on
    for (const auto& c : table) EXPECT_EQ(FX_Atan2Idx(c.y, c.x), c.out) << c.y << "," << c.x;
}

TEST(EngineScalar, SqrtInvMulDivGolden) {
    // clang-format off
    const Unary sq[] = {{0, 0},           {1, 64},          {4096, 4096},         {8192, 5792},
                        {16384, 8192},    {65536, 16384},   {100000, 20238},      {16777216, 262144},
                        {2147483647, 2965820}, {12345, 7110}};
    // clang-format on
    for (const auto& c : sq) EXPECT_EQ(FX_Sqrt(c.in), c.out) << "sqrt " << c.in;
    // clang-format off
    const Unary inv[] = {{4096, 4096}, {8192, 2048}, {2048, 8192},       {3, 5592405},
                         {-4096, -4096}, {-3000, -5592}, {1, 16777216}, {100000, 167}};
    // clang-format on
    for (const auto& c : inv) EXPECT_EQ(FX_Inv(c.in), c.out) << "inv " << c.in;
    // clang-format off
    const Binary mul[] = {{4096, 4096, 4096}, {8192, -2048, -4096}, {-3000, -5000, 3662}, {-1, 1, 0},
                          {123456, 789, 23780}, {-7, 4095, -6},    {1 << 20, 1 << 20, 268435456}};
    // clang-format on
    for (const auto& c : mul) EXPECT_EQ(FX_MUL(c.a, c.b), c.out) << c.a << "*" << c.b;
    // clang-format off
    const Binary div[] = {{4096, 4096, 4096}, {8192, -2048, -16384}, {-3000, 7000, -1755}, {-1, 4096, -1},
                          {1, 3, 1365},       {123456, -789, -640907}};
    // clang-format on
    for (const auto& c : div) EXPECT_EQ(FX_Div(c.a, c.b), c.out) << c.a << "/" << c.b;
    // Out-of-range results saturate instead of being undefined.
    EXPECT_EQ(FX_Div(5, 0), INT32_MAX);
    EXPECT_EQ(FX_Inv(0), INT32_MAX);
}

TEST(EngineVector, DotCrossMagNormalizeGolden) {
    struct C {
        VecFx32 a, b;
        int dot;
        VecFx32 cross;
    };
    const C table[] = {{{4096, 0, 0}, {0, 4096, 0}, 0, {0, 0, 4096}},
                       {{-3000, 2000, -1000}, {500, -7000, 123}, -3814, {-1648, -31, 4882}},
                       {{100000, -5, 7}, {-3, -4, -5}, -73, {0, 122, -97}},
                       {{1, 1, 1}, {-1, -1, -1}, 0, {0, 0, 0}}};
    for (const auto& c : table) {
        EXPECT_EQ(VEC_DotProduct(&c.a, &c.b), c.dot);
        VecFx32 r;
        VEC_CrossProduct(&c.a, &c.b, &r);
        EXPECT_EQ(r.x, c.cross.x);
        EXPECT_EQ(r.y, c.cross.y);
        EXPECT_EQ(r.z, c.cross.z);
    }
    struct N {
        VecFx32 v;
        int mag;
        VecFx32 n;
    };
    const N norms[] = {{{3, 4, 0}, 5, {2457, 3276, 0}},
                       {{-3, -4, 12}, 13, {-945, -1260, 3780}},
                       {{100000, 100000, 100000}, 173205, {2364, 2364, 2364}},
                       {{1, 0, 0}, 1, {4096, 0, 0}},
                       {{-7, 5, -3}, 9, {-3147, 2247, -1348}}};
    for (const auto& c : norms) {
        EXPECT_EQ(VEC_Mag(&c.v), c.mag);
        VecFx32 o{9, 9, 9};
        VEC_Normalize(&c.v, &o);
        EXPECT_EQ(o.x, c.n.x);
        EXPECT_EQ(o.y, c.n.y);
        EXPECT_EQ(o.z, c.n.z);
    }
    // A zero vector leaves the output as it was.
    VecFx32 zero{0, 0, 0}, o{9, 8, 7};
    VEC_Normalize(&zero, &o);
    EXPECT_EQ(o.x, 9);
    EXPECT_EQ(o.z, 7);
}

TEST(EngineVector, Vector3Operations) {
    M3DXVector3 z;
    z.Normalize();
    EXPECT_EQ(z, M3DXVector3(0, 0, 0));
    M3DXVector3 c(4096, 0, 0);
    c.ClampToFX10();
    EXPECT_EQ(c, M3DXVector3(4095, 0, 0));
    M3DXVector3 n(-8192, 0, 0);
    n.ClampToFX10();
    EXPECT_EQ(n, M3DXVector3(-4096, 0, 0));
    // Division truncates toward zero, the shift is arithmetic.
    EXPECT_EQ(M3DXVector3(-7, 7, -1) / 2, M3DXVector3(-3, 3, 0));
    EXPECT_EQ(M3DXVector3(-7, 7, -1) >> 1, M3DXVector3(-4, 3, -1));
    EXPECT_EQ(M3DXVector3(1, 2, 3) * 3 - M3DXVector3(1, 1, 1), M3DXVector3(2, 5, 8));
    M3DXVector3 mn, mx;
    M3DXVector3::MinMax(M3DXVector3(1, -5, 3), M3DXVector3(-2, 4, 3), mn, mx);
    EXPECT_EQ(mn, M3DXVector3(-2, -5, 3));
    EXPECT_EQ(mx, M3DXVector3(1, 4, 3));
    // 16-bit assignment truncates; widening sign-extends.
    M3DXVector3_16 s = M3DXVector3(70000, -1, 32768);
    EXPECT_EQ(s.x, 4464);
    EXPECT_EQ(s.y, -1);
    EXPECT_EQ(s.z, -32768);
    M3DXVector3 w(s);
    EXPECT_EQ(w.z, -32768);
    // Straight ahead along +x: yaw 16384, no pitch.
    M3DXVector3 r = M3DXVector3::GetRotationFromDirection(M3DXVector3(4096, 0, 0));
    EXPECT_EQ(r, M3DXVector3(0, 16384, 0));
    r = M3DXVector3::GetRotationFromDirection(M3DXVector3(0, 4096, -4096));
    EXPECT_EQ(r.x, 8192);
    EXPECT_EQ(r.y, 32768);
    // The projection keeps the engine's double rescaling: small vectors project to (almost) nothing.
    M3DXVector3 p = M3DXVector3::GetProjection(M3DXVector3(4096 * 4096, 0, 0), M3DXVector3(1, 0, 0));
    EXPECT_EQ(p, M3DXVector3(4096, 0, 0));
    EXPECT_EQ(M3DXVector3::GetShadow(M3DXVector3(4096 * 4096, 5, 0), M3DXVector3(1, 0, 0)),
              M3DXVector3(4096 * 4096 - 4096, 5, 0));
    EXPECT_EQ(M3DXVector3::GetReflexion(M3DXVector3(4096 * 4096, 5, 0), M3DXVector3(1, 0, 0)),
              M3DXVector3(8192 - 4096 * 4096, -5, 0));
    M3DXVector2 v2(3, 4);
    v2.Normalize();
    EXPECT_EQ(v2.x, (3 << 18) / 320);
    EXPECT_EQ(v2.y, (4 << 18) / 320);
}

MtxFx44 Identity() {
    MtxFx44 m;
    M3DXMatrix_LoadIdentity(&m);
    return m;
}

M3DXVector3 Xform(const MtxFx44& m, const M3DXVector3& v) {
    M3DXVector3 o;
    M3DXMatrix_TransformVector(&m, &v, &o);
    return o;
}

TEST(EngineMatrix, RotationsAndTranslation) {
    MtxFx44 m;
    M3DXMatrix_DefRotateY(16384, &m);
    EXPECT_EQ(m.m[0][0], 0);
    EXPECT_EQ(m.m[0][2], -4096);
    EXPECT_EQ(m.m[2][0], 4096);
    EXPECT_EQ(m.m[3][3], 4096);
    // Row vectors: +x turns to -z under a quarter yaw.
    EXPECT_EQ(Xform(m, M3DXVector3(1000, 0, 0)), M3DXVector3(0, 0, -1000));
    M3DXMatrix_DefRotateX(16384, &m);
    EXPECT_EQ(Xform(m, M3DXVector3(0, 1000, 0)), M3DXVector3(0, 0, 1000));
    M3DXMatrix_DefRotateZ(16384, &m);
    EXPECT_EQ(Xform(m, M3DXVector3(1000, 0, 0)), M3DXVector3(0, 1000, 0));
    // Translate acts in the object's frame: after a quarter yaw, +x of the object is -z of the world.
    M3DXMatrix_DefTranslate(100, 200, 300, &m);
    M3DXMatrix_RotateY(16384, &m);
    EXPECT_EQ(Xform(m, M3DXVector3(1000, 0, 0)), M3DXVector3(100, 200, 300 - 1000));
    M3DXMatrix_Translate(4096, 0, 0, &m);
    EXPECT_EQ(m.m[3][0], 100);
    EXPECT_EQ(m.m[3][2], 300 - 4096);
    M3DXMatrix_DefScale(8192, &m);
    M3DXMatrix_Scale(M3DXVector3(4096, 2048, 4096), &m);
    EXPECT_EQ(Xform(m, M3DXVector3(10, 10, 10)), M3DXVector3(20, 10, 20));
    // Engine translation row -> plain 32-bit wrap on overflow, never undefined.
    M3DXMatrix_DefTranslate(INT32_MAX, 0, 0, &m);
    EXPECT_EQ(Xform(m, M3DXVector3(4096, 0, 0)).x, INT32_MIN + 4095);
}

TEST(EngineMatrix, GetProductAppliesSecondFirst) {
    MtxFx44 a, b, out;
    M3DXMatrix_DefTranslate(1000, 0, 0, &a);
    M3DXMatrix_DefRotateY(16384, &b);
    M3DXMatrix_GetProduct(&a, &b, &out);
    const M3DXVector3 p(500, 70, -30);
    EXPECT_EQ(Xform(out, p), Xform(a, Xform(b, p)));
    M3DXMatrix_GetProduct(&b, &a, &out);
    EXPECT_EQ(Xform(out, p), Xform(b, Xform(a, p)));
    // Mult: m <- a * m, so a acts first.
    MtxFx44 m = b;
    M3DXMatrix_Mult(&a, &m);
    EXPECT_EQ(Xform(m, p), Xform(b, Xform(a, p)));
}

TEST(EngineMatrix, LookAt) {
    MtxFx44 m;
    const M3DXVector3 eye(0, 0, 10000), target(0, 0, 0), up(0, 4096, 0);
    M3DXMatrix_CameraLookAt(&eye, &target, &up, &m);
    // The target lies straight ahead (-z) at the distance.
    EXPECT_EQ(Xform(m, target), M3DXVector3(0, 0, -10000));
    EXPECT_EQ(Xform(m, M3DXVector3(500, 0, 0)), M3DXVector3(500, 0, -10000));
    M3DXMatrix_ObjectLookAt(&eye, &target, &up, &m);
    EXPECT_EQ(m.m[2][2], 4096);
    EXPECT_EQ(m.m[3][2], 10000);
}

TEST(EngineMatrix, QuaternionRoundTrip) {
    MtxFx44 m;
    M3DXMatrix_MatrixFromQuaternion(0, 0, 0, 4096, &m);
    MtxFx44 id = Identity();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(m.m[i][j], id.m[i][j]);
    // A quarter turn about y: (0, sin 45, 0, cos 45).
    M3DXMatrix_MatrixFromQuaternion(0, 2896, 0, 2896, &m);
    EXPECT_NEAR(m.m[0][2], -4096, 2);
    EXPECT_NEAR(m.m[2][0], 4096, 2);
    M3DXVector4 q;
    M3DXMatrix_QuaternionFromMatrix(&id, &q);
    EXPECT_EQ(q, M3DXVector4(0, 0, 0, 4096));
    // A half turn about x takes the x branch of the trace method.
    M3DXMatrix_DefRotateX(32768, &m);
    M3DXMatrix_QuaternionFromMatrix(&m, &q);
    EXPECT_EQ(q.x, 4096);
    EXPECT_EQ(q.w, 0);
    M3DXVector3 axis(0, 0, 100);
    M3DXMatrix_DefRotateAxis(&axis, 16384, &m);
    MtxFx44 z;
    M3DXMatrix_DefRotateZ(16384, &z);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(m.m[i][j], z.m[i][j]) << i << j;
}

TEST(EngineQuaternion, NormalizeAndBlends) {
    M3DXVector4 q(10, 20, 30, 40);  // squared length 3000 < 4096
    q.QuaternionNormalize();
    EXPECT_EQ(q, M3DXVector4(0, 0, 0, 4096));
    q = M3DXVector4(0, 0, 0, 8192);
    q.QuaternionNormalize();
    EXPECT_EQ(q, M3DXVector4(0, 0, 0, 4096));
    q.BuildFromAxis(M3DXVector3(4096, 0, 0), 32768);  // half turn: half angle a quarter
    EXPECT_EQ(q, M3DXVector4(4096, 0, 0, 0));
    const M3DXVector4 a(0, 0, 0, 4096), b(0, 2896, 0, 2896);
    M3DXVector4 r;
    r.SlerpFast(a, b, 512);
    EXPECT_EQ(r.x, 0);  // equal components are kept
    EXPECT_EQ(r.y, FX_MUL(512 * 4, 2896));
    EXPECT_EQ(r.w, FX_MUL(512 * 4, 4096) + FX_MUL(512 * 4, 2896));
    // Equal quaternions: c is above 4095, so the linear weights apply.
    r.Slerp(a, a, 300);
    EXPECT_EQ(r.w, FX_MUL((1024 - 300) * 4, 4096) + FX_MUL(300 * 4, 4096));
    r.Slerp(a, b, 0);
    EXPECT_NEAR(r.w, 4096, 4);
    r.Slerp(a, b, 1024);
    EXPECT_NEAR(r.y, 2896, 4);
    // The shorter way: a negated end gives the same blend.
    r.Slerp(a, M3DXVector4(0, -2896, 0, -2896), 512);
    M3DXVector4 s;
    s.Slerp(a, b, 512);
    EXPECT_EQ(r, s);
}

}  // namespace
