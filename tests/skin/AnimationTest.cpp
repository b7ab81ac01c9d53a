// Key-frame animation of both formats: format-1 sets through the controller (periods, binding,
// loading with and without registration), format-2 rotation-and-position blending at the keys' ends
// and between them, position-only tracks, sub-animation times and the root bone's travel.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include "SkinFixture.h"
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationController2.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXAnimationSet2.h"
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXKeyFrameInterpolatorSet.h"
#include "m3d/M3DXKeyFrameInterpolator_Matrix.h"
#include "m3d/M3DXLoader.h"
#include "m3d/M3DXVector4.h"

using namespace skintest;

namespace {

MtxFx44 Translation(int x, int y, int z) {
    MtxFx44 m;
    M3DXMatrix_DefTranslate(x, y, z, &m);
    return m;
}

TEST(Format1, SetPeriodIsTheLongestTrack) {
    CM3DXAnimationSet set("Two");
    EXPECT_EQ(set.GetPeriod(), 0);
    auto* a = new CM3DXKeyFrameInterpolator_Matrix("A", 3);
    auto* b = new CM3DXKeyFrameInterpolator_Matrix("B", 5);
    for (int k = 0; k < 3; ++k) a->AddMatrixKey(Translation(k, 0, 0), 1024 * k);
    for (int k = 0; k < 5; ++k) b->AddMatrixKey(Translation(0, k, 0), 1024 * k);
    set.AddInterpolator(a);
    set.AddInterpolator(b);
    set.UpdateAnimationState();
    EXPECT_EQ(set.m_nPeriod, 4096);
    // Nearest keys: 511 stays on key 0, 512 reaches key 1, both tracks posed.
    M3DXFrame fa, fb;
    a->SetupFrame(&fa, 2);
    b->SetupFrame(&fb, 0);
    a->SetupFrame(&fa, 3);  // no fourth slot
    struct Case {
        int t, ax, by;
    };
    for (const Case& c : {Case{511, 0, 0}, Case{512, 1, 1}, Case{3000, 2, 3}, Case{99999, 2, 4}, Case{-600, 0, 0}}) {
        set.SetTime(c.t);
        EXPECT_EQ(fa.m_Local.m[3][0], c.ax) << c.t;
        EXPECT_EQ(fb.m_Local.m[3][1], c.by) << c.t;
    }
}

// Key times come from the file: the widest spans and the extreme clock times pick a key at an end.
TEST(Format1, ExtremeKeyTimesPickAKeyAtAnEnd) {
    struct Case {
        int first, second;
    } cases[] = {{INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}, {0, INT32_MAX}, {INT32_MIN, 0}};
    for (const Case& c : cases) {
        CM3DXKeyFrameInterpolator_Matrix track("T", 2);
        track.AddMatrixKey(Translation(1, 0, 0), c.first);
        track.AddMatrixKey(Translation(2, 0, 0), c.second);
        EXPECT_EQ(track.GetKeyCount(), 2);
        for (int t : {INT32_MIN, -1, 0, 1023, INT32_MAX}) {
            MtxFx44 m;
            track.GetMatrixKey(&m, t);
            EXPECT_TRUE(m.m[3][0] == 1 || m.m[3][0] == 2) << c.first << " " << c.second << " at " << t;
        }
        MtxFx44 last;
        track.GetMatrixKey(&last, INT32_MAX);
        EXPECT_EQ(last.m[3][0], 2) << "past the end holds the last key";
    }
}

class ControllerTest : public ResFolder {};

TEST_F(ControllerTest, LoadRegisterAndBind) {
    Put("Turn.anim", AnimationFile());
    kvtools::M3dfAnimationSet s2 = {"Second", {}};
    Put("Two.anim", kvtools::M3dfAnimationFile(kvtools::M3dfFileInfo(), {s2, s2}));
    CM3DXAnimationController c;
    CM3DXAnimationSet* first = c.Load("Turn.anim", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->m_szName, "Turn.anim");  // one set takes the file's name
    EXPECT_EQ(first->GetPeriod(), 2048);
    ASSERT_NE(c.Load("Two.anim", 1), nullptr);
    EXPECT_EQ(c.GetNumAnimationSets(), 3);
    EXPECT_STREQ(c.GetAnimationSet(2)->m_szName, "Second");
    EXPECT_EQ(c.GetAnimationSet(3), nullptr);
    EXPECT_EQ(c.GetAnimationSet(-1), nullptr);
    EXPECT_EQ(c.Load("Missing.anim", 1), nullptr);
    // Without registration the caller owns the first set.
    std::unique_ptr<CM3DXAnimationSet> own(c.Load("Turn.anim", 0));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(c.GetNumAnimationSets(), 3);

    Put("Rigid.smesh", RigidFile());
    M3DXFrame* root = nullptr;
    ASSERT_EQ(M3DXLoadMeshHierarchyFromFile("Rigid.smesh", nullptr, nullptr, &root, nullptr, nullptr), 0);
    M3DXFrame* head = M3DXFrameFind(root, "Bip01_Head");
    c.MapAnimationSetToFrame(root, 1);
    EXPECT_EQ(head->m_Local.m[3][1], 0);  // binding starts from the identity
    first->SetTime(1024);
    EXPECT_EQ(head->m_Local.m[3][1], 100);
    EXPECT_EQ(head->m_Local.m[0][0], M3DXCosIdx(65536 / 12));
    c.MapAnimationSetToFrame(root, 3);  // ignored
    c.ResetMappedFrame();
    first->SetTime(0);
    EXPECT_EQ(head->m_Local.m[0][0], M3DXCosIdx(65536 / 12));
    EXPECT_EQ(c.TakeBindingSlot(), 0);
    EXPECT_EQ(c.TakeBindingSlot(), 1);
    EXPECT_EQ(c.TakeBindingSlot(), 2);
    EXPECT_EQ(c.TakeBindingSlot(), -1);
    M3DXFrame::DeleteHierarchy(root);
}

// A rotation-and-position track whose rotation key k turns k * 20 degrees about x and whose
// position key k is (100 k, -50 k, 7).
CM3DXKeyFrameInterpolatorSet_QuatAndPos* Track(const char* name, int rotations, int positions) {
    auto* t = new CM3DXKeyFrameInterpolatorSet_QuatAndPos(name);
    t->SetKeyCount(rotations);
    t->SetPosKeyCount(positions);
    for (int k = 0; k < rotations; ++k) {
        M3DXVector4 q;
        q.BuildFromAxis(M3DXVector3(4096, 0, 0), k * 65536 * 20 / 360);
        const int16_t c[4] = {static_cast<int16_t>(q.x), static_cast<int16_t>(q.y), static_cast<int16_t>(q.z),
                              static_cast<int16_t>(q.w)};
        t->AddQuatKey(c, 3072 * k);
    }
    for (int k = 0; k < positions; ++k) {
        const int16_t p[3] = {static_cast<int16_t>(100 * k), static_cast<int16_t>(-50 * k), 7};
        t->AddPosKey(p);
    }
    return t;
}

MtxFx44 QuatMatrix(const CM3DXKeyFrameInterpolatorSet_QuatAndPos& t, int k) {
    const auto& q = t.m_QuatKeys[k];
    MtxFx44 m;
    M3DXMatrix_MatrixFromQuaternion(q.x, q.y, q.z, q.w, &m);
    return m;
}

TEST(Format2, RotationAndPositionBlendAtTheEndsAndBetween) {
    std::unique_ptr<CM3DXKeyFrameInterpolatorSet_QuatAndPos> t(Track("Bip01", 4, 4));
    EXPECT_EQ(t->GetStep(), 3072);
    EXPECT_EQ(t->GetPeriod(), 9216);
    MtxFx44 m, key;
    // On a key: that key's rotation and position.
    t->GetMatrixKey(&m, 6144);
    key = QuatMatrix(*t, 2);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(m.m[i][j], key.m[i][j]);
    EXPECT_EQ(m.m[3][0], 200);
    EXPECT_EQ(m.m[3][2], 7);
    // Halfway between keys 2 and 3: the fast slerp with factor 512, positions halfway.
    t->GetMatrixKey(&m, 3072 * 2 + 1536);
    M3DXVector4 q;
    const auto& a = t->m_QuatKeys[2];
    const auto& b = t->m_QuatKeys[3];
    q.SlerpFast(M3DXVector4(a.x, a.y, a.z, a.w), M3DXVector4(b.x, b.y, b.z, b.w), 512);
    M3DXMatrix_MatrixFromQuaternion(q.x, q.y, q.z, q.w, &key);
    EXPECT_EQ(m.m[1][2], key.m[1][2]);
    EXPECT_EQ(m.m[3][0], 250);
    EXPECT_EQ(m.m[3][1], -125);
    // On and past the last key nothing is blended.
    for (int time : {9216, 9216 + 1000, 500000}) {
        t->GetMatrixKey(&m, time);
        key = QuatMatrix(*t, 3);
        EXPECT_EQ(m.m[1][2], key.m[1][2]) << time;
        EXPECT_EQ(m.m[3][0], 300) << time;
    }
    // A translation mask keeps the position aside and writes only its axes.
    t->m_nTranslateMask = 2;
    t->GetMatrixKey(&m, 3072);
    EXPECT_EQ(m.m[3][0], 0);
    EXPECT_EQ(m.m[3][1], -50);
    M3DXVector3 cur;
    t->GetCurrentTranslate(&cur);
    EXPECT_EQ(cur, M3DXVector3(100, -50, 7));
}

TEST(Format2, ShortPositionTracksHoldTheirLastKey) {
    struct Case {
        int positions, time, x;
    };
    // One position key holds for every time; a track with fewer positions than rotations holds
    // its last one instead of reading past it.
    const Case table[] = {{1, 5000, 0}, {2, 3072 * 3, 100}, {2, 1536, 50}, {0, 3072, 0}};
    for (const Case& c : table) {
        std::unique_ptr<CM3DXKeyFrameInterpolatorSet_QuatAndPos> t(Track("Bip01", 4, c.positions));
        MtxFx44 m;
        t->GetMatrixKey(&m, c.time);
        EXPECT_EQ(m.m[3][0], c.x) << c.positions << " " << c.time;
    }
    std::unique_ptr<CM3DXKeyFrameInterpolatorSet_QuatAndPos> empty(Track("Bip01", 0, 0));
    MtxFx44 m;
    empty->GetMatrixKey(&m, 100);
    EXPECT_EQ(m.m[0][0], 4096);
}

TEST(Format2, PositionTracks) {
    CM3DXKeyFrameInterpolatorSet_Pos t("Bip01_Ball");
    t.SetKeyCount(3);
    const int16_t p0[3] = {0, 0, 0}, p1[3] = {300, 30, -3}, p2[3] = {300, 60, -6};
    t.AddPosKey(p0, 0);
    M3DXVector3 out;
    t.GetPositionKey(&out, 4000);  // one key, no step yet
    EXPECT_EQ(out, M3DXVector3(0, 0, 0));
    t.AddPosKey(p1, 3072);
    t.AddPosKey(p2, 6144);
    t.AddPosKey(p2, 9216);  // full
    EXPECT_EQ(t.GetKeyCount(), 3);
    t.GetPositionKey(&out, 1024);
    EXPECT_EQ(out, M3DXVector3(100, 10, -1));
    t.GetPositionKey(&out, 3072 + 1536);
    EXPECT_EQ(out, M3DXVector3(300, 45, -4));  // equal components are kept as they are
    t.SetTime(99999);
    M3DXVector3 cur;
    t.GetCurrentTranslate(&cur);
    EXPECT_EQ(cur, M3DXVector3(300, 60, -6));
}

TEST(Format2, SubAnimationTimes) {
    CM3DXAnimationSet2 set("Moves", 3);
    set.AddSubAnimDesc({5, 10});
    set.AddSubAnimDesc({3, 0});
    EXPECT_EQ(set.GetAccumulativeTime(0, 0), 0);  // no tracks: no step
    set.AddInterpolator(Track("Bip01", 16, 16));
    set.AddInterpolator(Track("bip01_Pelvis", 16, 1));
    set.UpdateAnimationState();
    EXPECT_EQ(set.m_nPeriod, 3072 * 15);
    struct Case {
        int i, t, result;
    };
    // clang-format off
    const Case table[] = {{0, 0, 30720},    {0, 20000, 30720 + 12287}, {0, -5, 30720}, {1, 7000, 6143},
                          {2, 100, 30820}, {-1, 100, 30820}};
    // clang-format on
    for (const Case& c : table) EXPECT_EQ(set.GetAccumulativeTime(c.i, c.t), c.result) << c.i << " " << c.t;
    EXPECT_EQ(set.GetSubAnimationPeriod(0), 12288);
    EXPECT_EQ(set.GetSubAnimationPeriod(1), 6144);
    EXPECT_EQ(set.GetSubAnimationPeriod(5), 0);

    // Names match by prefix in any letter case; the first match wins.
    EXPECT_EQ(set.GetInterpolatorByName("BIP01"), set.GetInterpolatorByIndex(0));
    EXPECT_EQ(set.GetInterpolatorByName("Bip01_P"), set.GetInterpolatorByIndex(1));
    EXPECT_EQ(set.GetInterpolatorByName(""), nullptr);

    M3DXVector3 start, end;
    ASSERT_EQ(set.GetSubAnimStartEndTranslateVector(0, &start, &end), 0);
    EXPECT_EQ(start, M3DXVector3(1000, -500, 7));
    EXPECT_EQ(end, M3DXVector3(1400, -700, 7));
    // A descriptor past the track's end reads its last key.
    set.AddSubAnimDesc({10, 12});
    ASSERT_EQ(set.GetSubAnimStartEndTranslateVector(2, &start, &end), 0);
    EXPECT_EQ(end, M3DXVector3(1500, -750, 7));
    CM3DXAnimationSet2 none("None", 1);
    EXPECT_EQ(none.GetSubAnimStartEndTranslateVector(0, &start, &end), M3D_FAIL);
}

TEST(Format2, SetTimeAndFrameMatrixThroughTheController) {
    // Root frame "Bip01" moved by its track, child "Bip01_Spine" turned by its own.
    M3DXFrame root, bip, spine;
    std::strcpy(bip.m_szName, "Bip01");
    std::strcpy(spine.m_szName, "Bip01_Spine");
    root.AddChild(&bip);
    bip.AddChild(&spine);
    CM3DXAnimationController2 c;
    EXPECT_EQ(c.MapAnimationSetToFrame(&root, 0), M3D_FAIL);  // no set yet
    c.m_pSet = new CM3DXAnimationSet2("Moves", 2);
    c.m_pSet->AddSubAnimDesc({4, 0});
    c.m_pSet->AddSubAnimDesc({4, 4});
    c.m_pSet->AddInterpolator(Track("Bip01", 8, 8));
    auto* s = new CM3DXKeyFrameInterpolatorSet_QuatAndPos("Bip01_Spine");
    s->SetKeyCount(8);
    s->SetPosKeyCount(1);
    for (int k = 0; k < 8; ++k) {
        const int16_t q[4] = {0, 0, 0, 4096};
        s->AddQuatKey(q, 3072 * k);
    }
    const int16_t p[3] = {0, 10, 0};
    s->AddPosKey(p);
    c.m_pSet->AddInterpolator(s);
    ASSERT_EQ(c.MapAnimationSetToFrame(&root, c.TakeBindingSlot()), 0);
    EXPECT_EQ(bip.m_pInterpolator, c.m_pSet->GetInterpolatorByIndex(0));
    c.m_pSet->SetTime(1, 3072);  // key 5
    EXPECT_EQ(bip.m_Local.m[3][0], 500);
    EXPECT_EQ(spine.m_Local.m[3][1], 10);
    c.m_pSet->SetTime(7, 0);  // no such sub-animation: nothing moves
    EXPECT_EQ(bip.m_Local.m[3][0], 500);
    MtxFx44 m;
    c.m_pSet->GetFrameMatrix(0, 0, &spine, &m);
    EXPECT_EQ(m.m[3][0], 0);
    EXPECT_EQ(m.m[3][1], 10 - 0);
    c.m_pSet->GetFrameMatrix(0, 6144, &spine, &m);  // key 2: spine (0, 10) under the root's (200, -100)
    EXPECT_EQ(m.m[3][0], 200);
    EXPECT_NEAR(m.m[3][1], -100 + 10 * 0.766, 1);  // turned 40 degrees about x with the root
    c.ResetMappedFrame();
    EXPECT_EQ(c.m_pSet->GetInterpolatorByIndex(0)->m_pTargets[0], nullptr);
}

TEST_F(ControllerTest, Format2FileLoads) {
    kvtools::M3dfAnimationSet set;
    set.name = "Moves";
    kvtools::M3dfTrack t;
    t.frame = "Bip01";
    for (int k = 0; k < 6; ++k) {
        t.quatKeys.push_back({0, 0, 0, 4096});
        t.posKeys.push_back({static_cast<int16_t>(k * 10), 0, 0});
    }
    set.tracks.push_back(t);
    Put("Moves2.anim", kvtools::M3dfAnimation2File(kvtools::M3dfFileInfo(), {{3, 0}, {3, 3}}, &set));
    CM3DXAnimationController2 c;
    EXPECT_EQ(c.Load("Nothing.anim"), M3D_FAIL);
    ASSERT_EQ(c.Load("Moves2.anim"), 0);
    ASSERT_EQ(c.Load("Moves2.anim"), 0);  // replaces the first
    EXPECT_EQ(c.GetAnimationSet()->GetSubAnimDescCount(), 2);
    M3DXVector3 a, b;
    ASSERT_EQ(c.GetAnimationSet()->GetSubAnimStartEndTranslateVector(1, &a, &b), 0);
    EXPECT_EQ(a.x, 30);
    EXPECT_EQ(b.x, 50);
}

}  // namespace
