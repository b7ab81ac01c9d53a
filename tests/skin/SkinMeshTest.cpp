// The skinned mesh: one pose skinned, posed rigidly into the pose cache and drawn both ways gives the
// same vertices and pixels; the cache's key choice and ownership; skinning of every vertex layout
// writes only the arrays that layout has; the attachments; the int16 record skinning.
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include "GLTestSurface.h"
#include "SkinFixture.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXDisplayList.h"
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXLoader.h"
#include "m3d/M3DXMesh.h"
#include "m3d/M3DXMeshContainer.h"
#include "m3d/M3DXSkinInfomation.h"
#include "m3d/M3DXSkinMesh.h"

using namespace skintest;

namespace {

class SkinMeshTest : public ResFolder {
protected:
    void SetUp() override {
        ResFolder::SetUp();
        Put("Rigid.smesh", RigidFile());
        Put("Skinned.smesh", SkinnedFile(M3DFVF_XYZ_TEX1));
        Put("Turn.anim", AnimationFile());
        ASSERT_NE(m_Anim.Load("Turn.anim", 1), nullptr);
    }
    // Loads a model and binds it to the animation in the controller's next slot.
    std::unique_ptr<CM3DXSkinMesh> Model(const char* name) {
        auto m = std::make_unique<CM3DXSkinMesh>();
        EXPECT_EQ(m->Load(name, &m_Device, nullptr, 0), 0) << name;
        EXPECT_EQ(m->SetupAnimationControllers(&m_Anim), 0) << name;
        return m;
    }
    M3DXMeshContainer* SkinContainer(CM3DXSkinMesh& m) { return M3DXFrameFind(m.m_pRoot, "Skin")->m_pContainers; }

    CM3DDevice2 m_Device{nullptr};
    CM3DXAnimationController m_Anim;
};

bool Near(const GLTvec3D& a, const GLTvec3D& b, int tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

TEST_F(SkinMeshTest, SkinnedAndCachedPosesGiveTheSameVertices) {
    auto skinned = Model("Skinned.smesh");
    auto rigid = Model("Rigid.smesh");
    EXPECT_TRUE(skinned->m_bSkinned);
    EXPECT_FALSE(rigid->m_bSkinned);
    for (int key : {0, 1024, 2048}) {
        m_Anim.GetAnimationSet(0)->SetTime(key);
        MtxFx44 id;
        M3DXMatrix_LoadIdentity(&id);
        skinned->UpdateFrameMatrix(skinned->m_pRoot, &id);
        M3DXMeshContainer* c = SkinContainer(*skinned);
        ASSERT_TRUE(CM3DXSkinMesh::TransformBones(c));
        rigid->CacheKeyFrame(3, key);
        const CM3DXSkinMesh::Pose* pose = rigid->m_Cache[3].pPoses;
        while (pose->nKey != key) pose = pose->pNext;
        for (int v = 0; v < 12; ++v) {
            // 16 is one engine unit: the skin matrices keep whole engine units in their translation
            // (20.12 products), the cache's 16.16 stack keeps fractions.
            EXPECT_TRUE(Near(c->m_pOutPositions[v], pose->pPositions[v], 32))
                << "key " << key << " vertex " << v << ": " << c->m_pOutPositions[v].x << "," << c->m_pOutPositions[v].y
                << " vs " << pose->pPositions[v].x << "," << pose->pPositions[v].y;
            EXPECT_EQ(c->m_pOutTexCoords[2 * v], rigid->m_Cache[3].pMesh->m_pTexCoords[2 * v]);
        }
    }
    // At 60 degrees the hand's first corner (-20, 0) beside the head (50, 0) sits at the head's
    // joint (0, 100) plus the rotated (30, 0).
    const GLTvec3D& hand = SkinContainer(*skinned)->m_pOutPositions[8];
    EXPECT_NEAR(hand.x / 16.0, 15.0, 1.5);
    EXPECT_NEAR(hand.y / 16.0, 100.0 + 25.98, 1.5);
}

// Renders one way of drawing the posed model, flat white on black, and returns the frame.
std::vector<uint8_t> Render(const std::function<void()>& draw) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    s.Clear(0, 0, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // 16.16 positions are engine units times 16.
    glOrthox(-200 * 16, 200 * 16, -100 * 16, 300 * 16, -100 * 16, 100 * 16);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glColor4x(65536, 65536, 65536, 65536);
    draw();
    std::vector<uint8_t> frame;
    host::ReadFrame(frame);
    return frame;
}

TEST_F(SkinMeshTest, RigidCachedAndSkinnedDrawingShowTheSamePixels) {
    if (!kvtest::GLTestSurface::Get().Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    auto skinned = Model("Skinned.smesh");
    auto rigid = Model("Rigid.smesh");
    m_Anim.GetAnimationSet(0)->SetTime(1024);
    rigid->CacheKeyFrame(0, 1024);
    const auto a = Render([&] { rigid->DrawKeyFrame(nullptr, nullptr); });
    const auto b = Render([&] { rigid->DrawCachedKeyFrame(0, 1024, nullptr); });
    const auto c = Render([&] { skinned->DrawSkin(nullptr, nullptr); });
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), c.size());
    int lit = 0, diffB = 0, diffC = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        lit += a[i] > 128;
        diffB += (a[i] > 128) != (b[i] > 128);
        diffC += (a[i] > 128) != (c[i] > 128);
    }
    EXPECT_GT(lit, 1000);
    // Edges may round to the other side; the skinned vertices keep whole engine units (two pixels
    // here), so their edges move by a pixel or two.
    EXPECT_LT(diffB, lit / 50);
    EXPECT_LT(diffC, lit / 10);
}

