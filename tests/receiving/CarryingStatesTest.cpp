// The states that keep the ball at a player's feet, over hand-made key-frame records and animation
// lengths, with every random draw planned.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <vector>
#include "../movement/PlacedPlayers.h"
#include "ScriptedRandom.h"
#include "game/Global.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/PlayerState_RunToWithBall.h"
#include "game/ai/states/PlayerState_TurnOnWithBall.h"

namespace {

class CarryingStates : public kvtest::PlacedPlayers {
protected:
    void SetUp() override {
        SetGlobal(&global);
        std::memset(global.m_pKeyFrameInfo, 0, sizeof(_PlayerKeyFrameInfo) * 225);
        PlacedPlayers::SetUp();
        p = Place(0, 5, 0, 0, 4);
        _PlayerStatus& st = p->m_Status;
        st.nWalkSpeed = 150, st.nJogSpeed = 300, st.nRunSpeed = 500, st.nSprintSpeed = 700;
    }
    void TearDown() override { SetGlobal(nullptr); }
    _PlayerKeyFrameInfo& Record(int behavior, int contact, int run = 0) {
        _PlayerKeyFrameInfo& r = global.m_pKeyFrameInfo[behavior];
        r.nContactFrame = static_cast<int16_t>(contact);
        r.nRunFrames = static_cast<int16_t>(run);
        r.nReach = 1000;
        r.nHighHeight = 1000;
        r.nBehavior = static_cast<uint8_t>(behavior);
        return r;
    }
    // The animation of a behaviour lasts this many 50-ms ticks.
    void Ticks(int behavior, int ticks) {
        m.ai.m_pAnimationManager->m_AnimationSetInfo[CAnimationManager::GetPlayerActionFromBehavior(behavior)]
            .nTickCount = ticks;
    }
    void Trap(int behavior, const M3DXVector3& way, int turn = 0) {
        _TrapStartParam rec = {};
        rec.nBehavior = static_cast<int8_t>(behavior);
        rec.nFinalDir = (p->m_Status.nDirection + turn) & 15;
        rec.nTurn = turn;
        rec.vDisplacement = way;
        rec.nHighHeight = 1000;
        p->SetState(PLAYER_STATE_TRAP, &rec);
    }
    // Updates of his state alone, until it completes or n have run; the updates run.
    int Update(int n) {
        int i = 0;
        while (i < n && p->m_pCurState && !p->m_pCurState->IsComplete()) {
            p->m_pCurState->Update();
            ++i;
        }
        return i;
    }
    M3DXVector3 KickedTo() { return M3DXVector3(m.ball()->m_nKickParam[0], 0, m.ball()->m_nKickParam[1]); }

    CGlobal global{nullptr};
    CPlayer* p = nullptr;
};

}  // namespace

TEST_F(CarryingStates, ATrapOfContactFrameZeroCompletesAfterOneTick) {
    kvtest::ScriptedRandom none;
    Ticks(28, 12);
    struct Case {
        int contact;
        int updates;                // of 33 ms until it completes
    } cases[] = {{0, 2}, {4, 16}};  // one 50-ms tick; the animation's 12 ticks less 2
    for (const Case& c : cases) {
        Record(28, c.contact);
        p->m_Status.nFacing = 0x4000;
        Trap(28, M3DXVector3());
        EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_TRAP);
        EXPECT_EQ(Update(100), c.updates) << c.contact;
        EXPECT_TRUE(p->m_StateTrap.IsComplete()) << c.contact;
    }
}

TEST_F(CarryingStates, ATrapCarriesHimOverItsRunFramesAndAZeroDivisorTakesTheWholeWay) {
    struct Case {
        int behavior, contact, run;
        M3DXVector3 velocity;
    } cases[] = {
        {29, 4, 2, M3DXVector3(1000, 0, -500)},  // over run frames + 1
        {29, 4, 0, M3DXVector3(3000, 0, -1500)},
        {29, 4, -1, M3DXVector3(3000, 0, -1500)},  // a record's -1: no division by zero
        {28, 2, 0, M3DXVector3(500, 0, -250)},     // the control: half, over contact + 1
        {28, -1, 0, M3DXVector3(1500, 0, -750)},
    };
    for (const Case& c : cases) {
        Record(c.behavior, c.contact, c.run);
        Trap(c.behavior, M3DXVector3(3000, 0, -1500));
        EXPECT_EQ(p->m_Status.vVelocity, c.velocity) << c.behavior << " " << c.contact << " " << c.run;
    }
}

