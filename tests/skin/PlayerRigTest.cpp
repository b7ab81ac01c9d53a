// The sample footballer: the rigid and skinned models carry the frames the renderer looks up, every
// vertex's weights add up to one, the animations of both formats load; and three poses of the kick,
// skinned and textured with a kit laid out as the kit pictures are, drawn headless into PNGs.
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "GLTestSurface.h"
#include "SkinFixture.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationController2.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXAnimationSet2.h"
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXKeyFrameInterpolatorSet.h"
#include "m3d/M3DXLoader.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXMeshContainer.h"
#include "m3d/M3DXSkinInfomation.h"
#include "m3d/M3DXSkinMesh.h"
#include "system/ResFile.h"

namespace {

// Copies the named records of the built res.pak into a fresh "/Res/" folder as plain files (the
// folder names of the records dropped), so they load by name without a running game.
class PlayerRigTest : public skintest::ResFolder {
protected:
    void SetUp() override {
        ResFolder::SetUp();
        host::GetConfig().resDir = KAVRIN_TEST_RES_DIR;
        CResFile pack;
        ASSERT_EQ(pack.Open("res.pak"), 1);
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
        for (const char* name : {"Player0.smesh", "Player1.smesh", "Player2.smesh", "Act\\WAIT.anim", "Act\\WALK.anim",
                                 "Act\\RUN.anim", "Act\\KICK.anim", "Act\\PlayerMotion2.anim"}) {
            const _ResIndexEntry* e = pack.FindRecord(name);
            ASSERT_NE(e, nullptr) << name;
            std::vector<uint8_t> bytes(pack.GetRecordSize(e));
            ASSERT_TRUE(pack.ReadRecord(e, bytes.data(), static_cast<int>(bytes.size()))) << name;
            std::string plain = name;
            if (plain.find('\\') != std::string::npos) plain = plain.substr(plain.find('\\') + 1);
            files.emplace_back(plain, bytes);
        }
        // Pack names ignore the letter case and the kind of slash.
        EXPECT_NE(pack.FindRecord("act/kick.anim"), nullptr);
        host::GetConfig().resDir = m_res;
        for (const auto& f : files) Put(f.first, f.second);
    }

