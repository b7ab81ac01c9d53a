// The render device's visibility test over a table of points, display-list building, and the camera's
// set-up, look-at and screen projections (all without a surface).
#include <gtest/gtest.h>
#include <cmath>
#include "gles/GL3DCamera.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DXMatrix.h"

namespace {

struct VisCase {
    M3DXVector3 p;
    int result, flags;
    M3DXVector3 out;
};

TEST(DeviceVisibility, PointTable) {
    CM3DDevice2 dev(nullptr);  // no game: 480 x 320, margins 355 and 220
    // clang-format off
    const VisCase table[] = {
        {{0, 0, -10}, 0, 16, {}},
        {{0, 0, 5}, 0, 16, {}},
        {{0, 0, -11}, 1, 0, {0, 0, 11}},
        {{0, 0, -165000}, 1, 0, {0, 0, 165000}},
        {{0, 0, -165001}, 0, 32, {}},
        {{355, 0, -960}, 1, 0, {355, 0, 960}},
        {{356, 0, -960}, 1, 2, {356, 0, 960}},
        {{-356, 0, -960}, 1, 1, {-356, 0, 960}},
        {{0, 221, -600}, 1, 4, {0, -221, 600}},   // screen y grows downward
        {{0, -221, -600}, 1, 8, {0, 221, 600}},
        {{-400, -500, -600}, 1, 9, {-640, 500, 600}},
        {{7, 0, -11}, 1, 2, {610, 0, 11}},         // 6720 / 11, truncated
        {{-7, 1, -11}, 1, 1, {-610, -54, 11}},     // truncation toward zero on both sides
    };
    // clang-format on
    for (const auto& c : table) {
        M3DXVector3 out(-1, -1, -1);
        int flags = -1;
        EXPECT_EQ(dev.TestPositionVisibility(c.p, &out, &flags), c.result) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_EQ(flags, c.flags) << c.p.x << "," << c.p.y << "," << c.p.z;
        if (c.result) {
            EXPECT_EQ(out, c.out) << c.p.x << "," << c.p.y << "," << c.p.z;
        }
    }
}

TEST(DeviceVisibility, UsesTheStoredViewMatrix) {
    CM3DDevice2 dev(nullptr);
    MtxFx44 view;
    M3DXMatrix_DefTranslate(0, 0, -1000, &view);
    // Type 1 is only stored: no OpenGL call is needed.
    ASSERT_EQ(dev.SetTransform(M3DTS_VIEW, &view), 0);
    M3DXVector3 out;
    int flags;
    EXPECT_EQ(dev.TestPositionVisibility(M3DXVector3(0, 0, 0), &out, &flags), 1);
    EXPECT_EQ(out.z, 1000);
    MtxFx44 back;
    dev.GetTransform(M3DTS_VIEW, &back);
    EXPECT_EQ(back.m[3][2], -1000);
    EXPECT_EQ(dev.SetTransform(3, &view), M3D_FAIL);
}

TEST(DeviceVisibility, ExplicitMatrixVariant) {
    CM3DDevice2 dev(nullptr);
    MtxFx44 id;
    M3DXMatrix_LoadIdentity(&id);
    M3DXVector3 out;
    int flags;
    EXPECT_EQ(dev.TestPositionVisibility(&id, M3DXVector3(0, 0, 0), &out, &flags), 0);
    EXPECT_EQ(flags, 16);
    // Only the behind test; a wide screen doubles the scale.
    EXPECT_EQ(dev.TestPositionVisibility(&id, M3DXVector3(100, 0, -5), &out, &flags), 1);
    EXPECT_EQ(out.x, 100 * 960 * 2 / 5);
    EXPECT_EQ(flags, 2);
    EXPECT_EQ(dev.TestPositionVisibility(&id, M3DXVector3(0, 0, -200000), &out, &flags), 1);
    EXPECT_EQ(flags, 0);
}

struct BuildCase {
    int type, count, vertices, indices, prims;
    std::vector<uint16_t> first;  // leading converted indices
};

TEST(DeviceDisplayList, BuildPrimitiveTable) {
    CM3DDevice2 dev(nullptr);
    std::vector<int16_t> verts(5 * 64, 0);
    const BuildCase table[] = {
        {2, 2, 4, 4, 2, {0, 1, 2, 3}},
        {3, 3, 4, 6, 3, {0, 1, 1, 2, 2, 3}},
        {4, 2, 6, 6, 2, {0, 1, 2, 3, 4, 5}},
        {5, 2, 4, 6, 2, {0, 1, 2, 1, 3, 2}},
        {7, 1, 4, 6, 2, {0, 1, 2, 0, 2, 3}},
        {8, 1, 4, 6, 2, {0, 1, 3, 0, 3, 2}},
        {8, 2, 6, 12, 4, {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}},
    };
    for (const auto& c : table) {
        CM3DXDisplayList list;
        ASSERT_EQ(dev.BuildPrimitive(&list, c.type, 0, c.count, M3DFVF_XYZ_TEX1, verts.data()), 0) << c.type;
        EXPECT_EQ(list.m_nVertexCount, c.vertices) << c.type;
        EXPECT_EQ(list.m_nIndexCount, c.indices) << c.type;
        EXPECT_EQ(list.m_nPrimitiveCount, c.prims) << c.type;
        EXPECT_EQ(list.m_nDrawMode, c.type <= 3 ? 1 : 4) << c.type;
        std::vector<uint16_t> got(list.m_pIndices, list.m_pIndices + c.first.size());
        EXPECT_EQ(got, c.first) << c.type;
    }
    CM3DXDisplayList bad;
    EXPECT_EQ(dev.BuildPrimitive(&bad, 6, 0, 1, M3DFVF_XYZ_TEX1, verts.data()), M3D_FAIL);
    EXPECT_EQ(bad.m_pIndices, nullptr);
    EXPECT_EQ(bad.m_pPositions, nullptr);
}

TEST(DeviceDisplayList, VertexLayouts) {
    CM3DDevice2 dev(nullptr);
    // M3DFVF_XYZ_NORMAL_TEX1: x, y, z, nx, ny, nz, u, v; u = v = 4096 is 1.0.
    const int16_t v112[3][8] = {
        {1, -2, 3, 9, 9, 9, 4096, 0}, {4, 5, 6, 9, 9, 9, 0, 4096}, {-7, 8, 9, 0, 0, 0, 2048, 2048}};
    CM3DXDisplayList a;
    ASSERT_EQ(dev.BuildPrimitive(&a, 4, 0, 1, M3DFVF_XYZ_NORMAL_TEX1, v112), 0);
    EXPECT_EQ(a.m_pPositions[0], GLTvec3D(16, -32, 48));
    EXPECT_EQ(a.m_pPositions[2], GLTvec3D(-112, 128, 144));
    EXPECT_EQ(a.m_pTexCoords[0], 65536);
    EXPECT_EQ(a.m_pTexCoords[3], 65536);
    EXPECT_EQ(a.m_pTexCoords[4], 32768);
    // M3DFVF_XYZ_DIFFUSE: positions only, 12-byte records.
    const int16_t v042[3][6] = {{1, 1, 1, 0, -1, -1}, {2, 2, 2, 0, -1, -1}, {3, 3, 3, 0, -1, -1}};
    CM3DXDisplayList b;
    ASSERT_EQ(dev.BuildPrimitive(&b, 4, 0, 1, M3DFVF_XYZ_DIFFUSE, v042), 0);
    EXPECT_EQ(b.m_pPositions[2], GLTvec3D(48, 48, 48));
    EXPECT_EQ(b.m_pTexCoords, nullptr);
    // An unknown layout gives a list without positions, which is refused when drawn.
    CM3DXDisplayList c;
    ASSERT_EQ(dev.BuildPrimitive(&c, 4, 0, 1, M3DFVF_POSITION, v042), 0);
    EXPECT_EQ(c.m_pPositions, nullptr);
    EXPECT_EQ(dev.DrawDisplayList(&c), M3D_FAIL);
}

TEST(Camera, InitAndLookAt) {
    GL3DCamera cam(false);
    EXPECT_EQ(cam.m_nFov, 5 * 65536);
    cam.Init(static_cast<CGame*>(nullptr), false);
    EXPECT_EQ(cam.m_nFov, 21 * 65536);
    EXPECT_EQ(cam.m_nNear, 98304);
    EXPECT_EQ(cam.m_nFar, 129 * 65536);
    EXPECT_EQ(cam.m_nAspectNum, 320);
    EXPECT_EQ(cam.m_nAspectDen, 533);
    // Straight above: nothing changes.
    cam.Set(GLTvec3D(1, 2, 3), GLTvec3D(4, 5, 6));
    EXPECT_EQ(cam.SetLookAt(GLTvec3D(0, 0, 0), GLTvec3D(0, 10 * 65536, 0)), 0);
    EXPECT_EQ(cam.m_Position, GLTvec3D(1, 2, 3));
    EXPECT_EQ(cam.m_Rotation, GLTvec3D(4, 5, 6));
    // Looking down -z: no yaw, no pitch, the screen's roll.
    ASSERT_EQ(cam.SetLookAt(GLTvec3D(0, 0, 0), GLTvec3D(0, 0, -10 * 65536)), 1);
    EXPECT_EQ(cam.m_Rotation, GLTvec3D(0, 0, 90 * 65536));
    // Along +x (dz = 0 counts as "not behind"): yaw negated.
    cam.SetLookAt(GLTvec3D(0, 0, 0), GLTvec3D(10 * 65536, 0, 0));
    EXPECT_EQ(cam.m_Rotation.y, -90 * 65536);
    // Towards +z: 180 degrees added; pitch up 45 degrees.
    cam.SetLookAt(GLTvec3D(0, 0, 0), GLTvec3D(0, 10 * 65536, 10 * 65536));
    EXPECT_EQ(cam.m_Rotation.y, 180 * 65536);
    EXPECT_NEAR(cam.m_Rotation.x, 45 * 65536, 65536 / 100);
}

TEST(Camera, ScreenProjection) {
    GL3DCamera cam;
    cam.Init(static_cast<CGame*>(nullptr), false);
    cam.Set(GLTvec3D(0, 0, 0), GLTvec3D(0, 0, 0));
    const int32_t focal = cam.GetFocalLength();
    // 21 degrees is 238 angle units (truncated).
    EXPECT_NEAR(focal / 65536.0, 160.0 / std::tan(238 * 2 * 3.14159265 / 4096), 0.1);
    GLTvec3D s = cam.GetScreenPosition(GLTvec3D(0, 0, -10 * 65536));
    EXPECT_EQ(s, GLTvec3D(0, 0, -10 * 65536));
    s = cam.GetScreenPosition(GLTvec3D(65536, 65536, -10 * 65536));
    EXPECT_GT(s.x, 0);  // right stays right
    EXPECT_LT(s.y, 0);  // up is screen-negative
    // Not in front (z >= -1.0): the eye-space point with no depth.
    s = cam.GetScreenPosition(GLTvec3D(5, 6, -65536));
    EXPECT_EQ(s, GLTvec3D(5, 6, 0));
    GLTvec3D w;
    EXPECT_EQ(cam.ScreenPositionToWorld(GLTvec3D(0, 0, 0), w), 1);
    EXPECT_EQ(w, GLTvec3D(0, 0, -focal));
    GLTvec3D dir;
    cam.GetDirectionFromRot(dir);
    EXPECT_EQ(dir, GLTvec3D(0, 0, -65536));
    EXPECT_EQ(GL3DCamera::GetAlignmentRotation(GLTvec3D(), GLTvec3D(0, 0, -65536)), 0);
    EXPECT_EQ(GL3DCamera::GetAlignmentRotation(GLTvec3D(), GLTvec3D(0, 0, 65536)), 180 * 65536);
    EXPECT_EQ(GL3DCamera::GetAlignmentRotation(GLTvec3D(), GLTvec3D(65536, 0, 0)), -90 * 65536);
    EXPECT_EQ(GL3DCamera::GetAlignmentRotation(GLTvec3D(), GLTvec3D(0, 65536, 0)), 0);
    // A yawed camera: the view turns the world the other way.
    cam.Set(GLTvec3D(0, 0, 0), GLTvec3D(0, 90 * 65536, 0));
    GLTvec3D e;
    cam.GetMatrix().Mul(GLTvec3D(-10 * 65536, 0, 0), e);
    EXPECT_NEAR(e.z, -10 * 65536, 64);
}

}  // namespace