TEST_F(CarryingStates, ATurnWithTheBallNearTheLineStopsAtThePlaygroundsEdge) {
    // A turning touch that carries his run on toward the boards, the ball out of his reach.
    kvtest::ScriptedRandom none;
    Record(49, 5, 5);
    Ticks(49, 14);
    _PlayerStatus& st = p->m_Status;
    st.vPos = st.vPrevPos = M3DXVector3(0, 0, -93000);
    st.nDirection = 0, st.nFacing = 0;
    _TurnOnWithBallStartParam rec = {};
    rec.nBehavior = 49;
    rec.vDisplacement = M3DXVector3(0, 0, -3000);
    rec.nHighHeight = 1000;
    rec.Info = global.m_pKeyFrameInfo[49];
    p->SetState(PLAYER_STATE_TURNONWITHBALL, &rec);
    ASSERT_EQ(st.vVelocity, M3DXVector3(0, 0, -600));
    // Where each update of the state leaves him, before his velocity moves him on.
    int farthest = 0;
    for (int i = 0; i < 12 && !p->IsStateFinished(); ++i) {
        p->m_pCurState->Update();
        farthest = std::min(farthest, st.vPos.z);
        p->UpdatePosition();
    }
    EXPECT_EQ(farthest, -93696);
}

TEST_F(CarryingStates, TheDeflectionIsSpreadByBallControl) {
    struct Case {
        int control;  // ability 3
        std::vector<int> draws;
        int distance, speed;
    } cases[] = {
        {100, {}, 2400, 200},       // nothing to spread: no draw at all
        {50, {50, 50}, 4800, 400},  // up to twice as far and as fast
        {50, {25, 0}, 3600, 200},
        {50, {0, 0}, 2400, 200},
    };
    for (const Case& c : cases) {
        kvtest::ScriptedRandom draws;
        for (int v : c.draws) draws.Plan(0, 100 - c.control, v);
        p->m_pAbility[3] = static_cast<uint8_t>(c.control);
        m.ball()->PutDownFootball(0, 0);
        p->m_StateTrap.SendBallReflect(2400, 200, 4);
        EXPECT_EQ(m.ball()->m_nState, FOOTBALL_REFLECT);
        EXPECT_EQ(KickedTo(), M3DXVector3(c.distance, 0, 0)) << c.control;
        EXPECT_EQ(m.ball()->m_nKickParam[2], c.speed) << c.control;
    }
}

TEST_F(CarryingStates, AReceptionWhileAKeeperHoldsTheBallEndsWithoutATouch) {
    kvtest::ScriptedRandom draws{{0, 15, 3}};  // the stand starts at a drawn key frame
    Record(29, 0);
    CPlayer* keeper = Place(1, 0, 3000, 0, 12);
    m.ball()->PutDownFootball(1000, 0);
    m.ball()->SetCapture(keeper);
    int kicks = m.ball()->m_nKickCount;
    Trap(29, M3DXVector3());
    p->m_pCurState->Update();
    EXPECT_TRUE(p->m_StateTrap.IsComplete());
    EXPECT_EQ(p->m_Status.nBehavior, 0);
    EXPECT_EQ(m.ball()->m_nKickCount, kicks);
    EXPECT_FALSE(p->IsBallOwner());
}

TEST_F(CarryingStates, TheDribbleTouchIsSofterWhileHeIsStillGatheringPace) {
    p->m_pAbility[2] = 70;   // speed
    p->m_pAbility[11] = 80;  // sprint endurance
    _PlayerStatus& st = p->m_Status;
    struct Case {
        int sprint, speed, target, contact, power;
    } cases[] = {
        {0, 600, 400, 0, 437},  // at pace: 431 x (780 - 70) / 700
        {0, 200, 400, 0, 349},  // below his target: 3/5 and a share by speed / target
        {0, 450, 400, 0, 418},  // at his target but below the run: the share by speed / run
        {1, 800, 700, 0, 668},  // sprinting: 626 + 22 - 160 + 180
        {0, 600, 400, 1, 582},  // in body contact: 4/3
        {1, 800, 700, 1, 751},  // sprinting in body contact: 9/8
    };
    for (const Case& c : cases) {
        st.nSpeed = c.speed;
        st.nTargetSpeed = c.target;
        st.bContact = static_cast<uint8_t>(c.contact);
        EXPECT_EQ(p->m_StateRunToWithBall.DribblePower(c.sprint), c.power)
            << c.sprint << " " << c.speed << " " << c.target << " " << c.contact;
    }
}

