/*
 * Checks where the goalkeeper wants to stand and when he decides to leave his goal. The position
 * tests place him and the ball and compare GetGKNeedPosition, mostly turned into his own frame,
 * where his goal is at positive x for either side. The rush tests go from the single roll in
 * checkRush, with its countdown between tries, up to the full decision in IsGKNeedRushOut and the
 * questions of who faces or covers him. Rolls are scripted, so each limit can be tested from both
 * sides.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "KeeperFixture.h"
#include "ScriptedRandom.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/PressPool.h"
#include "system/Keypad.h"

using KeeperPosition = kvtest::KeeperFixture;
using KeeperRush = kvtest::KeeperFixture;

namespace {
// The x of the home line in the keeper's own frame. On the pitch it is -133,668 for side 0 and
// +133,668 for side 1.
const int kHome = 133668;
}

TEST_F(KeeperPosition, TheSameSituationAtTheOtherEndGivesTheMirroredPosition) {
    struct Case {
        int ballX, ballZ, keeperX, keeperZ;
    };
    // clang-format off
    const Case cases[] = {
        {-40000, 20000, 130000, 0},  // far out, wide
        {60000, -30000, 125000, 2000},
        {100000, 30000, 133000, 5000},  // in his area, wide
        {110000, 0, 128000, 0},      // straight in front
    };
    // clang-format on
    for (const Case& c : cases) {
        M3DXVector3 got[2];
        for (int s = 0; s < 2; ++s) {
            Keeper(s, c.keeperX, c.keeperZ);
            // Takes the other side's keeper out, since both sides are set up in turn on the same
            // pitch.
            Keeper(1 - s, 0, 0)->SetAvailable(0);
            // Just x is turned for the side and z is used as it is. The two answers must therefore
            // have opposite x and equal z.
            m.ball()->PutDownFootball(At(s, c.ballX, 0, 0).x, c.ballZ);
            See(m.side(s).GetPlayer(0));
            got[s] = m.side(s).GetPlayer(0)->GetGKNeedPosition();
        }
        EXPECT_EQ(got[0].x, -got[1].x) << c.ballX << " " << c.ballZ;
        EXPECT_EQ(got[0].z, got[1].z) << c.ballX << " " << c.ballZ;
        EXPECT_EQ(got[0].y, 0);
    }
}

TEST_F(KeeperPosition, ABallFarInTheOpponentsHalfPutsHimOnThePivotLineWellOffHisLine) {
    // The destination 12,000 and more into the other half: 21,504 in front of the home line, on the
    // line from the pivot behind the goal toward the ball.
    for (int s = 0; s < 2; ++s) {
        CPlayer* k = Keeper(s, 125000, 0);
        m.side(s).m_nAttackFlag = 1;
        m.ball()->PutDownFootball(At(s, -60000, 0, 0).x, 30000);
        See(k);
        M3DXVector3 want = k->ToKeeperFrame(k->GetGKNeedPosition());
        // 133,668 - 21,504 = 112,164. At that x the line toward the ball gives z = 35,292 x 30,000
        // / 207,456, about 5,103.
        EXPECT_NEAR(want.x, kHome - 21504, 400) << s;
        // On the line from (147,456, 0) to (-60,000, 30,000).
        int z = static_cast<int>(int64_t(147456 - want.x) * 30000 / (147456 + 60000));
        EXPECT_NEAR(want.z, z, 400) << s;
    }
}

TEST_F(KeeperPosition, InTheFirstFourSamplesOfAShotHisWantedZStaysWithinTheEarlyLimit) {
    // A shot from the left side of the area toward the far corner, the keeper on his line between
    // ball and goal.
    CPlayer* k = Keeper(0, 132000, 0);
    // n is the number of samples the shot has flown when he looks at it. Up to 4 the limit of
    // 9,040 applies, and 5 and 6 are past it.
    for (int n = 0; n <= 6; ++n) {
        Flight(0, FOOTBALL_SHOOT, M3DXVector3(100000, 0, -30000), M3DXVector3(3000, -100, 2300), n);
        m.ss().pLastKicker = nullptr;
        See(k);
        M3DXVector3 want = k->ToKeeperFrame(k->GetGKNeedPosition());
        if (n <= 4) {
            EXPECT_LE(std::abs(want.z), 9040) << n;
            // When z is cut to the limit he also keeps the x he stands at, and moves just
            // sideways.
            if (std::abs(want.z) == 9040) {
                EXPECT_EQ(want.x, 132000) << n;
            }
        }
        // Whatever the sample, he is not sent behind his home line.
        EXPECT_LE(want.x, kHome) << n;
    }
}

TEST_F(KeeperPosition, ACrossPastTheFarPostLeavesHimOnHisLineOneToTheMiddleDrawsHimOut) {
    struct Case {
        int vz;  // the cross's sideways speed from the wing at z = 20,000
        bool out;
    };
    const Case cases[] = {{-3600, false}, {-1200, true}};
    for (const Case& c : cases) {
        CPlayer* k = Keeper(1, 133000, 0);
        Flight(1, FOOTBALL_CROSS, M3DXVector3(118000, 0, 20000), M3DXVector3(400, -2100, c.vz), 2);
        See(k);
        M3DXVector3 want = k->ToKeeperFrame(k->GetGKNeedPosition());
        EXPECT_EQ(k->m_bComeOutForCross != 0, c.out) << c.vz;
        if (!c.out) {
            EXPECT_EQ(want.x, kHome);
            // 7,240 is how far to the side he goes on the home line, the same bound that a ball
            // beside the goal reaches further down.
            EXPECT_LE(std::abs(want.z), 7240);
        }
    }
}

TEST_F(KeeperPosition, OutsidePlayHeStandsOnTheMiddleOfTheHomeLine) {
    CPlayer* k = Keeper(0, 120000, 9000);
    m.ss().nMatchState = MATCH_STATE_GOALKICK;
    // The ball is well to one side, but outside play it has no say in his place.
    m.ball()->PutDownFootball(-100000, 20000);
    See(k);
    EXPECT_EQ(k->GetGKNeedPosition(), M3DXVector3(-kHome, 0, 0));
}

TEST_F(KeeperPosition, ABallLevelWithThePivotTakesTheHomeLine) {
    // A ball whose reference lies within 256 of the pivot's x has no line from the pivot: the home
    // line, not a division by zero.
    CPlayer* k = Keeper(1, 130000, 0);
    m.side(1).m_nAttackFlag = 1;
    // 0x24000 is 147,456, the pivot's x, so the ball is 100 from it and inside the 256. Its z of
    // 60,000 is far beyond the side limit, which is why he ends at 7,240.
    m.ball()->PutDownFootball(0x24000 + 100, 60000);
    See(k);
    M3DXVector3 want = k->GetGKNeedPosition();
    EXPECT_EQ(want.x, kHome);
    EXPECT_EQ(want.z, 7240);
}

TEST_F(KeeperPosition, HeBlocksTheDoorOnlyBetweenTheBallAndTheMouth) {
    struct Case {
        int keeperZ, ballX, ballZ;
        bool blocks;
    };
    // The third case has the ball wide on one side and the keeper on the other, so he is off the
    // line to the goal. In the last the ball is at 134,000, behind the keeper at 133,000.
    const Case cases[] = {
        {0, 90000, 0, true}, {0, 90000, 30000, true}, {-9000, 90000, 30000, false}, {0, 134000, 0, false}};
    for (const Case& c : cases) {
        CPlayer* k = Keeper(0, 133000, c.keeperZ);
        m.ball()->PutDownFootball(At(0, c.ballX, 0, 0).x, c.ballZ);
        See(k);
        int from = 0, to = 0;
        EXPECT_EQ(k->IsBlockDoor(&from, &to), c.blocks) << c.keeperZ << " " << c.ballX << " " << c.ballZ;
        // With the ball in front of him the two angles must span a real opening, even in the case
        // where he does not block it.
        if (c.ballX < 133000) {
            EXPECT_GT(CVectorHelper::DegreeDiff(from, to), 0);
        }
    }
}

TEST_F(KeeperRush, ARushNeedsARollAboveFiftyLessHisRushingAbility) {
    struct Case {
        int ability, roll;
        int rushes;
    };
    // r = (max(a, 60) x 50 - 3000) / 39: 0 at 60 and below, 50 at 99.
    const Case cases[] = {{21, 50, 0}, {21, 51, 1}, {60, 50, 0}, {99, 0, 0}, {99, 1, 1}, {80, 25, 0}, {80, 26, 1}};
    for (const Case& c : cases) {
        CPlayer* k = Keeper(0, 130000, 0);
        SetAbility(k, 21, c.ability);
        // -1 means no wait is running, so checkRush rolls at once.
        k->m_nKeeperRushCountdown = -1;
        m.ball()->PutDownFootball(-110000, 3000);
        kvtest::ScriptedRandom draws({{0, 100, c.roll}});
        EXPECT_EQ(k->checkRush(), c.rushes) << c.ability << " " << c.roll;
        if (c.rushes) {
            EXPECT_EQ(k->m_Status.vDest, M3DXVector3(-110000, 0, 3000));
            EXPECT_EQ(k->m_nKeeperRushCountdown, -1);
        } else {
            int r = (std::max(c.ability, 60) * 50 - 3000) / 39;
            // A failed roll makes him wait before the next try: (50 - 0) / 20 = 2 at ability 60,
            // 25 / 20 = 1 at 80 and 0 at 99. A better keeper tries again sooner.
            EXPECT_EQ(k->m_nKeeperRushCountdown, (50 - r) / 20);
        }
    }
}

TEST_F(KeeperRush, AWaitingCountdownRunsDownWhileAnOpponentHasTheBall) {
    CPlayer* k = Keeper(0, 130000, 0);
    CPlayer* o = Place(1, 9, -110000, 3000, 12);
    m.ss().pBallOwner = o;
    k->m_nKeeperRushCountdown = 3;
    // A roll of 100 would pass, yet he stays in: while the countdown runs it just drops by one.
    kvtest::ScriptedRandom draws({{0, 100, 100}});
    EXPECT_EQ(k->checkRush(), 0);
    EXPECT_EQ(k->m_nKeeperRushCountdown, 2);
}

TEST_F(KeeperRush, NoRushResetsHisCountdown) {
    CPlayer* k = Keeper(0, 130000, 0);
    k->m_nKeeperRushCountdown = -1;
    k->m_nKeeperRushHold = 4;
    EXPECT_EQ(k->noRush(), 0);
    EXPECT_EQ(k->m_nKeeperRushCountdown, 20);
    EXPECT_EQ(k->m_nKeeperRushHold, 0);
}

TEST_F(KeeperRush, TheHumanKeyForcesARushAfterTenUpdatesWithoutARoll) {
    CPlayer* k = Keeper(0, 130000, 0);
    CInput* in = m.ai.m_pInputManager->GetInput(0);
    in->m_nTeam = 0;
    in->GetKeypad()->m_nHeld = CInput::KEY_KEEPER_RUSH;
    m.ball()->PutDownFootball(60000, 0);  // far away: no rush of his own
    kvtest::ScriptedRandom draws;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(k->IsGKNeedRushOut(), 0) << i;
    // The eleventh update returns 2 for a rush forced by the key. A rush of his own returns 1.
    EXPECT_EQ(k->IsGKNeedRushOut(), 2);
    in->GetKeypad()->m_nHeld = 0;
    // Letting go clears the count at once, so the ten updates have to be held without a break.
    EXPECT_EQ(k->IsGKNeedRushOut(), 0);
    EXPECT_EQ(k->m_nKeeperRushKeyHold, 0);
}

TEST_F(KeeperRush, OnlyInPlayWhileHisSideDefends) {
    CPlayer* k = Keeper(0, 130000, 0);
    m.ball()->PutDownFootball(-120000, 2000);
    See(k);
    kvtest::ScriptedRandom draws;
    m.side(0).m_nAttackFlag = 1;
    EXPECT_EQ(k->IsGKNeedRushOut(), 0);
    // With his side defending again, the corner is the one thing left that can stop him.
    m.side(0).m_nAttackFlag = -1;
    m.ss().nMatchState = MATCH_STATE_CORNER;
    EXPECT_EQ(k->IsGKNeedRushOut(), 0);
}

TEST_F(KeeperRush, ALooseBallNearHimInFrontOfGoalIsRushedAt) {
    // Nobody beats him to a still ball 10,000 out: the roll decides.
    CPlayer* k = Keeper(0, 131000, 0);
    m.ball()->PutDownFootball(-121000, 1000);
    See(k);
    // r is 0 or more, so 51 passes at any ability and the result does not depend on this keeper's
    // own.
    kvtest::ScriptedRandom draws({{0, 100, 51}});
    EXPECT_EQ(k->IsGKNeedRushOut(), 1);
}

TEST_F(KeeperRush, AnAttackerFacesHimAloneWhenNobodyCoversTheBall) {
    CPlayer* k = Keeper(0, 131000, 0);
    CPlayer* o = Place(1, 9, -110000, 0, 12);
    m.ss().pBallOwner = o;
    m.ball()->PutDownFootball(-109000, 0);
    See(k);
    // His area: one of the two lines of the call.
    kvtest::ScriptedRandom draws({{0, 1, 0}});
    EXPECT_EQ(k->IsGKDef1On1(), 1);
    EXPECT_EQ(k->m_bKeeperOneOnOne, 1);
    // Said only on the first update of it.
    EXPECT_EQ(k->IsGKDef1On1(), 1);
    // Without an owner there is no attacker to face, and the flag falls so that a later one on one
    // counts as new.
    m.ss().pBallOwner = nullptr;
    EXPECT_EQ(k->IsGKDef1On1(), 0);
    EXPECT_EQ(k->m_bKeeperOneOnOne, 0);
}

TEST_F(KeeperRush, ThePresserCoversForHimWhenHeStandsBetweenBallAndKeeper) {
    CPlayer* k = Keeper(0, 131000, 0);
    CPlayer* o = Place(1, 9, -90000, 0, 12);
    CPlayer* d = Place(0, 4, -100000, 500, 12);
    m.ss().pBallOwner = o;
    m.ball()->PutDownFootball(-89000, 0);
    See(k);
    See(d);
    CPressPool* press = static_cast<CPressPool*>(m.side(0).GetPool(AI_POOL_PRESS));
    // He already stands between ball and keeper, but he is not yet the presser in the pool, so he
    // does not count as cover.
    EXPECT_EQ(k->GetCareAboutPlayer(), nullptr);
    ASSERT_EQ(press->Add(4, CPressPool::PRESSER), 1);
    EXPECT_EQ(press->GetPressPlayerID(), 4);
    EXPECT_EQ(k->GetCareAboutPlayer(), d);
    // Off the line between them he covers nothing.
    d->m_Status.vPos = M3DXVector3(-100000, 0, 30000);
    See(d);
    EXPECT_EQ(k->GetCareAboutPlayer(), nullptr);
    press->Clean();
    EXPECT_EQ(press->GetPressPlayerID(), -1);
}
