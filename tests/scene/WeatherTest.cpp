// Rain and snow: what clear weather does (nothing), when drops and flakes are gone, the columns
// filled by camera mode, flakes turned to the camera; and the shot region around the goal.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include "../match/MatchFixture.h"
#include "GLTestSurface.h"
#include "SceneFixture.h"
#include "ScriptedRandom.h"
#include "game/KVCamera.h"
#include "game/ShootRadar.h"
#include "game/WeatherCaster.h"
#include "game/ai/InputManager.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "m3d/M3DDevice2.h"

namespace {

class Weather : public ::testing::Test {
protected:
    void SetUp() override {
        cam.SetupManager(m.device(), m.ai.m_pInputManager, m.ai.m_pVectorHelper, m.ball(), m.teams(),
                         m.ai.m_pAnimationManager, m.ai.m_pPlayerShove, &cam, &m.ai);
    }
    // Straight down (both draws 0), every cell at the lowest start height (free draws give the low end).
    void Start(CWeatherCaster& w, int weather) {
        kvtest::ScriptedRandom draws{{0, 30, 0}, {0, 50, 0}};
        w.Initialize(nullptr, &cam, weather);
    }
    static int Active(const CWeatherCaster& w, int fromColumn, int toColumn) {
        int n = 0;
        for (int i = 0; i < CWeatherCaster::ROWS; ++i)
            for (int j = fromColumn; j < toColumn; ++j) {
                const int k = i * CWeatherCaster::COLUMNS + j;
                n += w.m_pRain ? w.m_pRain[k].bActive : w.m_pSnow[k].bActive;
            }
        return n;
    }

