// The pressing command: its start, the computer's reaction delay, where the pressing point lies and how
// fast he runs at it.
#include <gtest/gtest.h>
#include <cstdlib>
#include "TacklesFixture.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "system/Keypad.h"

namespace {

class Press : public kvtest::Tackles {
protected:
    void SetUp() override {
        Tackles::SetUp();
        owner = Put(0, 9, 0, 0, 4);
        m.ball()->PutDownFootball(800, 0);
        owner->GetBall();
        presser = Put(1, 6, 20000, 6000, 12);
        See(owner), See(presser);
    }
    void Difficulty(int d) { m.device()->m_NewMatchInfo.nDifficulty = static_cast<uint8_t>(d); }
    void Give(int type) {
        _PressCmdParam rec = {};
        rec.nOwnerSlot = owner->m_nPosIndex;
        rec.nType = type;
        rec.nPartnerSlot = -1;
        presser->SetCommand(PLAYER_COMMAND_PRESS, &rec);
    }
    CPlayerCmd_Press& cmd() { return presser->m_CmdPress; }
    CPlayer* owner = nullptr;
    CPlayer* presser = nullptr;
};

}  // namespace

TEST_F(Press, APressGivenWhileNobodyHasTheBallCompletesAtOnce) {
    kvtest::ScriptedRandom none;
    owner->LoseBall();
    Give(CPlayerCmd_Press::TYPE_PRESSER);
    EXPECT_TRUE(cmd().IsComplete());
    EXPECT_EQ(cmd().m_nStep, CPlayerCmd_Press::STEP_DONE);
    EXPECT_EQ(presser->m_Status.nState, PLAYER_STATE_WAIT);
}

TEST_F(Press, TheComputersReactionDelayFallsEachUpdateAndHalvesWhileHeStands) {
    struct Case {
        int difficulty, delay;
    } cases[] = {{0, 60}, {1, 40}, {2, 20}, {3, 0}};
    for (const Case& c : cases) {
        Difficulty(c.difficulty);
        presser->SetState(PLAYER_STATE_WAIT, nullptr);
        kvtest::ScriptedRandom draws;
        Give(CPlayerCmd_Press::TYPE_PRESSER);
        // The first point computation spends one update of it, standing where he is.
        EXPECT_EQ(cmd().m_Param.nDelay, c.delay > 0 ? c.delay - 1 : 0) << c.difficulty;
        if (c.delay == 0) continue;
        EXPECT_EQ(cmd().m_Param.vPoint.x, 20000);
        EXPECT_EQ(cmd().m_Param.vPoint.z, 6000);
        // Later updates: one less, then halved while he stands in WAIT. His reading of the game is
        // drawn first (a draw at 100 never keeps his last point).
        draws.Plan(0, 100, 100);
        cmd().UpdateGoDest(false, false);
        EXPECT_EQ(cmd().m_Param.nDelay, (c.delay - 2) / 2) << c.difficulty;
        presser->m_Status.nState = PLAYER_STATE_RUNTO;
        draws.Plan(0, 100, 100);
        int before = cmd().m_Param.nDelay;
        cmd().UpdateGoDest(false, false);
        EXPECT_EQ(cmd().m_Param.nDelay, before - 1) << c.difficulty;
        EXPECT_EQ(cmd().m_Param.vPoint.x, 20000);
        EXPECT_EQ(owner->m_Status.nSpeedFactor, 255);
        presser->m_Status.nState = PLAYER_STATE_WAIT;
    }
}

TEST_F(Press, APointWithin1200MakesHimStand) {
    kvtest::ScriptedRandom draws;
    Difficulty(3);
    presser->m_Status.vPos = presser->m_Status.vPrevPos = M3DXVector3(1700, 0, 500);
    presser->m_Status.nDirection = 13, presser->m_Status.nFacing = 13 << 12;  // facing the ball
    See(presser);
    Give(CPlayerCmd_Press::TYPE_PRESSER);
    EXPECT_EQ(cmd().m_Param.vPoint.x, 1700);
    EXPECT_EQ(cmd().m_Param.vPoint.z, 500);
    draws.Plan(0, 100, 100);
    presser->UpdateCommand();
    EXPECT_EQ(presser->m_Status.nState, PLAYER_STATE_WAIT);
    EXPECT_EQ(presser->m_Status.nTargetSpeed, 0);
}

