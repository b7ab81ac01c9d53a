// The built pitch content: grass tiles for every stadium and weather, the sky, the advertising boards,
// the snow flake, and the goal cage fitted to the ball's goal.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "SampleContent.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXMesh.h"

namespace {

class SamplePitch : public kvtest::SampleContent {};

TEST_F(SamplePitch, GrassTilesForEveryStadiumAndWeather) {
    char name[64];
    // The thirteen stadiums and the training ground.
    for (int s = 0; s <= 13; ++s) {
        std::vector<uint8_t> previous;
        for (int w = 0; w < 3; ++w) {
            std::snprintf(name, sizeof name, "stadium\\BGTile_%02d_%d.gtx", s, w);
            const CM3DTexture2::Image im = Texture(name);
            EXPECT_EQ(im.width, 128) << name;
            EXPECT_EQ(im.height, 128) << name;
            EXPECT_NE(im.data, previous) << name << " looks like the weather before it";
            previous = im.data;
        }
    }
    EXPECT_TRUE(Record("stadium\\BGTile_14_0.gtx").empty());
}

TEST_F(SamplePitch, SkyAdvertsAndSnow) {
    for (const char* sky : {"skybox.gtx", "skybox_Dark.gtx", "skybox_Night.gtx"})
        EXPECT_GT(Texture(sky).width, 0) << sky;
    CM3DXMesh dome;
    ASSERT_EQ(dome.Load("SkyBox.mesh", nullptr, static_cast<CM3DTexture2*>(nullptr)), 0);
    ASSERT_GT(dome.m_nVertexCount, 0);
    // Drawn scaled by 6000/4096: it stays outside the stands (about 14,000 render units out) and
    // inside the far plane (409,600).
    for (int v = 0; v < dome.m_nVertexCount; ++v) {
        const GLTvec3D& p = dome.m_pPositions[v];
        const double r = std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z) / 16 * 6000 / 4096;
        EXPECT_GT(r, 20000) << v;
        EXPECT_LT(r, 409600) << v;
    }
    for (const char* adv : {"Adv02.gtx", "Adv00_noe.gtx", "Adv01_noe.gtx"}) {
        const CM3DTexture2::Image im = Texture(adv);
        // The height repeats as the boards scroll, so it is a power of two.
        EXPECT_EQ(im.width, 512) << adv;
        EXPECT_EQ(im.height, 64) << adv;
    }
    const CM3DTexture2::Image snow = Texture("Snow.gtx");
    EXPECT_TRUE(snow.format == 0x1908) << "the flakes are blended by their alpha";
}

// The cage is drawn at x = +-8463 (render units) scaled by 4500/4096; in engine units (x 16) its posts
// stand where the ball hits them and its frame holds the nets.
TEST_F(SamplePitch, GoalCageFitsTheBallsGoal) {
    CM3DXMesh cage;
    ASSERT_EQ(cage.Load("Cage.mesh", nullptr, static_cast<CM3DTexture2*>(nullptr)), 0);
    auto engine = [](int32_t fixed, double offset) { return (fixed / 16.0 * 4500 / 4096 + offset) * 16; };
    double top = -1e9, postLo = 1e9, postHi = -1e9, backLo = 1e9, backHi = -1e9;
    for (int v = 0; v < cage.m_nVertexCount; ++v) {
        const GLTvec3D& p = cage.m_pPositions[v];
        const double x = engine(p.x, 8463), y = engine(p.y, 0), z = engine(p.z, 0);
        top = std::max(top, y);
        if (std::abs(x - 135424) < 400 && z > 0) postLo = std::min(postLo, z), postHi = std::max(postHi, z);
        if (x > 140000) backLo = std::min(backLo, x), backHi = std::max(backHi, x);
    }
    EXPECT_NEAR(top, 6650, 24);
    EXPECT_NEAR((postLo + postHi) / 2, 10586, 24) << "post axis";
    EXPECT_NEAR((backLo + backHi) / 2, 142848, 24) << "back of the frame";
}

}  // namespace