TEST_F(SkinMeshTest, HalfWeightsPlaceAVertexBetweenTheTwoBones) {
    Put("Half.smesh", SkinnedFile(M3DFVF_XYZ_TEX1, true));
    auto m = Model("Half.smesh");
    m_Anim.GetAnimationSet(0)->SetTime(2048);  // the head at 60 degrees; the hand follows it
    MtxFx44 id;
    M3DXMatrix_LoadIdentity(&id);
    m->UpdateFrameMatrix(m->m_pRoot, &id);
    M3DXMeshContainer* c = SkinContainer(*m);
    ASSERT_TRUE(CM3DXSkinMesh::TransformBones(c));
    // The hand's quad hangs half on the unmoved root and half on the hand: its corner (30, 100)
    // lands halfway between where it was and where the turned head takes it, (15, 125.98).
    const GLTvec3D& out = c->m_pOutPositions[8];
    EXPECT_NEAR(out.x / 16.0, (30 + 15) / 2.0, 1.5);
    EXPECT_NEAR(out.y / 16.0, (100 + 125.98) / 2.0, 1.5);
}

TEST_F(SkinMeshTest, EveryLayoutSkinsOnlyIntoTheArraysItHas) {
    struct Case {
        int flags;
        bool positions, coords, normals, skinned;
    };
    // clang-format off
    const Case table[] = {
        {M3DFVF_XYZ_NORMAL_TEX1, true, true, true, true},     {M3DFVF_XYZ_TEX1, true, true, false, true}, {M3DFVF_XYZ_DIFFUSE_TEX1, true, true, false, true},
        {M3DFVF_XYZ_NORMAL_DIFFUSE_TEX1, true, false, false, true},   {M3DFVF_POSITION, false, false, false, false},
        {M3DFVF_POSITION | M3DFVF_NORMAL, false, false, false, false},
    };
    // clang-format on
    for (const Case& k : table) {
        Put("Layout.smesh", SkinnedFile(k.flags));
        CM3DXSkinMesh m;
        ASSERT_EQ(m.Load("Layout.smesh", &m_Device, nullptr, 0), 0) << k.flags;
        M3DXMeshContainer* c = SkinContainer(m);
        EXPECT_EQ(c->m_pOutPositions != nullptr, k.positions) << k.flags;
        EXPECT_EQ(c->m_pOutTexCoords != nullptr, k.coords) << k.flags;
        EXPECT_EQ(c->m_pOutNormals != nullptr, k.normals) << k.flags;
        MtxFx44 id;
        M3DXMatrix_LoadIdentity(&id);
        m.UpdateFrameMatrix(m.m_pRoot, &id);
        // Under the sanitizers a write past a missing array would fail here.
        EXPECT_EQ(CM3DXSkinMesh::TransformBones(c), k.skinned) << k.flags;
        if (k.skinned) {
            EXPECT_EQ(c->m_pOutPositions[5].y, c->m_pMesh->m_pPositions[5].y) << k.flags;  // bind pose
        }
    }
}

