// The goal nets: hits per sub-net with their clamps and ranges, the line lists full and thinned, the
// side nets' settling rule, settling under the constant pull, and a back-net hit drawn headless.
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "GLTestSurface.h"
#include "HeadlessGame.h"
#include "game/ai/KineticGoal.h"
#include "m3d/M3DDevice2.h"

namespace {

const M3DXVector3 kAt(8668, 50, 0);

int Settle(CKineticGoal& g, int limit = 2000) {
    int n = 0;
    while (g.Update() > 0 && ++n < limit) {
    }
    return n;
}

// The node a hit gave a velocity, found as the one whose velocity is largest.
void Hit(CKineticGoalNet& net, int a, int b, int c, float* strength) {
    for (int i = 0; i < net.Rows(); ++i)
        for (int j = 0; j < net.Columns(); ++j) net.Node(i, j).fVel = 0;
    net.SetHitPos(a, b, c);
    float best = 0;
    for (int i = 0; i < net.Rows(); ++i)
        for (int j = 0; j < net.Columns(); ++j)
            if (std::fabs(net.Node(i, j).fVel) > std::fabs(best)) best = net.Node(i, j).fVel;
    *strength = best;
}

TEST(GoalNet, HitsClampsAndRanges) {
    struct Case {
        int net;  // 0 roof, 1 back, 2 side
        int a, b, c;
        bool moves;
    } cases[] = {
        {0, 135168 + 3000, 0, 2000, true},
        {0, 135168 + 3000, 0, -100, true},
        {0, 135168 + 100, 0, 300, false},
        {0, 135168 + 13 * 528, 0, 300, false},
        {0, 135168 + 3000, 21000, 300, false},
        {1, 2000, 0, 5000, true},
        {1, 13 * 528 - 1056, 0, 300, false},
        {1, 12 * 528 - 1056, 0, 300, true},
        {1, -600, 0, 300, false},
        {1, 2000, -21 * 528, 300, false},
        {2, 135168 + 3000, 2000, -9000, true},
        {2, 135168 + 3000, 13 * 528 - 1056, 300, false},
        {2, 135168 - 600, 2000, 300, false},
    };
    for (const Case& c : cases) {
        CKineticGoal goal(0, &kAt);
        Settle(goal);
        ASSERT_FALSE(goal.NeedUpdate());
        CKineticGoalNet* nets[] = {goal.m_pTop, goal.m_pBack, goal.m_pRight};
        CKineticGoalNet& net = *nets[c.net];
        float v = 0;
        Hit(net, c.a, c.b, c.c, &v);
        EXPECT_EQ(net.NeedUpdate(), c.moves) << c.net << " " << c.a << " " << c.b;
        EXPECT_EQ(goal.m_bNeedUpdate != 0, c.moves);
        if (!c.moves) continue;
        EXPECT_NE(v, 0.0f);
        // Smoothing spreads the hit; the first node still carries most of its clamped strength.
        const float clamp[] = {512, 1280, 4096};
        const float given = std::fabs(static_cast<float>(c.c)) > clamp[c.net] ? clamp[c.net] : std::fabs(c.c);
        EXPECT_LE(std::fabs(v), given) << c.net;
        EXPECT_GT(goal.Update(), 0);
    }
    // The roof's clamp, seen before any smoothing pass: a hit at 2,000 is stored as 512.
    CKineticGoal goal(0, &kAt);
    goal.m_pTop->SetHitPos(135168 + 3 * 528, 0, 2000);
    float sum = 0;
    for (int i = 0; i < 42; ++i)
        for (int j = 0; j < 14; ++j) sum += goal.m_pTop->Node(i, j).fVel;
    EXPECT_GT(sum, 0.0f);
    EXPECT_LE(sum, 512.0f);
}

TEST(GoalNet, LineListsFullAndThinned) {
    CKineticGoal goal(0, &kAt);
    EXPECT_EQ(goal.m_pTop->m_nIndexCount, 2240);
    EXPECT_EQ(goal.m_pBack->m_nIndexCount, 2240);
    EXPECT_EQ(goal.m_pLeft->m_nIndexCount, 728);
    Settle(goal);
    for (CKineticGoalNet* n : {static_cast<CKineticGoalNet*>(goal.m_pTop), static_cast<CKineticGoalNet*>(goal.m_pBack),
                               static_cast<CKineticGoalNet*>(goal.m_pLeft)})
        n->PrepareDraw();
    EXPECT_EQ(goal.m_pTop->m_nIndexCount, 1232);  // 42 rows + 574 column segments
    EXPECT_EQ(goal.m_pLeft->m_nIndexCount, (14 + 14 * 13) * 2);
    EXPECT_EQ(goal.m_pBack->m_nIndexCount, ((42 - 21) * 13 + 21 + 574) * 2);  // rows 11 to 31 thinned
}

TEST(GoalNet, SideSettlesOnSmallMeasures) {
    struct Case {
        float first, second;
        bool settles;
    } cases[] = {{2, 1, true}, {4, 0, false}, {0, 0, true}, {1, 4, false}};
    for (const Case& c : cases) {
        CKineticGoal goal(0, &kAt);
        CKineticGoal_LeftRight& side = *goal.m_pRight;
        // The previous update measured `first`; this one moves the four neighbours of a node at a
        // quarter of its speed, so it measures `second`.
        side.m_nMotion = static_cast<int>(c.first);
        side.Node(6, 6).fVel = c.second / 0.2421875f + 0.05f;
        side.Update();
        EXPECT_EQ(side.m_nMotion, static_cast<int>(c.second));
        EXPECT_EQ(!side.NeedUpdate(), c.settles) << c.first << "," << c.second;
    }
}

TEST(GoalNet, AtRestUnderThePullItSagsAndSettles) {
    for (int g = 0; g < 2; ++g) {
        CKineticGoal goal(g, &kAt);
        const int n = Settle(goal);
        EXPECT_LT(n, 2000);
        EXPECT_FALSE(goal.NeedUpdate());
        // The back hangs toward its pull; the corners stay put.
        const float mid = goal.m_pBack->Node(21, 7).fDisp;
        EXPECT_GT(std::fabs(mid), 50.0f) << g;
        EXPECT_EQ(mid > 0, g == 0);  // goal 0 pulls toward +displacement
        EXPECT_EQ(goal.m_pBack->Node(0, 0).fDisp, 0.0f);
    }
}

void DrawNet(CKineticGoal& goal, CM3DDevice2& device) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glRotatex(-90 * 65536, 0, 0, 65536);
    // Seen from the pitch and a little from the side, so the bulge of the back net shows.
    glOrthox(-900 * 16, 900 * 16, -250 * 16, 650 * 16, -4000 * 16, 4000 * 16);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatex(20 << 16, 65536, 0, 0);
    glRotatex(55 << 16, 0, 65536, 0);
    glTranslatex(-8668 * 16, 0, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    goal.Draw(&device);
    goal.DrawPostLine(&device);
}

TEST(GoalNet, BackNetHitDrawnMidRippleAndSettled) {
    kvtest::GLTestSurface& s = kvtest::GLTestSurface::Get();
    if (!s.Ok()) GTEST_SKIP() << "no OpenGL ES surface";
    CM3DDevice2 device(nullptr);
    CKineticGoal goal(0, &kAt);
    Settle(goal);
    goal.m_pBack->SetHitPos(3000, 0, 1280);
    for (int i = 0; i < 6; ++i) goal.Update();
    const float ripple = goal.m_pBack->Node(21, 7).fDisp;
    s.Clear(0x20, 0x60, 0x30);
    DrawNet(goal, device);
    ASSERT_TRUE(s.Read());
    ASSERT_TRUE(s.WritePng(kvtest::OutDir() + "/goal_net_back_hit_ripple.png"));
    Settle(goal);
    EXPECT_FALSE(goal.NeedUpdate());
    EXPECT_GT(std::fabs(ripple - goal.m_pBack->Node(21, 7).fDisp), 20.0f);
    s.Clear(0x20, 0x60, 0x30);
    DrawNet(goal, device);
    ASSERT_TRUE(s.Read());
    ASSERT_TRUE(s.WritePng(kvtest::OutDir() + "/goal_net_back_hit_settled.png"));
    // Strings show white over the grass.
    int white = 0;
    for (int y = 0; y < 320; y += 2)
        for (int x = 0; x < 480; x += 2) white += kvtest::ColorNear(s.At(x, y), 0xB0D0B8, 60);
    EXPECT_GT(white, 50);
}

}  // namespace