    CM3DDevice2 m_Device{nullptr};
};

TEST_F(PlayerRigTest, ModelsCarryTheNamedFramesAndWholeWeights) {
    CM3DXAnimationController anim;
    ASSERT_NE(anim.Load("WAIT.anim", 1), nullptr);
    for (const char* name : {"Player0.smesh", "Player1.smesh", "Player2.smesh"}) {
        CM3DXSkinMesh m;
        ASSERT_EQ(m.Load(name, &m_Device, nullptr, 0), 0) << name;
        EXPECT_EQ(m.SetupAnimationControllers(&anim, 0), 0);
        EXPECT_EQ(m.m_bSkinned, std::string(name) != "Player0.smesh") << name;
        EXPECT_EQ(m.SetupPatch("Bip01_Head", 1), 1) << name;
        EXPECT_EQ(m.SetupPatch_Card("Bip01_R_Hand", 1), 1) << name;
        for (const char* frame : {"Bip01", "Bip01_Pelvis", "Bip01_Spine", "Bip01_L_Hand", "Bip01_R_Foot"})
            EXPECT_NE(M3DXFrameFind(m.m_pRoot, frame), nullptr) << name << " " << frame;
        M3DXKeyFrameInfo info = {0, 0, 0};
        m.GetKeyFrameInfo(m.m_pRoot, &info);
        EXPECT_GT(info.nVertexCount, 300) << name;
        if (!m.m_bSkinned) continue;
        M3DXMeshContainer* c = M3DXFrameFind(m.m_pRoot, "Player_Skin")->m_pContainers;
        ASSERT_NE(c->m_pSkinInfo, nullptr);
        std::vector<int> sum(c->m_pMesh->m_nVertexCount, 0);
        for (int b = 0; b < c->m_pSkinInfo->m_nBoneCount; ++b)
            for (int w = 0; w < c->m_pSkinInfo->m_pBones[b].nWeightCount; ++w)
                sum[c->m_pSkinInfo->m_pBones[b].pWeights[w].nVertex] += c->m_pSkinInfo->m_pBones[b].pWeights[w].nWeight;
        for (size_t v = 0; v < sum.size(); ++v) EXPECT_EQ(sum[v], 1024) << name << " vertex " << v;
    }
}

TEST_F(PlayerRigTest, AnimationsOfBothFormats) {
    CM3DXAnimationController anim;
    struct Case {
        const char* file;
        int keys;
    };
    for (const Case& c : {Case{"WAIT.anim", 16}, Case{"WALK.anim", 16}, Case{"RUN.anim", 12}, Case{"KICK.anim", 16}}) {
        CM3DXAnimationSet* set = anim.Load(c.file, 1);
        ASSERT_NE(set, nullptr) << c.file;
        EXPECT_EQ(set->GetPeriod(), (c.keys - 1) * 1024) << c.file;
        EXPECT_EQ(set->GetNumInterpolators(), 20) << c.file;
    }
    CM3DXAnimationController2 anim2;
    ASSERT_EQ(anim2.Load("PlayerMotion2.anim"), 0);
    CM3DXAnimationSet2* set = anim2.GetAnimationSet();
    EXPECT_EQ(set->GetSubAnimDescCount(), 4);
    EXPECT_STREQ(set->GetInterpolatorByName("Bip01")->GetName(), "Bip01");
    EXPECT_EQ(set->GetSubAnimationPeriod(2), 11 * 3072);  // the run
    M3DXVector3 start, end;
    ASSERT_EQ(set->GetSubAnimStartEndTranslateVector(0, &start, &end), 0);
    EXPECT_EQ(start.y, end.y);  // the idle loops
    EXPECT_NEAR(start.y, 100, 2);

    // The same pose in both formats: the kick's key 8 puts the right foot at nearly the same place.
    CM3DXSkinMesh a, b;
    ASSERT_EQ(a.Load("Player1.smesh", &m_Device, nullptr, 0), 0);
    ASSERT_EQ(b.Load("Player1.smesh", &m_Device, nullptr, 0), 0);
    ASSERT_EQ(a.SetupAnimationControllers(&anim, 0), 0);
    ASSERT_EQ(b.SetupAnimationControllers(&anim2), 0);
    anim.GetAnimationSet(3)->SetTime(8 * 1024);
    set->SetTime(3, 8 * 3072);
    MtxFx44 id;
    M3DXMatrix_LoadIdentity(&id);
    a.UpdateFrameMatrix(a.m_pRoot, &id);
    b.UpdateFrameMatrix(b.m_pRoot, &id);
    const MtxFx44& fa = M3DXFrameFind(a.m_pRoot, "Bip01_R_Foot")->m_Combined;
    const MtxFx44& fb = M3DXFrameFind(b.m_pRoot, "Bip01_R_Foot")->m_Combined;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(fa.m[3][c], fb.m[3][c], 3) << c;
    EXPECT_LT(fa.m[3][2], -40);  // kicked forward
}

uint16_t Rgb565(int r, int g, int b) { return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

// A kit in the layout of the player texture: red shirt with a white number on the back, white
// shorts, red socks, black shoes, skin, dark hair.
std::vector<uint16_t> KitTexture() {
    std::vector<uint16_t> px(256 * 256, Rgb565(200, 20, 30));
    auto rect = [&](int x0, int y0, int x1, int y1, uint16_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) px[y * 256 + x] = c;
    };
    rect(0, 150, 180, 205, Rgb565(240, 240, 240));
    rect(134, 80, 154, 130, Rgb565(250, 250, 250));
    rect(180, 0, 256, 49, Rgb565(20, 20, 20));
    rect(180, 49, 256, 200, Rgb565(225, 170, 130));  // face (180, 49)-(256, 120), then skin
    rect(200, 70, 208, 78, Rgb565(30, 30, 60));      // eyes on the face
    rect(228, 70, 236, 78, Rgb565(30, 30, 60));
    rect(180, 200, 256, 256, Rgb565(60, 35, 15));
    return px;
}

void Project() {
    // Upright in the landscape frame: the player's height across the portrait surface's width.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glRotatex(-90 * 65536, 0, 0, 65536);
    // 16.16 positions are engine units times 16.
    glOrthox(-217 * 16, 217 * 16, -20 * 16, 240 * 16, -500 * 16, 500 * 16);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatex(150 << 16, 0, 65536, 0);  // three-quarter view of his front and right side
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // as the match draws
    glDisable(GL_BLEND);
    glColor4x(65536, 65536, 65536, 65536);
}

TEST_F(PlayerRigTest, ThreePosesOfTheKickSkinnedAndTextured) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    if (!s.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    const std::vector<uint16_t> kit = KitTexture();
    CM3DTexture2 texture(kit.data(), 256, 256, "Player.gtx");
    CM3DXAnimationController anim;
    ASSERT_NE(anim.Load("KICK.anim", 1), nullptr);
    CM3DXSkinMesh player;
    ASSERT_EQ(player.Load("Player1.smesh", &m_Device, nullptr, 0), 0);
    ASSERT_EQ(player.SetupAnimationControllers(&anim), 0);
    const uint32_t background = 0x308040;
    std::vector<std::vector<uint8_t>> frames;
    for (int key : {0, 5, 8}) {
        anim.GetAnimationSet(0)->SetTime(key * 1024);
        s.Clear(0x30, 0x80, 0x40);
        Project();
        player.DrawSkin(&texture, nullptr);
        ASSERT_TRUE(s.Read());
        ASSERT_TRUE(s.WritePng(kvtest::OutDir() + "/footballer_kick_" + std::to_string(key) + ".png"));
        // The chest shows the shirt; his head the skin or hair; the corners the pitch.
        EXPECT_TRUE(kvtest::ColorNear(s.At(240, 118), 0xC81420, 24)) << std::hex << s.At(240, 118) << " key " << key;
        EXPECT_FALSE(kvtest::ColorNear(s.At(240, 55), background, 24)) << "key " << key;
        EXPECT_TRUE(kvtest::ColorNear(s.At(10, 10), background, 12));
        std::vector<uint8_t> frame;
        host::ReadFrame(frame);
        frames.push_back(frame);
    }
    // The rigid model's cached pose of the last key, as the match draws most players, looks the same.
    CM3DXSkinMesh rigid;
    ASSERT_EQ(rigid.Load("Player0.smesh", &m_Device, nullptr, 0), 0);
    ASSERT_EQ(rigid.SetupAnimationControllers(&anim), 0);
    anim.GetAnimationSet(0)->SetTime(8 * 1024);
    rigid.CacheKeyFrame(0, 8 * 1024);
    s.Clear(0x30, 0x80, 0x40);
    Project();
    rigid.DrawCachedKeyFrame(0, 8 * 1024 + 300, &texture);
    ASSERT_TRUE(s.Read());
    ASSERT_TRUE(s.WritePng(kvtest::OutDir() + "/footballer_kick_8_cached.png"));
    std::vector<uint8_t> cached;
    host::ReadFrame(cached);
    int same = 0, lit = 0;
    for (size_t p = 0; p < cached.size(); p += 4) {
        // Player pixels differ from the pitch in the corner.
        const bool a = cached[p] != cached[0] || cached[p + 1] != cached[1];
        const bool b = frames[2][p] != frames[2][0] || frames[2][p + 1] != frames[2][1];
        lit += b;
        same += a == b;
    }
    EXPECT_GT(same, static_cast<int>(cached.size() / 4) - lit / 10);

    glFrontFace(GL_CCW);

    // The three poses differ.
    for (int i = 0; i < 3; ++i) {
        const auto& a = frames[i];
        const auto& b = frames[(i + 1) % 3];
        int diff = 0;
        for (size_t p = 0; p < a.size(); p += 4) diff += a[p] != b[p] || a[p + 1] != b[p + 1];
        EXPECT_GT(diff, 1500) << i;
    }
}

}  // namespace