TEST_F(SkinMeshTest, PoseCacheKeysAndOwnership) {
    auto m = Model("Rigid.smesh");
    CM3DXAnimationSet* set = m_Anim.GetAnimationSet(0);
    for (int key : {0, 1024, 2048, 1024}) {
        set->SetTime(key);
        m->CacheKeyFrame(0, key);
    }
    EXPECT_EQ(m->GetCachedPoseCount(0), 3);  // the same key twice keeps one pose
    for (int key : {0, 2048}) {
        set->SetTime(key);
        m->CacheKeyFrame(1, key);
    }
    m->CacheKeyFrame(40, 0);  // no slot 40
    m->CacheKeyFrame(-1, 0);
    EXPECT_EQ(m->GetCachedPoseCount(40), 0);

    auto poseAt = [&](int slot, int key) {
        for (auto* p = m->m_Cache[slot].pPoses; p; p = p->pNext)
            if (p->nKey == key) return p->pPositions;
        return static_cast<GLTvec3D*>(nullptr);
    };
    struct Case {
        int slot, time, key;  // key -1: nothing drawn
    };
    const Case table[] = {{0, 1535, 1024}, {0, 1536, 2048}, {0, 5000, 2048}, {0, 0, 0},
                          {0, -400, 0},    {1, 1024, -1},   {1, 2048, 2048}, {1, 3000, -1}};
    for (const Case& c : table) {
        GLTvec3D marker;
        m->m_Cache[c.slot].pMesh->m_pPositions = &marker;
        m->DrawCachedKeyFrame(c.slot, c.time, nullptr);
        GLTvec3D* drawn = m->m_Cache[c.slot].pMesh->m_pPositions;
        if (c.key < 0) {
            EXPECT_EQ(drawn, &marker) << c.time;
        } else {
            EXPECT_EQ(drawn, poseAt(c.slot, c.key)) << c.slot << " " << c.time;
        }
        m->m_Cache[c.slot].pMesh->m_pPositions = poseAt(c.slot, 0);
    }
    // Poses of a slot share coordinates and indices and own their positions.
    EXPECT_NE(poseAt(0, 0), poseAt(0, 1024));
    EXPECT_EQ(m->m_Cache[0].pMesh->m_nIndexCount, 18);
    EXPECT_EQ(m->m_Cache[0].Record[1], 18);
    // The head turned by 30 degrees moves its quad's corner (20, 0) off the key-0 place.
    EXPECT_NE(poseAt(0, 0)[5].x, poseAt(0, 1024)[5].x);
    EXPECT_EQ(poseAt(0, 0)[5].x, 20 << 4);
    // Reloading drops the old hierarchy's cache and attachments; the destructor frees the rest once.
    EXPECT_EQ(m->SetupPatch("Bip01_Head", 1), 1);
    EXPECT_EQ(m->Load("Rigid.smesh", &m_Device, nullptr, 0), 0);
    EXPECT_EQ(m->GetCachedPoseCount(0), 0);
    EXPECT_EQ(m->m_pPatchFrame, nullptr);
}

