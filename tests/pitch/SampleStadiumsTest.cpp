// The built stadiums: every stadium in its three lights with its two textures; every fixed eye of the
// entrance, half time and the end of the match sees the pitch past the stands; the stand flags stand
// on the seats and their table is the one the content builder makes; and one picture per stadium from
// its entrance shot (test-output/stadium_NN_entrance.png).
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include "GLTestSurface.h"
#include "HeadlessGame.h"
#include "PitchScene.h"
#include "SampleContent.h"
#include "ScriptedRandom.h"
#include "ToolRun.h"
#include "game/KVCamera.h"
#include "game/PlayGround.h"
#include "game/ai/Device.h"
#include "game/ai/TeamFlagPos.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DXMesh.h"

namespace {

// Stadiums are numbered 0 to 12. Number 13 is the training ground, which has meshes and textures
// but takes no part in the camera, flag and picture tests.
const int kStadiums = 13;

struct V3 {
    double x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Corners are in render units with the pitch's drop already applied; material is the index in the
// mesh, by which the flag test picks out the seats.
struct Triangle {
    V3 p[3];
    int material;
};

// The stadium's triangles where the pitch draws them (render units, 20 lower, 80 in stadium 5).
std::vector<Triangle> Triangles(const CM3DXMesh& m, int stadium) {
    const double drop = stadium == 5 ? 80 : 20;
    std::vector<Triangle> out;
    for (int mat = 0; mat < m.m_nMaterialCount; ++mat) {
        const int first = m.m_Materials[mat].nData[_M3DMATERIAL::FIRST_INDEX];
        const int count = m.m_Materials[mat].nData[_M3DMATERIAL::INDEX_COUNT];
        // A material's indices are a plain triangle list, three to a triangle. The i + 2 bound
        // ignores an incomplete tail: from first 6 with count 7, triangles start at 6 and 9, and
        // index 12 is left over.
        for (int i = first; i + 2 < first + count; i += 3) {
            Triangle t;
            for (int k = 0; k < 3; ++k) {
                const GLTvec3D& p = m.m_pPositions[m.m_pIndices[i + k]];
                // Mesh positions carry four fractional bits, so a stored y of 1600 is 100 render
                // units, and 80 after a drop of 20.
                t.p[k] = {p.x / 16.0, p.y / 16.0 - drop, p.z / 16.0};
            }
            t.material = mat;
            out.push_back(t);
        }
    }
    return out;
}

// Where the segment from o to o + d first meets the triangle, as a share of d; -1 when it does not.
double Hit(const Triangle& t, V3 o, V3 d) {
    // The Möller-Trumbore test: it solves o + k * d = p0 + u * e1 + v * e2, rejecting as soon as u
    // or v falls outside the triangle.
    const V3 e1 = t.p[1] - t.p[0], e2 = t.p[2] - t.p[0], h = Cross(d, e2);
    const double a = Dot(e1, h);
    // The determinant is near zero when the segment runs parallel to the triangle or the triangle
    // has no area; dividing by it would give meaningless shares. Its sign is not tested, so a
    // triangle is hit from either side.
    if (std::fabs(a) < 1e-9) return -1;
    const V3 s = o - t.p[0];
    const double u = Dot(s, h) / a;
    if (u < 0 || u > 1) return -1;
    const V3 q = Cross(s, e1);
    const double v = Dot(d, q) / a;
    if (v < 0 || u + v > 1) return -1;
    const double k = Dot(e2, q) / a;
    // d is not normalised, so k = 1 is the far end of the segment and anything beyond it is no
    // hit.
    return k >= 0 && k <= 1 ? k : -1;
}

bool Blocked(const std::vector<Triangle>& tris, V3 eye, V3 target) {
    const V3 d = target - eye;
    for (const Triangle& t : tris) {
        const double k = Hit(t, eye, d);
        // Touching a surface at either end does not block the view: over a segment of 10,000 units
        // the margin is 1 unit. The -1 of a miss fails the first comparison too.
        if (k > 1e-4 && k < 1 - 1e-4) return true;
    }
    return false;
}

class SampleStadiums : public kvtest::SampleContent {
protected:
    // A failed load is recorded without stopping the test, since a fatal assertion needs a
    // function returning void. The caller still gets a mesh object, so it has to check the counts
    // before indexing into it.
    static std::unique_ptr<CM3DXMesh> Mesh(const char* name) {
        std::unique_ptr<CM3DXMesh> m(new CM3DXMesh());
        EXPECT_EQ(m->Load(name, nullptr, static_cast<CM3DTexture2*>(nullptr)), 0) << name;
        return m;
    }
    static std::string MeshName(int s, const char* light) {
        char name[64];
        std::snprintf(name, sizeof name, "stadium\\Stadium_%02d%s.mesh", s, light);
        return name;
    }
};

TEST_F(SampleStadiums, EveryStadiumInThreeLightsWithItsTextures) {
    // The same index gives the mesh and texture suffix of one light. The night spelling differs in
    // case between them, and the name comparison below is case-sensitive.
    static const char* const kMesh[3] = {"", "_Dark", "_Night"};
    static const char* const kTexture[3] = {"", "_Dark", "_night"};
    // The stadiums and, after them, the training ground.
    for (int s = 0; s <= kStadiums; ++s)
        for (int l = 0; l < 3; ++l) {
            const std::string name = MeshName(s, kMesh[l]);
            std::unique_ptr<CM3DXMesh> m = Mesh(name.c_str());
            // Fatal, because the loop below indexes both materials.
            ASSERT_EQ(m->m_nMaterialCount, 2) << name;
            for (int mat = 0; mat < 2; ++mat) {
                char texture[64];
                std::snprintf(texture, sizeof texture, "stadium_%02d%c%s.gtx", s, 'A' + mat, kTexture[l]);
                EXPECT_STREQ(m->m_Materials[mat].szTextureName, texture) << name;
                // The mesh stores the texture name without its folder, so the folder is put in
                // front for the lookup.
                EXPECT_FALSE(Record(std::string("stadium\\") + texture).empty()) << texture;
            }
        }
    // Number 14 has no mesh, which fixes the upper end of the range.
    EXPECT_TRUE(Record(MeshName(kStadiums + 1, "")).empty());
}

// The eyes the camera puts at fixed places, in every stadium: the entrance shots (from the camera
// itself), the tunnel's second shot, and the half-time and end-of-match eyes with their closing orbit.
TEST_F(SampleStadiums, EveryFixedEyeSeesThePitch) {
    CDevice device;
    CKVCamera camera;
    // The camera holds a pointer to the device, so setting nStadium in the loop is enough to
    // change the stadium it works with.
    camera.m_pDevice = &device;
    // The centre and a point out along each direction of x and z, all on the ground.
    const V3 targets[] = {{0, 0, 0}, {-6496, 0, 0}, {6496, 0, 0}, {0, 0, -5376}, {0, 0, 5376}};
    for (int s = 0; s < kStadiums; ++s) {
        // The temporary mesh lives until the end of this statement; the triangles hold copies of
        // its corners, not pointers into it.
        const std::vector<Triangle> tris = Triangles(*Mesh(MeshName(s, "").c_str()), s);
        // With an empty list nothing could block a view and every check below would pass.
        ASSERT_GT(tris.size(), 100u);
        device.m_NewMatchInfo.nStadium = static_cast<uint16_t>(s);
        // 23 eyes in all: five entrance variants, the tunnel, three period-end eyes, six of the
        // fly-by and eight of the orbit. Each is tried against five targets, 115 segments a
        // stadium.
        std::vector<std::pair<std::string, V3>> eyes;
        for (int variant = 0; variant <= 4; ++variant) {
            camera.SetEntranceMode(variant);
            const M3DXVector3& e = camera.GetEye();
            eyes.push_back({"entrance " + std::to_string(variant), {double(e.x), double(e.y), double(e.z)}});
        }
        eyes.push_back({"from the tunnel", {0, 960, 7680}});
        for (V3 e : {V3{-4000, 800, 5376}, V3{4000, 800, 5376}, V3{0, 1000, -6576}}) eyes.push_back({"period end", e});
        for (double z : {-6576.0, -3576.0, -596.0})
            for (double x : {-9248.0, 9248.0}) eyes.push_back({"period end fly-by", {x, 200, z}});
        for (int c = 0; c < 8; ++c) {
            // Steps of an eighth of a turn on a circle of radius 9000: c = 0 gives (0, 2000, 9000)
            // and c = 2 gives (9000, 2000, 0).
            const double a = c * 3.14159265358979 / 4;
            eyes.push_back({"closing orbit " + std::to_string(c), {9000 * std::sin(a), 2000, 9000 * std::cos(a)}});
        }
        for (const auto& eye : eyes)
            for (const V3& t : targets)
                EXPECT_FALSE(Blocked(tris, eye.second, t))
                    << "stadium " << s << ", " << eye.first << " (" << eye.second.x << ", " << eye.second.y << ", "
                    << eye.second.z << ") to (" << t.x << ", " << t.z << ")";
    }
}

TEST_F(SampleStadiums, StandFlagsStandOnTheSeats) {
    for (int s = 0; s < kStadiums; ++s) {
        const std::vector<Triangle> tris = Triangles(*Mesh(MeshName(s, "").c_str()), s);
        for (int f = 0; f < TEAM_FLAG_COUNT; ++f) {
            const int* p = nTeamFlagPos[s][f];
            // The highest seat under the flag, looking straight down.
            double top = -1e9;
            for (const Triangle& t : tris) {
                if (t.material != 0) continue;
                // The segment runs from y = 20000 down to -20000, so a share k lies at 20000 -
                // 40000 * k: a hit at 0.475 is a seat at height 1000.
                const double k = Hit(t, {double(p[0]), 20000, double(p[2])}, {0, -40000, 0});
                if (k >= 0) top = std::max(top, 20000 - 40000 * k);
            }
            // The table's height lies TEAM_FLAG_DROP above the seat. Where no seat is under the
            // flag, top stays at -1e9 and the check fails.
            EXPECT_NEAR(p[1] - TEAM_FLAG_DROP, top, 4) << "stadium " << s << " flag " << f;
        }
    }
    // The two flags the renderer's table gives.
    EXPECT_EQ(nTeamFlagPos[0][0][0], -11152);
    EXPECT_EQ(nTeamFlagPos[0][0][1], 1086);
    EXPECT_EQ(nTeamFlagPos[0][0][2], 2615);
    EXPECT_EQ(nTeamFlagPos[1][0][0], -10370);
    EXPECT_EQ(nTeamFlagPos[1][0][1], 967);
    EXPECT_EQ(nTeamFlagPos[1][0][2], 4032);
}

TEST(StadiumFlagTable, IsTheOneTheContentBuilderMakes) {
    const std::string source = KAVRIN_TEST_SOURCE_DIR;
    // The tool writes into a test folder, so the table in the source tree is only read.
    const std::string out = kvtest::FreshDir("flag_table") + "/TeamFlagPos_Tables.cpp";
    const kvtest::ToolResult r = kvtest::RunTool("kvcontent", "--content " + source + "/content --flag-table " + out);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto read = [](const std::string& path) {
        // Binary mode keeps line ends as they are, so the two tables have to agree byte for byte.
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read(out), read(source + "/src/game/ai/TeamFlagPos_Tables.cpp"))
        << "the stadiums changed: run kvcontent --content content --flag-table src/game/ai/TeamFlagPos_Tables.cpp";
}

TEST_F(SampleStadiums, PictureOfEveryStadiumFromItsEntranceShot) {
    kvtest::GLTestSurface& surface = kvtest::GLTestSurface::Get();
    if (!surface.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    CDevice device;
    CKVCamera camera;
    camera.m_pDevice = &device;
    CM3DDevice2 device3d(nullptr);
    for (int s = 0; s < kStadiums; ++s) {
        device.m_NewMatchInfo.nStadium = static_cast<uint16_t>(s);
        camera.SetEntranceMode(0);
        camera.UpdateCamera();
        // Declared before the pitch, so it is destroyed after the pitch that was given its
        // address.
        CM3DTextureManager textures;
        pitchtest::LoadStadiumTextures(textures, s, 0, 0);
        CPlayGround ground;
        {
            kvtest::ScriptedRandom random;
            random.AllowMore();
            ground.Initialize(&device3d, &camera, &textures, s, 0, 0);
        }
        // This pointer stays null when the stadium's mesh did not load, and the pitch can still be
        // drawn without it.
        ASSERT_NE(ground.m_pStadium, nullptr) << s;
        std::vector<uint8_t> frame;
        ASSERT_TRUE(pitchtest::DrawPitch(ground, camera.GetEye(), camera.GetLookAt(), frame));
        char png[64];
        std::snprintf(png, sizeof png, "/stadium_%02d_entrance.png", s);
        ASSERT_TRUE(host::WritePng(kvtest::OutDir() + png, frame, host::kViewWidth, host::kViewHeight));
        // Sky above, grass below, and nothing left black.
        int sky = 0, grass = 0, black = 0;
        for (int y = 0; y < host::kViewHeight; ++y)
            for (int x = 0; x < host::kViewWidth; ++x) {
                const kvtest::Rgb p = kvtest::PixelAt(frame, x, y);
                // Each comparison adds 0 or 1. A pixel of (120, 170, 220) counts as sky, one of
                // (60, 130, 50) as grass, and many pixels count as neither.
                sky += p.b > p.r + 20 && p.b > 150;
                grass += p.g > p.r + 30 && p.g > p.b + 30;
                // DrawPitch clears the frame to black, so pixels this dark are mostly places that
                // nothing covered, such as a gap between stands and sky.
                black += p.r < 4 && p.g < 4 && p.b < 4;
            }
        EXPECT_GT(sky, 2000) << "stadium " << s;
        EXPECT_GT(grass, 20000) << "stadium " << s;
        EXPECT_LT(black, 400) << "stadium " << s;
    }
}

}  // namespace
