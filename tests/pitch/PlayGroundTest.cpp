// The pitch object: the files it opens for each stadium, weather and light; stadium 5's model drawn
// lower; the boards' scroll and hold; which touchline boards are left out near the camera; the
// markings where the pitch has them.
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "FolderFixture.h"
#include "GLTestSurface.h"
#include "GtxWriter.h"
#include "HeadlessGame.h"
#include "M3dfWriter.h"
#include "ScriptedRandom.h"
#include "game/KVCamera.h"
#include "game/PlayGround.h"
#include "host/Host.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DTextureManager.h"

namespace {

class PlayGroundTest : public kvtest::FolderFixture {
protected:
    // The draws of Initialize: the advertising choice (one or two), then the weather's fall direction.
    static void PlanDraws(kvtest::ScriptedRandom& r, int advertising) {
        r.Plan(0, 2, advertising == 0 ? 0 : 1);
        if (advertising != 0) r.Plan(0, 1, advertising - 1);
        r.Plan(0, 30, 0);
        r.Plan(0, 50, 0);
    }
    CM3DDevice2 m_Device{nullptr};
    CKVCamera m_Camera;
    CM3DTextureManager m_Textures;
};

std::vector<std::string> ResReads() {
    std::vector<std::string> out;
    for (const std::string& p : host::GetStats().reads)
        if (p.compare(0, 5, "/Res/") == 0) out.push_back(p.substr(5));
    return out;
}

TEST_F(PlayGroundTest, FilesOpenedForEachStadiumWeatherAndLight) {
    struct Case {
        int stadium, weather, night, advertising;
        std::vector<std::string> files;
    } cases[] = {
        {5,
         0,
         0,
         0,
         {"stadium\\Stadium_05.mesh", "stadium\\BGTile_05_0.gtx", "Cage.mesh", "skybox.gtx", "SkyBox.mesh",
          "Adv02.gtx"}},
        {5,
         1,
         0,
         1,
         {"stadium\\Stadium_05_Dark.mesh", "stadium\\BGTile_05_1.gtx", "Cage.mesh", "skybox_Dark.gtx", "SkyBox.mesh",
          "Adv00_noe.gtx"}},
        // Weather 3 loads what weather 2 loads, and snow brings its flake.
        {7,
         3,
         0,
         2,
         {"stadium\\Stadium_07_Dark.mesh", "stadium\\BGTile_07_2.gtx", "Cage.mesh", "skybox_Dark.gtx", "SkyBox.mesh",
          "Adv01_noe.gtx", "Snow.gtx"}},
        // A clear night takes the grass of weather 1.
        {0,
         0,
         1,
         0,
         {"stadium\\Stadium_00_Night.mesh", "stadium\\BGTile_00_1.gtx", "Cage.mesh", "skybox_Night.gtx", "SkyBox.mesh",
          "Adv02.gtx"}},
        // A dayNight of 2 counts as night.
        {12,
         2,
         2,
         1,
         {"stadium\\Stadium_12_Night.mesh", "stadium\\BGTile_12_2.gtx", "Cage.mesh", "skybox_Night.gtx", "SkyBox.mesh",
          "Adv00_noe.gtx", "Snow.gtx"}},
    };
    for (const Case& c : cases) {
        host::GetStats().reads.clear();
        {
            kvtest::ScriptedRandom random;
            PlanDraws(random, c.advertising);
            CPlayGround ground;
            ground.Initialize(&m_Device, &m_Camera, &m_Textures, c.stadium, c.weather, c.night);
            EXPECT_EQ(ground.m_nWeather, std::min(c.weather, 2));
            EXPECT_EQ(ground.m_nDayNight, c.night ? 1 : 0);
            // Nothing of the empty folder loaded, and nothing is drawn of it.
            EXPECT_EQ(ground.m_pStadium, nullptr);
            EXPECT_EQ(ground.m_pCage, nullptr);
            EXPECT_EQ(ground.m_pSkyBox, nullptr);
        }
        EXPECT_EQ(ResReads(), c.files) << "stadium " << c.stadium << " weather " << c.weather << " night " << c.night;
    }
}

TEST_F(PlayGroundTest, TouchlineBoardsNearTheCameraAreLeftOutUnlessAsked) {
    kvtest::ScriptedRandom random;
    PlanDraws(random, 0);
    CPlayGround ground;
    ground.Initialize(&m_Device, &m_Camera, &m_Textures, 0, 0, 0);
    // The eye just behind the near touchline's left board (-6144, 6180).
    m_Camera.m_vEye = M3DXVector3(-6144, 900, 8000);
    EXPECT_FALSE(ground.IsBoardDrawn(4, 0));
    EXPECT_TRUE(ground.IsBoardDrawn(4, 1));
    EXPECT_TRUE(ground.IsBoardDrawn(5, 0)) << "the other near board is far";
    m_Camera.m_vEye = M3DXVector3(-9280, 400, -3072);  // on a board behind the goal: always drawn
    EXPECT_TRUE(ground.IsBoardDrawn(6, 0));
    m_Camera.m_vEye = M3DXVector3(-2048, 300, -6180 + 2500);  // exactly 2500 from a far board: left out
    EXPECT_FALSE(ground.IsBoardDrawn(1, 0));
    m_Camera.m_vEye.z += 1;
    EXPECT_TRUE(ground.IsBoardDrawn(1, 0));
}

// Each frame in which the boards scroll moves every vertex's v by 1/64; after half the texture
// (32 frames) they hold for 240 frames, and in a replay (camera mode 11) the hold does not run out.
TEST_F(PlayGroundTest, BoardsHoldAfterEachScrollAndNotInReplays) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    if (!s.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    PutRes("Adv02.gtx", kvtools::Gtx16(0x1907, 0x8363, 4, 4, std::vector<uint16_t>(16, 0xF800)));
    kvtest::ScriptedRandom random;
    PlanDraws(random, 0);
    CPlayGround ground;
    ground.Initialize(&m_Device, &m_Camera, &m_Textures, 0, 0, 0);
    ASSERT_NE(ground.m_pAdvTexture->m_nTexture, 0u);
    const CM3DXDisplayList& board = ground.m_AdvList[0];
    ASSERT_NE(board.m_pTexCoords, nullptr);
    auto v = [&]() { return board.m_pTexCoords[1]; };
    const int start = v();
    std::vector<int> moves;
    for (int frame = 0; frame < 2 * (32 + 240); ++frame) {
        const int before = v();
        ground.DrawPlayGround_Step3(1);
        moves.push_back(v() - before);
    }
    for (int f = 0; f < 32; ++f) EXPECT_EQ(moves[f], 1024) << f;
    for (int f = 32; f < 272; ++f) EXPECT_EQ(moves[f], 0) << f;
    for (int f = 272; f < 304; ++f) EXPECT_EQ(moves[f], 1024) << f;
    EXPECT_EQ(v() - start, 2 * 32768);
    // Another 32 frames of scroll, then a replay holds the boards however long it lasts.
    for (int f = 0; f < 40; ++f) ground.DrawPlayGround_Step3(1);
    m_Camera.SetCameraMode(CAMERA_REPLAY);
    const int held = v();
    for (int f = 0; f < 1000; ++f) ground.DrawPlayGround_Step3(1);
    EXPECT_EQ(v(), held);
    EXPECT_EQ(ground.m_nAdvHold, 240 - 8);
    m_Camera.SetCameraMode(CAMERA_PLAY);
    for (int f = 0; f < 232; ++f) ground.DrawPlayGround_Step3(1);
    ground.DrawPlayGround_Step3(1);
    EXPECT_EQ(v(), held + 1024);
    // The other board renderer draws with the same lists and leaves no OpenGL error.
    while (glGetError() != GL_NO_ERROR) {
    }
    ground.RenderAdvAlpha(1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A stadium of one wall: a quad from y = 0 to 100 across the view, its texture left out.
std::vector<uint8_t> WallMesh() {
    kvtools::M3dfMesh m;
    m.flags = M3DFVF_XYZ_TEX1;
    const int corners[4][2] = {{-3000, 0}, {3000, 0}, {3000, 100}, {-3000, 100}};
    for (const auto& c : corners) {
        kvtools::M3dfVertex v;
        v.x = c[0], v.y = c[1], v.z = 0;
        m.vertices.push_back(v);
        m.indices.push_back(static_cast<uint16_t>(m.indices.size()));
    }
    kvtools::M3dfMaterial mat;
    mat.records.push_back({7, 4});
    m.materials.push_back(mat);
    return kvtools::M3dfMeshFile(kvtools::M3dfFileInfo(), m);
}

// The view straight from the side: render x across, y up, 1 unit a landscape pixel around y = 0.
void SideView() {
    glViewport(0, 0, host::kDeviceWidth, host::kDeviceHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glRotatef(-90, 0, 0, 1);
    glOrthof(-400 / 4096.0f, 400 / 4096.0f, -240 / 4096.0f, 240 / 4096.0f, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4x(65536, 65536, 65536, 65536);
}

// The lowest landscape row the wall covers (white pixels in the middle column).
int WallBottomRow(const std::vector<uint8_t>& frame) {
    int bottom = -1;
    for (int y = 0; y < host::kViewHeight; ++y) {
        const kvtest::Rgb p = kvtest::PixelAt(frame, 400, y);
        if (p.r > 200 && p.g > 200 && p.b > 200) bottom = y;
    }
    return bottom;
}

TEST_F(PlayGroundTest, StadiumFiveSitsEightyUnitsLower) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    if (!s.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    PutRes("stadium\\Stadium_04.mesh", WallMesh());
    PutRes("stadium\\Stadium_05.mesh", WallMesh());
    int bottom[2];
    for (int i = 0; i < 2; ++i) {
        kvtest::ScriptedRandom random;
        PlanDraws(random, 0);
        CPlayGround ground;
        ground.Initialize(&m_Device, &m_Camera, &m_Textures, 4 + i, 0, 0);
        ASSERT_NE(ground.m_pStadium, nullptr);
        SideView();
        ground.DrawPlayGround(1);
        std::vector<uint8_t> frame;
        ASSERT_TRUE(host::ReadFrame(frame));
        bottom[i] = WallBottomRow(frame);
    }
    // y = 0 lies at row 240: elsewhere the model sits 20 lower, in stadium 5 80 lower.
    EXPECT_NEAR(bottom[0], 240 + 20, 1);
    EXPECT_NEAR(bottom[1], 240 + 80, 1);
}

}  // namespace