TEST_F(SkinMeshTest, BindingSlotsStopAtThree) {
    std::unique_ptr<CM3DXSkinMesh> models[3] = {Model("Rigid.smesh"), Model("Rigid.smesh"), Model("Skinned.smesh")};
    CM3DXSkinMesh fourth;
    ASSERT_EQ(fourth.Load("Rigid.smesh", &m_Device, nullptr, 0), 0);
    EXPECT_EQ(fourth.SetupAnimationControllers(&m_Anim), M3D_FAIL);
    EXPECT_EQ(fourth.SetupAnimationControllers(&m_Anim, 3), M3D_FAIL);
    EXPECT_EQ(m_Anim.m_nBindingSlot, 3);
    // Every bound model follows the set; the refused one keeps its own pose.
    m_Anim.GetAnimationSet(0)->SetTime(2048);
    for (auto& m : models) EXPECT_EQ(M3DXFrameFind(m->m_pRoot, "Bip01_Head")->m_Local.m[0][1], M3DXSinIdx(65536 / 6));
    EXPECT_EQ(M3DXFrameFind(fourth.m_pRoot, "Bip01_Head")->m_Local.m[0][1], 0);
    m_Anim.ResetMappedFrame();
    m_Anim.GetAnimationSet(0)->SetTime(0);
    EXPECT_EQ(M3DXFrameFind(models[0]->m_pRoot, "Bip01_Head")->m_Local.m[0][1], M3DXSinIdx(65536 / 6));
}

TEST_F(SkinMeshTest, PatchAndCardAttachments) {
    auto m = Model("Skinned.smesh");
    EXPECT_EQ(m->SetupPatch("Bip01_Nose", 1), 0);
    EXPECT_EQ(m->m_pPatchFrame, nullptr);
    EXPECT_EQ(m->SetupPatch("Bip01_Head", 0), 1);
    EXPECT_EQ(m->m_PatchTransform.m[3][1], 220);
    EXPECT_EQ(m->m_PatchTransform.m[0][0], -4096);
    EXPECT_EQ(m->SetupPatch("Bip01_Head", 1), 1);
    EXPECT_EQ(m->m_PatchTransform.m[3][0], 15);
    EXPECT_EQ(m->m_PatchTransform.m[0][1], -4096);
    CM3DXMesh hair;
    m->SetupPatchMesh(&hair, 1);
    m->EnablePatchRotate(1, 900);
    EXPECT_EQ(m->m_bPatchRotate, 0);  // a fixed patch does not swing
    EXPECT_EQ(m->m_nPatchAngle, 900);
    m->SetupPatchMesh(&hair, 0);
    m->EnablePatchRotate(1, 900);
    EXPECT_EQ(m->m_bPatchRotate, 1);
    // The frame update hands the head's combined matrix to the patch.
    m_Anim.GetAnimationSet(0)->SetTime(0);
    MtxFx44 id;
    M3DXMatrix_LoadIdentity(&id);
    m->UpdateFrameMatrix(m->m_pRoot, &id);
    EXPECT_EQ(m->m_PatchWorld.m[3][1], 100);

    EXPECT_EQ(m->SetupPatch_Card("Bip01_R_Hand", 0), 1);
    // Turned, scaled to 450/4096 and moved by (0, 32, -8), then turned about z: the card's origin
    // lands at (0, 32, -8) turned by -45 degrees about z.
    M3DXVector3 o;
    M3DXVector3 zero(0, 0, 0);
    M3DXMatrix_TransformVector(&m->m_CardTransform, &zero, &o);
    EXPECT_NEAR(o.x, 22, 1);
    EXPECT_NEAR(o.y, 22, 1);
    EXPECT_EQ(o.z, -8);
    EXPECT_EQ(m->SetupPatch_Card("Nowhere", 0), 0);
}