    kvtest::MatchMachinery m;
    CKVCamera cam;
};

TEST_F(Weather, ClearWeatherAllocatesAndDrawsNothing) {
    CWeatherCaster w;
    Start(w, CWeatherCaster::WEATHER_CLEAR);
    EXPECT_EQ(w.m_pRain, nullptr);
    EXPECT_EQ(w.m_pSnow, nullptr);
    EXPECT_EQ(w.m_pSnowTexture, nullptr);
    kvtest::ScriptedRandom none;  // no draw either
    EXPECT_EQ(w.UpdateWeatherPartial(), 0);
    EXPECT_EQ(w.FlakeCount(), 0);
}

TEST_F(Weather, FallDirectionAndSway) {
    CWeatherCaster w;
    CM3DDevice2 device(nullptr);  // builds the streak; nothing is drawn here
    {
        kvtest::ScriptedRandom draws{{0, 30, 30}, {0, 50, 0}};
        w.Initialize(&device, &cam, CWeatherCaster::WEATHER_RAIN);
    }
    EXPECT_GT(w.m_vFall.y, 4000);
    EXPECT_GT(w.m_vFall.x, 0);
    EXPECT_EQ(w.m_vSway, M3DXVector3(4096, 0, 0));
    // The streak runs 200 along the fall direction.
    ASSERT_EQ(w.m_DisplayList.m_nVertexCount, 2);
    EXPECT_NEAR(w.m_DisplayList.m_pPositions[1].y >> 4, 200 * w.m_vFall.y / 4096, 1);
    CWeatherCaster straight;
    Start(straight, CWeatherCaster::WEATHER_SNOW);
    EXPECT_EQ(straight.m_vFall, M3DXVector3(0, 4096, 0));
    EXPECT_EQ(straight.m_vSway, M3DXVector3(4096, 0, 0));  // no horizontal fall: sway along x
}

TEST_F(Weather, DropsAndFlakesAreGoneJustBelowTheirFloor) {
    struct Case {
        int weather, lastFrame;  // the last frame a particle is still active
    };
    // Rain starts at 2000 and falls 160 a frame (below -50 on frame 13); snow at 1200, 8 a frame
    // (below -10 on frame 152).
    for (const Case& c : {Case{CWeatherCaster::WEATHER_RAIN, 12}, Case{CWeatherCaster::WEATHER_SNOW, 151}}) {
        CWeatherCaster w;
        Start(w, c.weather);
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        for (int f = 1; f <= c.lastFrame; ++f) w.UpdateWeatherPartial();
        EXPECT_EQ(Active(w, 0, CWeatherCaster::PLAY_COLUMNS), CWeatherCaster::ROWS * CWeatherCaster::PLAY_COLUMNS);
        w.UpdateWeatherPartial();
        EXPECT_EQ(Active(w, 0, CWeatherCaster::PLAY_COLUMNS), 0) << c.weather;
        // Filled again the next frame.
        w.UpdateWeatherPartial();
        EXPECT_EQ(Active(w, 0, CWeatherCaster::PLAY_COLUMNS), CWeatherCaster::ROWS * CWeatherCaster::PLAY_COLUMNS);
    }
}

TEST_F(Weather, AReplayFillsThePitchsWidthAndPlayLeavesTheFarCellsAlone) {
    CWeatherCaster w;
    Start(w, CWeatherCaster::WEATHER_RAIN);
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    m.ball()->m_vPos = M3DXVector3(16000, 0, 0);
    w.UpdateWeatherPartial();
    EXPECT_EQ(Active(w, 0, 5), 35);
    EXPECT_EQ(Active(w, 5, 15), 0);
    // In play the band's cells stand around the ball (render x 1000).
    EXPECT_EQ(w.m_pRain[0].x, 1000 - 1353 - 3788);
    cam.PushCameraMode(CAMERA_REPLAY);
    w.UpdateWeatherPartial();
    EXPECT_EQ(Active(w, 0, 15), 105);
    EXPECT_EQ(w.m_pRain[5].x, 5 * 1353 - 1353 - 9472);  // the whole width, away from the ball
    cam.PopCameraMode();
    const int fall = w.m_pRain[5].nFall;
    w.UpdateWeatherPartial();
    EXPECT_EQ(Active(w, 5, 15), 70);      // still active
    EXPECT_EQ(w.m_pRain[5].nFall, fall);  // but neither moved nor drawn
}

TEST_F(Weather, FlakesFaceTheCamera) {
    CWeatherCaster w;
    Start(w, CWeatherCaster::WEATHER_SNOW);
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    struct Case {
        M3DXVector3 eye, at;
    };
    for (const Case& c : {Case{{0, 1000, 5000}, {0, 0, 0}}, Case{{-5000, 800, 0}, {0, 0, 0}},
                          Case{{3000, 600, -3000}, {0, 0, 0}}, Case{{1200, 2000, 1700}, {-400, 0, 100}}}) {
        cam.m_vEye = c.eye;
        cam.m_vLookAt = c.at;
        w.UpdateWeatherPartial();
        ASSERT_GT(w.FlakeCount(), 0);
        for (int f = 0; f < w.FlakeCount(); ++f) {
            const GLTvec3D* q = &w.m_FlakePos[4 * f];
            // The flake's horizontal edge is square to the horizontal view direction, its side upright.
            const int64_t ex = q[1].x - q[0].x, ez = q[1].z - q[0].z;
            const int64_t vx = c.at.x - c.eye.x, vz = c.at.z - c.eye.z;
            const double cosine = double(ex * vx + ez * vz) /
                                  (std::sqrt(double(ex * ex + ez * ez)) * std::sqrt(double(vx * vx + vz * vz)));
            EXPECT_NEAR(cosine, 0.0, 0.01) << f;
            EXPECT_EQ(q[0].x, q[3].x);
            EXPECT_EQ(q[0].z, q[3].z);
            EXPECT_EQ(q[0].y - q[3].y, 40 << 4);
        }
    }
}

TEST(ShootRegion, NeverNarrowerThanTheGoal) {
    kvtest::MatchMachinery m;
    CShootRadar radar(m.ai.m_pInputManager->GetInput(0));
    struct Case {
        int side, x, z, facing;
    };
    const Case cases[] = {{0, 120000, 0, 0x4000},  {0, 120000, 40000, 0x8000}, {0, -100000, -60000, 0},
                          {1, -120000, 0, 0xC000}, {1, 130000, 80000, 0x4000}, {0, 132000, 1000, 0x2000},
                          {1, 0, 0, 0x1234}};
    for (const Case& c : cases) {
        CPlayer* p = m.player(c.side, 9);
        p->m_Status.vPos = M3DXVector3(c.x, 0, c.z);
        p->m_Status.nFacing = static_cast<uint16_t>(c.facing);
        SHOOT_REGION r;
        radar.ParseShootRegion(p, &r);
        EXPECT_LE(r.nMin, -CShootRadar::GOAL_HALF_ANGLE) << c.x << "," << c.z;
        EXPECT_GE(r.nMax, CShootRadar::GOAL_HALF_ANGLE) << c.x << "," << c.z;
        EXPECT_EQ(r.nGoalLow, -CShootRadar::GOAL_HALF_ANGLE);
        EXPECT_EQ(r.nGoalHigh, CShootRadar::GOAL_HALF_ANGLE);
        const int chance = radar.GetShootChance(p);
        EXPECT_GT(chance, 0);
        EXPECT_LE(chance, 65536);
    }
    // Facing the goal from close in, the whole region is the goal.
    CPlayer* p = m.player(0, 9);
    m.device()->m_NewMatchInfo.nRefereeLeniency = 60;  // takes back the 6,000 of the spread
    m.device()->m_NewMatchInfo.nDifficulty = 0;
    p->m_Status.vPos = M3DXVector3(120000, 0, 0);
    p->m_Status.nFacing = 0x4000;
    EXPECT_EQ(radar.GetShootChance(p), 65536);
    SHOOT_REGION none = {1, 2, 3, 4, 5};
    radar.ParseShootRegion(nullptr, &none);
    EXPECT_EQ(none.nMin, 1);
}

}  // namespace

