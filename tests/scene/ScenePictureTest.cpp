// The players drawn from the sample content under the match camera on the headless surface: kitted,
// posed and probed at kit, skin and number.
#include <gtest/gtest.h>
#include "GLTestSurface.h"
#include "HeadlessGame.h"
#include "SceneFixture.h"
#include "ScriptedRandom.h"
#include "game/ai/FootBall.h"
#include "game/ai/TeamManager.h"
#include "m3d/M3DTexture2.h"

namespace {

class ScenePicture : public scenetest::ContentScene {};

TEST_F(ScenePicture, PosedKittedPlayers) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    if (!s.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    ASSERT_TRUE(content.ok);
    ASSERT_EQ(anim()->Initialize(&device), 1);
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    Load();
    // Two players side by side facing the camera, one running away from it, the rest off the pitch.
    int n = 0;
    for (CTeam& t : m.teams()->m_Team)
        for (CPlayer& p : t.m_Players) {
            p.m_Anim.vRenderPos = M3DXVector3(0, 0, -20000);
            p.SetBehavior(n % 2 ? 2 : 0);
            ++n;
        }
    CPlayer* a = m.player(0, 9);
    CPlayer* b = m.player(1, 7);
    a->m_Anim.vRenderPos = M3DXVector3(-150, 0, 0);
    b->m_Anim.vRenderPos = M3DXVector3(150, 0, 0);
    a->m_Anim.nRenderFacing = b->m_Anim.nRenderFacing = 0x8000;  // toward +z, the camera
    m.ball()->m_vRenderPos = M3DXVector3(0, 0, 100);
    Frame(M3DXVector3(0, 250, 900), M3DXVector3(0, 130, 0));
    ASSERT_TRUE(s.Read());
    ASSERT_TRUE(s.WritePng(kvtest::OutDir() + "/scene_players_front.png"));
    a->m_Anim.nRenderFacing = b->m_Anim.nRenderFacing = 0;  // away from the camera: the numbers
    Frame(M3DXVector3(0, 250, 900), M3DXVector3(0, 130, 0));
    ASSERT_TRUE(s.Read());
    ASSERT_TRUE(s.WritePng(kvtest::OutDir() + "/scene_players_back.png"));

    // Probes over a kit of flat parts in the player texture's layout: a red kit, black boots, skin, and a
    // white square where the number goes.
    std::vector<uint16_t> flat(256 * 256, 0xF800);
    for (int y = 0; y < 256; ++y)
        for (int x = 180; x < 256; ++x) flat[y * 256 + x] = y < 49 ? 0x0000 : 0xD4CF;
    for (int y = 86; y < 126; ++y)
        for (int x = 124; x < 164; ++x) flat[y * 256 + x] = 0xFFFF;
    CM3DTexture2 probe(flat.data(), 256, 256, "Player.gtx");
    b->m_Anim.pKitTexture = &probe;
    b->m_Anim.nRenderFacing = 0x8000;
    Frame(M3DXVector3(0, 250, 900), M3DXVector3(0, 130, 0));
    ASSERT_TRUE(s.Read());
    const uint32_t green = s.At(240, 300);
    EXPECT_TRUE(kvtest::ColorNear(s.At(345, 100), 0xFF0000, 24)) << std::hex << s.At(345, 100);  // chest: kit
    EXPECT_TRUE(kvtest::ColorNear(s.At(346, 48), 0xD09878, 24)) << std::hex << s.At(346, 48);    // face: skin
    EXPECT_FALSE(kvtest::ColorNear(s.At(240, 100), 0xFF0000, 24));                               // between them
    b->m_Anim.nRenderFacing = 0;
    Frame(M3DXVector3(0, 250, 900), M3DXVector3(0, 130, 0));
    ASSERT_TRUE(s.Read());
    EXPECT_TRUE(kvtest::ColorNear(s.At(346, 97), 0xFFFFFF, 24)) << std::hex << s.At(346, 97);  // back: number
    EXPECT_TRUE(kvtest::ColorNear(s.At(346, 125), 0xFF0000, 24)) << std::hex << s.At(346, 125);
    EXPECT_TRUE(kvtest::ColorNear(s.At(240, 300), green, 0));
    b->m_Anim.pKitTexture = nullptr;
}

}  // namespace