TEST_F(SkinMeshTest, MissingBoneFrameFailsTheLoad) {
    kvtest::GLTestSurface::Get();
    kvtools::M3dfMesh mesh = NewMesh(M3DFVF_XYZ_TEX1);
    const int zero[3] = {0, 0, 0};
    AddQuad(mesh, zero);
    Close(mesh);
    mesh.bones.resize(1);
    mesh.bones[0].name = "Bip01_Ghost";
    mesh.bones[0].weights = {{0, 1024}};
    kvtools::M3dfFrame f;
    f.name = "Skin";
    f.meshes.push_back(mesh);
    Put("Ghost.smesh", kvtools::M3dfHierarchyFile(kvtools::M3dfFileInfo(), {f}));
    CM3DXSkinMesh m;
    EXPECT_EQ(m.Load("Ghost.smesh", &m_Device, nullptr, 0), M3D_FAIL);
    EXPECT_EQ(m.Load("Absent.smesh", &m_Device, nullptr, 0), M3D_FAIL);
    EXPECT_EQ(m.m_pRoot, nullptr);
    // Drawing a model that failed to load draws nothing and does not crash.
    m.DrawSkin(nullptr, nullptr);
    m.DrawKeyFrame(nullptr, nullptr);
    m.DrawCachedKeyFrame(0, 0, nullptr);
    m.CacheKeyFrame(0, 0);
    EXPECT_EQ(m.GetCachedPoseCount(0), 0);
}

TEST(SkinInfo16, EveryRecordLayout) {
    M3DXSkinInfomation info(2);
    MtxFx44 a, b;
    M3DXMatrix_DefTranslate(100, 0, 0, &a);  // bone 0 moves by +100 in x
    M3DXMatrix_DefRotateZ(16384, &b);        // bone 1 turns a quarter about z
    M3DXBoneWeight w0[] = {{0, 1024}, {1, 512}};
    M3DXBoneWeight w1[] = {{1, 512}, {7, 1024}};  // vertex 7 does not exist
    info.m_pBones[0] = {"A", 2, w0, {}, {}, &a};
    info.m_pBones[1] = {"B", 2, w1, {}, {}, &b};
    M3DXMatrix_LoadIdentity(&info.m_pBones[0].Offset);
    M3DXMatrix_LoadIdentity(&info.m_pBones[1].Offset);

    M3DXVertex_XYZNT_16 nt[2] = {{10, 20, 30, 4096, 0, 0, 5, 6}, {40, 0, 0, 4096, 0, 0, 7, 8}}, ntOut[2];
    info.UpdateSkinnedMesh(nt, ntOut, 2);
    EXPECT_EQ(ntOut[0].x, 110);
    EXPECT_EQ(ntOut[0].nx, 4096);  // the translation does not move normals
    EXPECT_EQ(ntOut[0].u, 5);
    // Half by +100 in x, half turned to (0, 40): (70, 20).
    EXPECT_EQ(ntOut[1].x, 70);
    EXPECT_EQ(ntOut[1].y, 20);
    EXPECT_EQ(ntOut[1].nx, 2048);
    EXPECT_EQ(ntOut[1].ny, 2048);
    EXPECT_EQ(ntOut[1].v, 8);

    M3DXVertex_XYZT_16 t[2] = {{10, 20, 30, 1, 2}, {40, 0, 0, 3, 4}}, tOut[2];
    info.UpdateSkinnedMesh(t, tOut, 2);
    EXPECT_EQ(tOut[0].x, 110);
    EXPECT_EQ(tOut[1].y, 20);
    EXPECT_EQ(tOut[1].u, 3);

    M3DXVertex_XYZDT_16 d[2] = {{10, 20, 30, 0, 0xFF00FF00u, 1, 2}, {40, 0, 0, 0, 0x12345678u, 3, 4}}, dOut[2];
    info.UpdateSkinnedMesh(d, dOut, 2);
    EXPECT_EQ(dOut[0].x, 110);
    EXPECT_EQ(dOut[1].colour, 0x12345678u);

    M3DXVertex_16 f[2] = {{10, 20, 30, 0, 4096, 0, 0xAAu, 1, 2}, {40, 0, 0, 4096, 0, 0, 0xBBu, 3, 4}}, fOut[2];
    info.UpdateSkinnedMesh(f, fOut, 2);
    EXPECT_EQ(fOut[0].ny, 4096);
    EXPECT_EQ(fOut[1].x, 70);
    EXPECT_EQ(fOut[1].colour, 0xBBu);
    info.DebugBoneWeight(2);
    // The info does not own these test weights.
    info.m_pBones[0].pWeights = info.m_pBones[1].pWeights = nullptr;
}

}  // namespace