TEST_F(CarryingStates, AFlipFlapThatCannotTouchTheBallAtTickFiveEndsWithoutARun) {
    Ticks(141, 14);
    for (bool touch : {false, true}) {
        kvtest::ScriptedRandom draws;
        draws.AllowMore();  // the commentary's line
        p = Place(0, 5, 0, 0, 4);
        _PlayerStatus& st = p->m_Status;
        st.nWalkSpeed = 150, st.nJogSpeed = 300, st.nRunSpeed = 500, st.nSprintSpeed = 700;
        m.ball()->PutDownFootball(40000, 40000);
        _SpecialDribbleStartParam rec = {CPlayerState_SpecialDribble::MOVE_FLIP_FLAP_RIGHT, M3DXVector3(), 0};
        p->SetState(PLAYER_STATE_SPECIALDRIBBLE, &rec);
        ASSERT_EQ(p->m_Status.nState, PLAYER_STATE_SPECIALDRIBBLE);
        for (int i = 0;
             i < 40 && p->m_Status.nState == PLAYER_STATE_SPECIALDRIBBLE && !p->m_StateSpecialDribble.IsComplete();
             ++i) {
            // The ball at his foot just as the last touch comes.
            if (touch && p->m_StateSpecialDribble.m_nElapsedMs / 50 == 5 && p->m_StateSpecialDribble.m_nTick < 5)
                m.ball()->PutDownFootball(1200, 0);
            p->m_pCurState->Update();
        }
        EXPECT_EQ(p->m_StateSpecialDribble.m_bKeepBall, touch ? 1 : 0);
        EXPECT_EQ(p->m_Status.nState, touch ? PLAYER_STATE_RUNTOWITHBALL : PLAYER_STATE_SPECIALDRIBBLE) << touch;
        EXPECT_EQ(p->m_Status.nDirection, 2);  // two steps to the left
    }
}

TEST_F(CarryingStates, TheDribbleDataIsKeptBetweenTheDribblingStatesAndItsStepAcrossWait) {
    _PlayerStatus& st = p->m_Status;
    st.bBallAtFeet = 1;
    st.nSpecialDribbleStep = 1;
    st.nSpecialDribbleCounter = 5;
    p->SetState(PLAYER_STATE_INERTIA, nullptr);
    p->SetState(PLAYER_STATE_RUNTOWITHBALL, nullptr);
    EXPECT_EQ(st.bBallAtFeet, 1);
    EXPECT_EQ(st.nSpecialDribbleStep, 1);
    EXPECT_EQ(st.nSpecialDribbleCounter, 5);
    // A stand: the skill-move count starts again, the ball stays at his feet.
    p->SetState(PLAYER_STATE_WAIT, nullptr);
    EXPECT_EQ(st.bBallAtFeet, 1);
    EXPECT_EQ(st.nSpecialDribbleStep, 0);
    EXPECT_EQ(st.nSpecialDribbleCounter, 0);
    // Any other state gives it all up.
    p->SetState(PLAYER_STATE_TURNON, nullptr);
    EXPECT_EQ(st.bBallAtFeet, 0);
    EXPECT_EQ(st.nSpecialDribbleCounter, 32);
}

TEST_F(CarryingStates, ASideDribbleOfContactFrameZeroSlidesWithoutADivisionByZero) {
    Record(79, 0);
    m.ball()->PutDownFootball(20000, 20000);
    p->m_Status.nSpeed = 400;
    _DribbleSideStartParam right = {0};
    p->SetState(PLAYER_STATE_DRIBBLESIDE, &right);
    EXPECT_EQ(p->m_StateDribbleSide.m_nSideDir, 8);
    // Toward the ball's spot, at most at his speed, along the side.
    EXPECT_EQ(p->m_Status.vVelocity, M3DXVector3(0, 0, 400));
}

TEST_F(CarryingStates, ADribbleEndsAtItsPointOrOnceThePointIsBehindHim) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    // Without the ball it is refused.
    _DribbleCmdParam go = {0, M3DXVector3(30000, 0, 0)};
    p->SetCommand(PLAYER_COMMAND_DRIBBLE, &go);
    EXPECT_TRUE(p->m_CmdDribble.IsComplete());
    m.ball()->PutDownFootball(500, 0);
    See(p);
    p->GetBall();
    struct Case {
        M3DXVector3 at;  // where he is when the dribble's state ends
        bool again;
    } cases[] = {
        {M3DXVector3(10000, 0, 0), true},
        {M3DXVector3(28800, 0, 0), true},
        {M3DXVector3(28802, 0, 0), false},  // within 1199
        {M3DXVector3(40000, 0, 0), false},  // past it
    };
    for (const Case& c : cases) {
        // On his way already, facing the point: no first touch from a stand, no turn.
        p->m_Status.vPos = M3DXVector3();
        p->m_Status.nTargetSpeed = 400;
        p->SetCommand(PLAYER_COMMAND_DRIBBLE, &go);
        ASSERT_FALSE(p->m_CmdDribble.IsComplete());
        p->m_StateWait.SetComplete(true);
        p->m_CmdDribble.UpdateCommand();
        ASSERT_EQ(p->m_Status.nState, PLAYER_STATE_RUNTOWITHBALL);
        p->m_Status.vPos = c.at;
        p->m_StateRunToWithBall.SetComplete(true);
        p->m_CmdDribble.UpdateCommand();
        EXPECT_EQ(!p->m_CmdDribble.IsComplete(), c.again) << c.at.x;
        p->SetState(PLAYER_STATE_WAIT, nullptr);
    }
}

