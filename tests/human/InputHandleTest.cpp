/*
 * Steers a player through the input-handle command and checks the direction he takes from the pad,
 * when he loses the ball, and which command or state follows. Each test places a player, gives him
 * input 0 and that command, sets the pad's words with Keys, and then runs UpdateCommand or asks
 * GetDirection. The ball's distance and direction are written into the player's status by hand
 * where the outcome hangs on them.
 */
#include "GaugeFixture.h"

using kvtest::HumanTest;

namespace {

class InputHandle : public HumanTest {
protected:
    // The input is attached before the command is set, so the command starts on a player who
    // already has a pad to read.
    CPlayer* Steered(int slot, int x, int z, int dir) {
        CPlayer* p = Place(0, slot, x, z, dir);
        Human(p);
        p->SetCommand(PLAYER_COMMAND_INPUTHANDLE, nullptr);
        return p;
    }
};

}  // namespace

TEST_F(InputHandle, TheHeldDirectionWaitsForKickOffsAndForTheRestartToBeLaidOut) {
    CPlayer* p = Steered(5, 0, 0, 4);
    // The pad holds 6 in every case, so a result of -1 means that the direction was withheld. Both
    // kick-off states withhold it even with the placement ready or done; a throw-in does so only
    // until its placement is ready; open play ignores the placement.
    struct Case {
        int state, placement, direction;
    } cases[] = {
        {MATCH_STATE_PLAY, PLACEMENT_BEGIN, 6},    {MATCH_STATE_KICKOFF_GOAL, PLACEMENT_READY, -1},
        {MATCH_STATE_KICKOFF, PLACEMENT_DONE, -1}, {MATCH_STATE_THROWIN, PLACEMENT_PREPARE, -1},
        {MATCH_STATE_THROWIN, PLACEMENT_READY, 6}, {MATCH_STATE_CORNER, PLACEMENT_DONE, 6},
    };
    for (const Case& c : cases) {
        m.ss().nMatchState = static_cast<uint8_t>(c.state);
        m.ss().nPlacementState = static_cast<uint8_t>(c.placement);
        Keys(0x200, 6);
        EXPECT_EQ(p->m_CmdInputHandle.GetDirection(), c.direction) << c.state << " " << c.placement;
    }
    m.ss().nMatchState = MATCH_STATE_PLAY;
}

TEST_F(InputHandle, AnOwnerWhoLetsTheBallRunTooFarLosesIt) {
    for (int distance : {8000, 8001}) {
        CPlayer* p = Steered(5, 0, 0, 4);
        BallAt(distance, 0);
        p->GetBall();
        // He stands at the origin, so the stored distance equals the ball's offset. 8000 is still
        // kept and 8001 is lost, which pins the limit to a single unit.
        p->m_Status.nBallDist = distance;
        p->m_CmdInputHandle.UpdateCommand();
        EXPECT_EQ(p->IsBallOwner(), distance == 8000) << distance;
    }
}

TEST_F(InputHandle, TheTackleKeysPressAnOwnerAndGoForAFreeBall) {
    struct Case {
        const char* what;
        bool opponentOwns;
        int keys;
        int command;
    } cases[] = {
        {"an opponent on the ball: pressing", true, CInput::KEY_TACKLE, PLAYER_COMMAND_PRESS},
        {"a free ball: ball winning", false, CInput::KEY_TACKLE, PLAYER_COMMAND_GETBALL},
        {"no key, far from everybody: nothing", false, 0, PLAYER_COMMAND_INPUTHANDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPlayer* p = Steered(5, 0, 0, 4);
        CPlayer* owner = Place(1, 9, 30000, 0, 12);
        BallAt(29300, 0);
        m.ss().pBallOwner = nullptr;
        if (c.opponentOwns) owner->GetBall();
        Attacking(c.opponentOwns ? 1 : 0);
        // Forgets the keys of the case before, so that Keys reports the tackle key as newly
        // pressed and not merely as held.
        m_nHeld = 0;
        Keys(c.keys);
        p->m_CmdInputHandle.UpdateCommand();
        EXPECT_EQ(p->m_Status.nCommand, c.command);
        // Takes this opponent out of play before the next case places its own.
        owner->SetAvailable(0);
    }
}

TEST_F(InputHandle, ThePadTurnsAndRunsAPlayerWithoutTheBall) {
    CPlayer* p = Steered(5, 0, 0, 4);
    BallAt(0, -40000);  // up the pitch from him: direction 0
    p->m_Status.nBallDir = 0;
    p->m_Status.nBallDist = 40000;
    // Held the way he faces: he runs.
    Keys(0x40, 4);
    p->m_CmdInputHandle.UpdateCommand();
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_RUNON);
    EXPECT_EQ(p->m_StateRunOn.m_Param.nDirection, 4);
    // Another way: he turns to it first.
    Keys(0x100, 8);
    p->m_CmdInputHandle.UpdateCommand();
    EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_TURNON);
}

TEST_F(InputHandle, ADribblerKeepsTheLastDirectionPressedAfterThePadIsLetGo) {
    kvtest::ScriptedRandom none;
    CPlayer* p = Steered(5, 0, 0, 6);
    CVectorHelper vh;
    const M3DXVector3 ahead = vh.Vec3FromDirAndLen(700, 6);
    BallAt(ahead.x, ahead.z);
    p->GetBall();
    p->m_Status.nBallDist = 700;
    // The dribble has to be running for the rest of the test: it is this state that makes the
    // command hold on to a direction.
    _RunToWithBallStartParam run = {};
    p->SetState(PLAYER_STATE_RUNTOWITHBALL, &run);
    Keys(0x200, 6);  // down-right held
    p->m_CmdInputHandle.UpdateCommand();
    EXPECT_EQ(p->m_CmdInputHandle.m_nDirection, 6);
    Keys(0, 6);  // let go: the pad still remembers the way it was pushed
    for (int i = 0; i < 3; ++i) {
        p->m_CmdInputHandle.UpdateCommand();
        EXPECT_EQ(p->m_CmdInputHandle.m_nDirection, 6) << i;
        EXPECT_EQ(p->m_Status.nState, PLAYER_STATE_RUNTOWITHBALL) << i;
    }
    // Another way pressed: the dribble's own turn takes it; once out of the dribble the pad's way holds.
    Keys(0x10, 12);
    // The pad says 12, yet the command still answers 6 while the dribble state lasts. After the
    // change to the standing state below, the same pad gives 12.
    EXPECT_EQ(p->m_CmdInputHandle.GetDirection(), 6);
    // The draw is planned before SetState because entering the stand uses it.
    none.Plan(0, 15, 0);  // the stand's idle pose
    p->SetState(PLAYER_STATE_WAIT, nullptr);
    EXPECT_EQ(p->m_CmdInputHandle.GetDirection(), 12);
}
