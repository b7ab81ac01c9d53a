// The pitch of the sample content drawn headless as the match draws it (front faces clockwise, the
// three steps with their texture modes): views from above and from the stand into PNGs, with probes
// of grass, markings, boards and the goal frame.
#include <gtest/gtest.h>
#include <string>
#include "GLTestSurface.h"
#include "HeadlessGame.h"
#include "PitchScene.h"
#include "SampleContent.h"
#include "ScriptedRandom.h"
#include "game/KVCamera.h"
#include "game/PlayGround.h"
#include "host/Host.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTextureManager.h"

namespace {

class PitchScene : public kvtest::SampleContent {};

TEST_F(PitchScene, FromAboveAndFromTheStand) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    if (!s.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    CM3DDevice2 device(nullptr);
    CKVCamera camera;
    CM3DTextureManager textures;
    pitchtest::LoadStadiumTextures(textures, 3, 0, 0);
    CPlayGround ground;
    {
        kvtest::ScriptedRandom random;
        random.AllowMore();
        ground.Initialize(&device, &camera, &textures, 3, 0, 0);
    }
    camera.SetCameraMode(CAMERA_ENTRANCE);  // the sky shows outside normal play
    struct View {
        const char* png;
        M3DXVector3 eye, target;
    } views[] = {
        {"pitch_from_above.png", M3DXVector3(0, 19000, 900), M3DXVector3(0, 0, 0)},
        {"pitch_from_the_stand.png", M3DXVector3(-2000, 2400, 8600), M3DXVector3(-3000, 0, -1200)},
        {"pitch_goalmouth.png", M3DXVector3(5600, 700, 2400), M3DXVector3(8448, 250, 0)},
        {"pitch_corner.png", M3DXVector3(-7400, 500, 4300), M3DXVector3(-8448, 0, 5376)},
    };
    for (const View& v : views) {
        std::vector<uint8_t> frame;
        ASSERT_TRUE(pitchtest::DrawPitch(ground, v.eye, v.target, frame));
        ASSERT_TRUE(host::WritePng(kvtest::OutDir() + "/" + v.png, frame, host::kViewWidth, host::kViewHeight));
        int markings = 0, grass = 0, white = 0;
        for (int y = 0; y < host::kViewHeight; ++y)
            for (int x = 0; x < host::kViewWidth; ++x) {
                const kvtest::Rgb p = kvtest::PixelAt(frame, x, y);
                markings += std::abs(p.r - 200) < 20 && std::abs(p.g - 240) < 20 && std::abs(p.b - 200) < 20;
                grass += p.g > p.r + 30 && p.g > p.b + 30 && p.g < 200;
                white += p.r > 220 && p.g > 220 && p.b > 220;
            }
        EXPECT_GT(grass, 20000) << v.png;
        EXPECT_GT(markings, 300) << v.png;
        if (std::string(v.png) == "pitch_goalmouth.png") {
            EXPECT_GT(white, 200) << "the goal frame";
        }
    }
}

// A night in rain and a day in snow, from the stand: the lights, the sky and the weather with them.
TEST_F(PitchScene, NightInRainAndDayInSnow) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    if (!s.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    struct Case {
        const char* png;
        int stadium, weather, night;
    } cases[] = {{"pitch_night_rain.png", 6, 1, 1}, {"pitch_day_snow.png", 9, 2, 0}};
    for (const Case& c : cases) {
        CM3DDevice2 device(nullptr);
        CKVCamera camera;
        CM3DTextureManager textures;
        pitchtest::LoadStadiumTextures(textures, c.stadium, c.weather, c.night);
        CPlayGround ground;
        {
            kvtest::ScriptedRandom random;
            random.AllowMore();
            ground.Initialize(&device, &camera, &textures, c.stadium, c.weather, c.night);
            camera.SetCameraMode(CAMERA_ENTRANCE);
            camera.m_vEye = M3DXVector3(-2000, 2400, 8600);
            camera.m_vLookAt = M3DXVector3(-3000, 0, -1200);
            std::vector<uint8_t> frame;
            // A few frames, so that the rain and snow are falling.
            for (int f = 0; f < 12; ++f)
                ASSERT_TRUE(pitchtest::DrawPitch(ground, camera.m_vEye, camera.m_vLookAt, frame));
            ASSERT_TRUE(host::WritePng(kvtest::OutDir() + "/" + c.png, frame, host::kViewWidth, host::kViewHeight));
            int light = 0;
            for (int y = 0; y < host::kViewHeight; ++y)
                for (int x = 0; x < host::kViewWidth; ++x) {
                    const kvtest::Rgb p = kvtest::PixelAt(frame, x, y);
                    light += p.r > 200 && p.g > 200 && p.b > 200;
                }
            EXPECT_GT(light, 200) << c.png << ": floodlights, markings, snow";
        }
    }
}

}  // namespace