TEST_F(CarryingStates, ASkillMoveWonOffHimPlaysOnWithoutTheBallAtHisFeet) {
    Ticks(144, 14);
    kvtest::ScriptedRandom draws;
    m.ball()->PutDownFootball(1200, 0);
    m.ss().pBallOwner = p;
    p->m_Status.bBallAtFeet = 1;
    _SpecialDribbleStartParam rec = {CPlayerState_SpecialDribble::MOVE_ROULETTE_RIGHT, M3DXVector3(), 0};
    p->SetState(PLAYER_STATE_SPECIALDRIBBLE, &rec);
    ASSERT_EQ(p->m_Status.nState, PLAYER_STATE_SPECIALDRIBBLE);
    Update(2);
    EXPECT_EQ(p->m_Status.bBallAtFeet, 1);
    m.ss().pBallOwner = Place(1, 5, 1200, 600, 12);
    Update(1);
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_SPECIALDRIBBLE);
    EXPECT_EQ(p->m_Status.bBallAtFeet, 0);
}

TEST_F(CarryingStates, ARunWithAKickPendingLeavesTheBallToTheKick) {
    // A touch here would take a set piece with a dribble before the kick.
    struct Case {
        int action;
        bool touched;
    } cases[] = {{0, true}, {2, false}, {4, false}};
    for (const Case& c : cases) {
        kvtest::ScriptedRandom draws;
        if (c.action) draws.Plan(0, 15, 0);  // where his run's animation starts
        p = Place(0, 5, 0, 0, 4);
        m.ball()->PutDownFootball(900, 0);
        m.ss().pBallOwner = p;
        int kicks = m.ball()->m_nKickCount;
        _RunToWithBallStartParam run = {0, M3DXVector3(900, 0, 0), 0, c.action, 100, M3DXVector3(40000, 0, 0), nullptr};
        p->SetState(PLAYER_STATE_RUNTOWITHBALL, &run);
        EXPECT_EQ(m.ball()->m_nKickCount != kicks, c.touched) << c.action;
        EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_RUNTOWITHBALL) << c.action;
    }
}

// A computer player aims his take of the ball along the way between the ball and his destination, from
// the ball or, when the two ways agree, from himself. Running onto a loose ball his destination is the
// ball itself: he keeps the way he was given instead of direction 0 (toward the -z touchline).
TEST_F(CarryingStates, AComputerTakesTheBallTowardHisDestinationOrTheWayHeWasGiven) {
    kvtest::ScriptedRandom none;
    Record(202, 5);
    _PlayerStatus& st = p->m_Status;
    struct Case {
        const char* name;
        M3DXVector3 ball, dest;
        int dir;
    } cases[] = {
        {"destination beyond the ball", M3DXVector3(1000, 0, 0), M3DXVector3(1000, 0, 9000), 8},
        {"destination on the ball", M3DXVector3(1000, 0, 0), M3DXVector3(1000, 0, 0), 4},
        {"destination behind him", M3DXVector3(1000, 0, 0), M3DXVector3(-9000, 0, 0), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.vPos = st.vPrevPos = M3DXVector3(0, 0, -84000);
        m.ball()->m_vPos = c.ball + M3DXVector3(0, 0, -84000);
        st.vDest = c.dest + M3DXVector3(0, 0, -84000);
        _TurnOnWithBallStartParam rec = {};
        rec.nBehavior = 202;
        rec.nDirection = 4;
        rec.nHighHeight = 1000;
        rec.Info = global.m_pKeyFrameInfo[202];
        p->SetState(PLAYER_STATE_TURNONWITHBALL, &rec);
        EXPECT_EQ(p->m_StateTurnOnWithBall.CalculateDribbleDirectionForCPU(), c.dir);
    }
}
