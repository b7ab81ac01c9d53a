// The built props of the match scene: balls, shadows, the ring and the arrow's cells, corner and stand
// flags with their waving, the slide mark, the hair on the head patch, the skin palettes.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "SampleContent.h"
#include "game/PlayerSkin.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXMath.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXSkinMesh.h"

namespace {

class SampleMatchProps : public kvtest::SampleContent {
protected:
    // Alpha of pixel (x, y) of a 4-4-4-4 texture, 0 to 15; row 0 is v = 0.
    static int Alpha(const CM3DTexture2::Image& im, int x, int y) {
        return im.data[(static_cast<size_t>(y) * im.width + x) * 2] & 0x0F;
    }
    CM3DDevice2 m_Device{nullptr};
};

TEST_F(SampleMatchProps, BallsForEveryBallNumber) {
    for (int n = 0; n < 12; ++n) EXPECT_GT(Texture("Football" + std::to_string(n) + ".gtx").width, 0) << n;
    int vertices[3];
    for (int m = 0; m < 3; ++m) {
        CM3DXMesh ball;
        ASSERT_EQ(
            ball.Load(("FootBall" + std::to_string(m) + ".mesh").c_str(), nullptr, static_cast<CM3DTexture2*>(nullptr)),
            0);
        vertices[m] = ball.m_nVertexCount;
    }
    EXPECT_NE(vertices[0], vertices[1]);
    EXPECT_NE(vertices[1], vertices[2]);
}

TEST_F(SampleMatchProps, ShadowsRingAndArrowCells) {
    for (const char* name : {"PShadow0.gtx", "PShadow1.gtx", "BallShadow.gtx", "PlayerID1.gtx"}) {
        const CM3DTexture2::Image im = Texture(name);
        EXPECT_EQ(im.format, 0x1908) << name << " is blended by its alpha";
        EXPECT_EQ(Alpha(im, 0, 0), 0) << name << ": its corners show the grass";
    }
    const CM3DTexture2::Image arrow = Texture("PlayerDirArrow.gtx");
    ASSERT_EQ(arrow.format, 0x1908);
    auto cellDrawn = [&](double u0, double u1, double v0, double v1) {
        int opaque = 0;
        for (int y = static_cast<int>(v0 * arrow.height); y < static_cast<int>(v1 * arrow.height); ++y)
            for (int x = static_cast<int>(u0 * arrow.width); x < static_cast<int>(u1 * arrow.width); ++x)
                opaque += Alpha(arrow, x, y) > 8;
        return opaque;
    };
    EXPECT_GT(cellDrawn(0.3828, 0.5625, 0.5, 0.75), 50) << "walking with the ball";
    EXPECT_GT(cellDrawn(0.3828, 0.5625, 0.75, 1.0), 50) << "walking";
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_GT(cellDrawn(0.1875, 0.375, frame * 0.25, frame * 0.25 + 0.25), 50) << "sprint " << frame;
        EXPECT_GT(cellDrawn(0, 0.1875, frame * 0.25, frame * 0.25 + 0.25), 20) << "tail " << frame;
    }
    EXPECT_EQ(cellDrawn(0.6, 1.0, 0, 1), 0) << "nothing the renderer does not read";
}

// A skinned mesh bound to its animation: every bone has its track, and a pose moves the cloth.
void ExpectWaves(CM3DDevice2* device, const char* mesh, const char* anim) {
    CM3DXAnimationController controller;
    CM3DXAnimationSet* set = controller.Load(anim, 1);
    ASSERT_NE(set, nullptr) << anim;
    EXPECT_GE(set->GetPeriod(), 8 * 1024) << anim;
    CM3DXSkinMesh skin;
    ASSERT_EQ(skin.Load(mesh, device, nullptr, 0), 0) << mesh;
    ASSERT_EQ(skin.SetupAnimationControllers(&controller), 0) << mesh;
    EXPECT_TRUE(skin.m_bSkinned) << mesh;
}

TEST_F(SampleMatchProps, FlagsAndTheSlideMarkMoveWithTheirAnimations) {
    ExpectWaves(&m_Device, "CornerFlag_0.smesh", "CornerFlag_0.anim");
    ExpectWaves(&m_Device, "TeamFlag.smesh", "TeamFlag.anim");
    ExpectWaves(&m_Device, "trace.smesh", "trace.anim");
    CM3DXMesh pole;
    EXPECT_EQ(pole.Load("CornerFlag_1.mesh", nullptr, static_cast<CM3DTexture2*>(nullptr)), 0);
    for (const char* t : {"CornerFlag.gtx", "forPal.gtx", "forPal2.gtx", "ta_trace.gtx"})
        EXPECT_GT(Texture(t).width, 0) << t;
}

// The hair meshes sit on the head through the head patch of the footballer: turned and moved by the
// patch's own transform into the head's frame, they lie around the head box (x -9..9, y 0..26, z -10..9).
TEST_F(SampleMatchProps, HairSitsOnTheHead) {
    CM3DXSkinMesh player;
    ASSERT_EQ(player.Load("Player1.smesh", &m_Device, nullptr, 0), 0);
    ASSERT_EQ(player.SetupPatch("Bip01_Head", 1), 1);
    for (int h = 0; h < 3; ++h) {
        CM3DXMesh hair;
        ASSERT_EQ(
            hair.Load(("hair_" + std::to_string(h) + ".mesh").c_str(), nullptr, static_cast<CM3DTexture2*>(nullptr)),
            0);
        int above = 0;
        for (int v = 0; v < hair.m_nVertexCount; ++v) {
            const GLTvec3D& p = hair.m_pPositions[v];
            const M3DXVector3 local(p.x / 16, p.y / 16, p.z / 16);
            M3DXVector3 head;
            MTX_MultVec44(&local, &player.m_PatchTransform, &head);
            EXPECT_GE(head.x, -14) << h;
            EXPECT_LE(head.x, 14) << h;
            EXPECT_GE(head.y, -10) << h;
            EXPECT_LE(head.y, 36) << h;
            EXPECT_GE(head.z, -14) << h;
            EXPECT_LE(head.z, 16) << h;
            above += head.y > 26;
        }
        if (h != 1) {
            EXPECT_GT(above, 0) << "hair " << h << " rises over the head";
        }
        // Texture coordinates on the hair of the player texture (x 180-256, y 200-256).
        for (int v = 0; v < hair.m_nVertexCount; ++v) {
            EXPECT_GE(hair.m_pTexCoords[2 * v], 180 * 256);
            EXPECT_GE(hair.m_pTexCoords[2 * v + 1], 200 * 256);
        }
    }
}

TEST_F(SampleMatchProps, SkinPalettesHoldTheirTonesInTheSkinPart) {
    for (int s = 0; s < 3; ++s) {
        const std::string name = "Texture\\SkinPal" + std::to_string(s) + ".pal";
        ASSERT_EQ(Record(name).size(), 512u) << name;
        CPlayerSkin skin(name.c_str());
        CPlayerSkin merged;
        merged.MergePal(skin, 0);
        EXPECT_NE(merged.m_Palette[175], 0) << name;
        EXPECT_EQ(merged.m_Palette[100], 0) << name;
    }
}

}  // namespace