namespace {

// Rain and snow drawn on the headless surface under a camera looking along the pitch: clear weather
// draws nothing, rain streaks and snow flakes show against a black ground.
class WeatherPicture : public scenetest::ContentScene {
protected:
    int LitPixels(int weather, const char* png) {
        kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
        CWeatherCaster w;
        w.Initialize(&device, &cam, weather);
        cam.PushCameraMode(CAMERA_REPLAY);  // the whole width of the pitch is filled
        int lit = 0;
        for (int frame = 0; frame < 40; ++frame) {
            cam.m_vEye = M3DXVector3(0, 1500, 7000), cam.m_vLookAt = M3DXVector3(0, 800, 0);
            MtxFx44 view;
            cam.GetViewMatrix(&view);
            device.SetTransform(M3DTS_VIEW, &view);
            gl.Init(&content.game, false);
            gl.SetNearFarPlane(6553, 0x640000);
            gl.SetLookAt(GLTvec3D(0, 1500 * 16, 7000 * 16), GLTvec3D(0, 800 * 16, 0));
            renderer.SetCamera(&gl);
            glViewport(0, 0, 480, 800);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glDisable(GL_DEPTH_TEST);
            renderer.BeginRender();
            glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
            glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            w.UpdateWeatherPartial();
        }
        EXPECT_TRUE(s.Read());
        if (png) s.WritePng(kvtest::OutDir() + "/" + png);
        for (int y = 0; y < 320; y += 2)
            for (int x = 0; x < 480; x += 2) lit += s.At(x, y) != 0;
        cam.PopCameraMode();
        return lit;
    }
};

TEST_F(WeatherPicture, ClearDrawsNothingRainAndSnowShow) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    if (!s.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    ASSERT_TRUE(content.ok);
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    EXPECT_EQ(LitPixels(CWeatherCaster::WEATHER_CLEAR, nullptr), 0);
    EXPECT_GT(LitPixels(CWeatherCaster::WEATHER_RAIN, "weather_rain.png"), 20);
    EXPECT_GT(LitPixels(CWeatherCaster::WEATHER_SNOW, "weather_snow.png"), 20);
}

}  // namespace