TEST_F(Press, AnAssistantRunsAtRunSpeedAndGoesGoalSideWhenTheOwnerIsNearerTheBall) {
    kvtest::ScriptedRandom draws;
    Difficulty(3);
    owner->m_Status.vVelocity = M3DXVector3(0, 0, 300);
    presser->m_Status.nDirection = 0, presser->m_Status.nFacing = 0;  // facing the goal-side point
    Give(CPlayerCmd_Press::TYPE_ASSISTANT);
    EXPECT_EQ(cmd().DecideSpeed(), presser->m_Status.nRunSpeed);
    // The owner attacks +x: the point lies on the line from the ball toward the goal at +x.
    const M3DXVector3& point = cmd().m_Param.vPoint;
    EXPECT_GT(point.x, 800);
    EXPECT_EQ(point.z, 0);
    draws.Plan(0, 100, 100);
    presser->UpdateCommand();
    EXPECT_EQ(presser->m_Status.nState, PLAYER_STATE_RUNTO);
    EXPECT_EQ(presser->m_StateRunTo.GetDestination().x, point.x);
    EXPECT_EQ(presser->m_Status.nTargetSpeed, presser->m_Status.nRunSpeed);
    // A presser at the same place runs in the owner's path instead.
    Give(CPlayerCmd_Press::TYPE_PRESSER);
    EXPECT_NE(cmd().m_Param.vPoint.z, 0);
}

TEST_F(Press, ThePressEndsWhenTheOwnerLosesTheBallOrAHumanLetsGoOfTheKeys) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    Difficulty(3);
    Give(CPlayerCmd_Press::TYPE_PRESSER);
    presser->UpdateCommand();
    EXPECT_FALSE(cmd().IsComplete());
    owner->LoseBall();
    presser->UpdateCommand();
    EXPECT_TRUE(cmd().IsComplete());

    // A human presser keeps it while he holds the tackle keys.
    owner->GetBall();
    CInput* input = m.ai.m_pInputManager->GetInput(0);
    input->m_nTeam = 1;
    presser->SetInputHandle(input);
    input->GetKeypad()->m_nHeld = CInput::KEY_TACKLE;
    Give(CPlayerCmd_Press::TYPE_PRESSER);
    presser->m_CmdPress.UpdateCommand();
    EXPECT_FALSE(cmd().IsComplete());
    input->GetKeypad()->m_nHeld = 0;
    presser->m_CmdPress.UpdateCommand();
    EXPECT_TRUE(cmd().IsComplete());
    presser->SetInputHandle(nullptr);
    input->m_nTeam = -1;
}

TEST_F(Press, ThePointStaysInsideTheBoundsPlayersAreHeldIn) {
    // An owner racing along the touchline: the point ahead of him would lie far beyond it.
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    Difficulty(3);
    owner->m_Status.vPos = owner->m_Status.vPrevPos = M3DXVector3(0, 0, 84000);
    owner->m_Status.vVelocity = M3DXVector3(0, 0, 1500);
    m.ball()->PutDownFootball(0, 84800);
    presser->m_Status.vPos = presser->m_Status.vPrevPos = M3DXVector3(20000, 0, 70000);
    See(owner), See(presser);
    Give(CPlayerCmd_Press::TYPE_PRESSER);
    const M3DXVector3& point = cmd().m_Param.vPoint;
    EXPECT_EQ(point.z, PLAYER_RANGE_Z);
    EXPECT_LE(std::abs(point.x), PLAYER_RANGE_X);
}