namespace {

int CountPixels(const std::vector<uint8_t>& f, bool red) {
    int n = 0;
    for (size_t i = 0; i < f.size(); i += 4) n += red ? (f[i] > 200 && f[i + 1] < 100) : (f[i] > 128 && f[i + 1] > 128);
    return n;
}

TEST_F(SkinMeshTest, AttachmentsAreDrawnOnTheirFrames) {
    if (!kvtest::GLTestSurface::Get().Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    // The hair: a 40 x 40 quad; the card: one quad of 200 x 200 before the card's scale.
    kvtools::M3dfMesh hairFile = NewMesh(M3DFVF_XYZ_TEX1);
    const int zero[3] = {0, 0, 0};
    AddQuad(hairFile, zero);
    Close(hairFile);
    Put("Hair.mesh", kvtools::M3dfMeshFile(kvtools::M3dfFileInfo(), hairFile));
    CM3DXMesh hair;
    ASSERT_EQ(hair.Load("Hair.mesh", &m_Device, static_cast<CM3DTexture2*>(nullptr)), 0);
    const int16_t card[4][5] = {
        {-100, -100, 0, 0, 0}, {100, -100, 0, 4096, 0}, {100, 100, 0, 4096, 4096}, {-100, 100, 0, 0, 4096}};
    CM3DXDisplayList cardList;
    ASSERT_EQ(m_Device.BuildPrimitive(&cardList, 7, 0, 1, M3DFVF_XYZ_TEX1, card), 0);
    delete[] cardList.m_pTexCoords;  // drawn in the card's colour only
    cardList.m_pTexCoords = nullptr;

    auto skinned = Model("Skinned.smesh");
    auto rigid = Model("Rigid.smesh");
    m_Anim.GetAnimationSet(0)->SetTime(0);
    for (CM3DXSkinMesh* m : {skinned.get(), rigid.get()}) {
        auto draw = [&] { m == skinned.get() ? m->DrawSkin(nullptr, nullptr) : m->DrawKeyFrame(nullptr, nullptr); };
        const int body = CountPixels(Render(draw), false);
        ASSERT_EQ(m->SetupPatch("Bip01_Head", 1), 1);
        m->SetupPatchMesh(&hair, 0);
        m->EnablePatchRotate(1, 4096);
        const int withHair = CountPixels(Render(draw), false);
        EXPECT_GT(withHair, body + 200) << m->m_bSkinned;  // the hair sticks out beside the head
        if (m == rigid.get()) {
            const int patchOnly = CountPixels(Render([&] { m->DrawKeyFramePatch(nullptr, nullptr); }), false);
            EXPECT_GT(patchOnly, 200);
            EXPECT_LT(patchOnly, body);
        }
        // Skinned, the card shows only without a hair patch (the rigid walk draws both); red for
        // variant 0, and the colour is white again after it.
        ASSERT_EQ(m->SetupPatch_Card("Bip01_R_Hand", 0), 1);
        m->SetupPatchDP_Card(&cardList, 0);
        if (m == skinned.get()) {
            EXPECT_EQ(CountPixels(Render(draw), true), 0);
        } else {
            EXPECT_GT(CountPixels(Render(draw), true), 20);
        }
        m->SetupPatchMesh(nullptr, 0);
        EXPECT_GT(CountPixels(Render(draw), true), 20) << m->m_bSkinned;
        const auto after = Render([&] {
            draw();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            m->SetupPatchDP_Card(nullptr, 0);
            draw();  // in the colour the card left behind
        });
        EXPECT_GE(CountPixels(after, false), body - 20) << m->m_bSkinned;
    }
}

}  // namespace
