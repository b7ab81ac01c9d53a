#include "TeamAIFixture.h"
#include "game/ai/Input.h"
#include "system/Keypad.h"

namespace {

using kvtest::ScriptedRandom;

class Assignment : public kvtest::TeamAI {
protected:
    // Side 1 has the ball with its player 9 at (x, z); side 0 defends.
    CPlayer* TheyHaveTheBall(int x, int z) {
        Attack(them);
        CPlayer* owner = Place(them, 9, x, z);
        PutBall(x, z);
        owner->GetBall();
        Refresh();
        return owner;
    }
    CPressPool* Press() { return PoolOf<CPressPool>(us, AI_POOL_PRESS); }
};

}  // namespace

TEST_F(Assignment, TheNearestComputerDefenderPressesAndAnAssistantOnlyFromDifficultyFour) {
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
        SetUp();
        Difficulty(difficulty);
        TheyHaveTheBall(-30000, 0);
        Place(us, 5, -33000, 2000);
        Refresh();
        ScriptedRandom none;
        us.AssignDefencPlayer();
        EXPECT_EQ(Press()->GetPressPlayerID(), 5) << difficulty;
        if (difficulty < 4) {
            EXPECT_EQ(Press()->GetCount(), 1) << difficulty;
            EXPECT_EQ(Press()->GetAsistPlayerID(), -1) << difficulty;
        } else {
            EXPECT_EQ(Press()->GetCount(), 2);
            EXPECT_NE(Press()->GetAsistPlayerID(), -1);
        }
    }
}

TEST_F(Assignment, ANewPresserReplacesTheOldOneAndCancelsHisPress) {
    TheyHaveTheBall(-30000, 0);
    Place(us, 5, -33000, 2000);
    Refresh();
    us.AssignDefencPlayer();
    us.GetPool(AI_POOL_PRESS)->Update();
    ASSERT_EQ(us.GetPlayer(5)->m_Status.nCommand, PLAYER_COMMAND_PRESS);
    Place(us, 6, -30500, 0);
    Refresh();
    us.AssignDefencPlayer();
    EXPECT_EQ(Press()->GetPressPlayerID(), 6);
    EXPECT_FALSE(Press()->IsMember(us.GetPlayer(5)));
    EXPECT_TRUE(us.GetPlayer(5)->IsCommandFinished());
    // A player fetching the ball is not taken for pressing.
    Place(us, 7, -30100, 0);
    us.GetPlayer(7)->SetCommand(PLAYER_COMMAND_GETBALL, nullptr);
    Refresh();
    us.AssignDefencPlayer();
    EXPECT_EQ(Press()->GetPressPlayerID(), 6);
}

TEST_F(Assignment, AHumanDefenderIsNeverPressingOrMarkingButByHisKey) {
    CInput* input = m.ai.m_pInputManager->GetInput(0);
    input->m_nTeam = 0;
    CPlayer* human = Place(us, 5, -33000, 2000);
    human->SetInputHandle(input);
    human->m_nControl = PLAYER_CONTROL_HUMAN;
    TheyHaveTheBall(-30000, 0);
    Place(them, 8, -40000, -3000);  // an opponent in his zone
    Refresh();
    us.AssignDefencPlayer();
    EXPECT_EQ(Press()->GetCount(), 0);
    EXPECT_EQ(human->m_Status.pAIPool, nullptr);
    // The stick's left is no press request.
    input->GetKeypad()->m_nHeld = CKeypad::KEY_LEFT;
    us.AssignDefencPlayer();
    EXPECT_EQ(Press()->GetCount(), 0);
    // The press key sends the nearest player who is not his.
    input->GetKeypad()->m_nHeld = CInput::KEY_LONG_PASS;
    us.AssignDefencPlayer();
    EXPECT_EQ(Press()->GetCount(), 1);
    EXPECT_NE(Press()->GetPressPlayerID(), 5);
    EXPECT_EQ(human->m_Status.pAIPool, nullptr);
    input->GetKeypad()->m_nHeld = 0;
    input->m_nTeam = -1;
}

TEST_F(Assignment, NoSupportTasksOnAComputerSideAtDifficultyZero) {
    // Two players stand ahead of the kicker.
    PutBall(0, 0);
    m.ss().pLastKicker = Place(us, 10, 0, 0, 4);
    Place(us, 9, 30000, 2000);
    Place(us, 8, 50000, -4000);
    Refresh();
    Difficulty(0);
    {
        ScriptedRandom none;
        us.AssignSupportPlayer();
    }
    EXPECT_EQ(us.GetPool(AI_POOL_SUPPORT)->GetCount(), 0);
    // From difficulty 1 the players ahead of the kicker get tasks.
    Difficulty(1);
    {
        ScriptedRandom draws;
        draws.AllowMore();
        us.AssignSupportPlayer();
    }
    EXPECT_GT(us.GetPool(AI_POOL_SUPPORT)->GetCount(), 0);
    // Defending, every supporter leaves.
    Attack(them);
    us.AssignSupportPlayer();
    EXPECT_EQ(us.GetPool(AI_POOL_SUPPORT)->GetCount(), 0);
}

TEST_F(Assignment, ACovererIsFreedInTheUpdateHisTeamMateReturns) {
    PutBall(-20000, 0);
    Attack(them);
    Refresh();
    // Player 2 is drawn far out of his zone; player 6 covers him.
    M3DXVector3 home = TargetOf(us, 2);
    Place(us, 2, home.x + 60000, home.z + 40000);
    us.GetPlayer(6)->m_nCoverSlot = 2;
    Place(us, 6, home.x, home.z);
    Refresh();
    us.AssignDefencPlayer();
    EXPECT_EQ(us.GetPlayer(6)->m_nCoverSlot, 2);  // inside the covered zone: he keeps covering
    // Back in his zone: the coverer is released at once.
    Place(us, 2, home.x, home.z);
    Refresh();
    us.AssignDefencPlayer();
    EXPECT_EQ(us.GetPlayer(6)->m_nCoverSlot, -1);
    EXPECT_TRUE(us.isPlayerInActiveZone(2));
}

TEST_F(Assignment, TheNearestPlayerGoesForAFreeBall) {
    PutBall(10000, 0);
    Place(us, 8, 14000, 0);
    Place(us, 9, 30000, 0);
    Refresh();
    ScriptedRandom none;
    us.AssignGetBallPlayer();
    auto* go = us.GetPool(AI_POOL_GOFORBALL);
    ASSERT_EQ(go->GetCount(), 1);
    EXPECT_EQ(go->GetMember(0), us.GetPlayer(8));
    // A player still stumbling after losing the ball is passed over.
    us.GetPlayer(8)->m_Status.nCommand = PLAYER_COMMAND_LOSEBALLINERTIA;
    Place(us, 9, 15000, 0);
    Refresh();
    us.AssignGetBallPlayer();
    EXPECT_EQ(go->GetMember(0), us.GetPlayer(9));
    EXPECT_EQ(go->GetCount(), 1);
    // A ball at rest over the touchline but not wholly over it is still in play, and fetched; beyond
    // the referee's line it is not.
    go->Clean();
    PutBall(10000, -86300);
    Refresh();
    us.AssignGetBallPlayer();
    EXPECT_EQ(go->GetCount(), 1);
    go->Update();
    EXPECT_EQ(go->GetCount(), 1);
    go->Clean();
    PutBall(10000, -86600);
    Refresh();
    us.AssignGetBallPlayer();
    EXPECT_EQ(go->GetCount(), 0);
    // Nothing while somebody owns the ball.
    go->Clean();
    them.GetPlayer(3)->GetBall();
    us.AssignGetBallPlayer();
    EXPECT_EQ(go->GetCount(), 0);
}

TEST_F(Assignment, TheFreeBallsFetcherKeepsHisTaskWhileHeWaitsToReact) {
    // A loose ball just ahead of player 9, who stands in front of the last kicker: he is sent for it,
    // and the support tasks handed out in the same update must not take him off it.
    PutBall(25000, 0);
    m.ss().pLastKicker = Place(us, 10, 0, 0, 4);
    CPlayer* fetcher = Place(us, 9, 30000, 2000);
    Refresh();
    ScriptedRandom draws;
    draws.AllowMore();
    ASSERT_NE(PoolOf<CSupportPool>(us, AI_POOL_SUPPORT)->GetSupportType(9), 0) << "he would get a support task";
    for (int update = 0; update < 3; ++update) {
        us.AssignPlayerToPool();
        EXPECT_EQ(fetcher->m_Status.pAIPool, us.GetPool(AI_POOL_GOFORBALL)) << "update " << update;
    }
}

TEST_F(Assignment, TheBallOwnerDribblesAndTheOthersKeepTheirSpots) {
    PutBall(0, 0);
    CPlayer* owner = Place(us, 9, 0, 0);
    owner->GetBall();
    Refresh();
    ScriptedRandom draws;
    draws.AllowMore();
    us.AssignPlayerToPool();
    EXPECT_EQ(owner->m_Status.pAIPool, us.GetPool(AI_POOL_DRIBBLE));
    EXPECT_EQ(us.GetPlayer(0)->m_Status.pAIPool, nullptr);  // the keeper keeps to himself
    for (int i = 1; i <= 10; ++i) {
        CAIPool* pool = us.GetPlayer(i)->m_Status.pAIPool;
        EXPECT_TRUE(pool == us.GetPool(AI_POOL_DRIBBLE) || pool == us.GetPool(AI_POOL_FORMATION) ||
                    pool == us.GetPool(AI_POOL_SUPPORT))
            << i;
    }
    // Outside play the assignment only drops the covers.
    us.GetPlayer(4)->m_nCoverSlot = 3;
    m.ss().nMatchState = MATCH_STATE_THROWIN;
    us.AssignPlayerToPool();
    EXPECT_EQ(us.GetPlayer(4)->m_nCoverSlot, -1);
}

TEST_F(Assignment, SectorsAcrossTheWrapOfTheAngle) {
    // From the origin, angle 0 points to -z; an opponent a little to each side of it.
    const M3DXVector3 from;
    CPlayer* right = Place(them, 4, 2000, -30000);
    CPlayer* left = Place(them, 5, -2000, -30000);
    right->m_Status.nSpeed = left->m_Status.nSpeed = 20000;  // fast: no widening
    OnlyOnPitch({right, left});
    int a = CVectorHelper::DegreeFromCoordinate(2000, -30000);
    int b = CVectorHelper::DegreeFromCoordinate(-2000, -30000);
    ASSERT_LT(a, 0x1000);
    ASSERT_GT(b, 0xF000);
    struct Case {
        int centre, half, max;
        bool right, left;
    } cases[] = {
        {0, 0x1000, 40000, true, true},       // both sides of 0
        {0xFFF0, 0x0800, 40000, true, true},  // a centre just below the wrap
        {0x0010, 0x0800, 40000, true, true},  // and just above it
        {a, 0x0100, 40000, true, false},       {b, 0x0100, 40000, false, true},
        {0, 0x1000, 20000, false, false},  // too far
        {0x8000, 0x1000, 40000, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(us.IsPlayerInSector(c.centre, c.half, c.max, right, nullptr, nullptr, false, from), c.right)
            << std::hex << c.centre;
        EXPECT_EQ(us.IsPlayerInSector(c.centre, c.half, c.max, left, nullptr, nullptr, false, from), c.left)
            << std::hex << c.centre;
        int count = -1;
        int nearest = us.GetBlockPlayerInSectorByDis(c.centre, c.half, c.max, &count, false, from);
        EXPECT_EQ(count, int(c.right) + int(c.left));
        EXPECT_EQ(nearest >= 0, c.right || c.left);
    }
    // The block nearest the centre within the limit.
    EXPECT_EQ(us.GetBlockPlayerInSector(0xFFF0, 0x1000, 40000, 0x1000, false, from), 5);
    EXPECT_EQ(us.GetBlockPlayerInSector(0x0010, 0x1000, 40000, 0x1000, false, from), 4);
    EXPECT_EQ(us.GetBlockPlayerInSector(0x0400, 0x0800, 40000, 0x0100, false, from), -1);
    // A slow opponent counts in a sector widened to a quarter turn.
    left->m_Status.nSpeed = 0;
    EXPECT_EQ(us.GetBlockPlayerInSector(a, 0x0100, 40000, 0x4000, false, from), 4);
    EXPECT_EQ(us.GetBlockPlayerInSector(a + 0x0800, 0x0100, 40000, 0x4000, false, from), 5);
}

TEST_F(Assignment, TheBestDirectionOfABallFetcher) {
    CPlayer* p = Place(us, 7, 0, 0);
    // Not fetching the ball, or nobody near: the attack direction.
    EXPECT_EQ(us.GetPlayerBestDirection(p), 4);
    EXPECT_EQ(them.GetPlayerBestDirection(them.GetPlayer(7)), 12);
    p->SetCommand(PLAYER_COMMAND_GETBALL, nullptr);
    OnlyOnPitch({p});
    EXPECT_EQ(us.GetPlayerBestDirection(p), 4);
    // A held team AI asks for nothing.
    us.m_bHoldTeamAI = true;
    EXPECT_EQ(us.GetPlayerBestDirection(p), -1);
}

TEST_F(Assignment, ZonesIncludeTheirBoundaries) {
    CPlayer* p = us.GetPlayer(3);
    p->m_Status.nTargetCellX = -4;
    p->m_Status.nTargetCellZ = 2;
    p->m_FormationSpot[2] = 3;  // back
    p->m_FormationSpot[3] = 1;  // forward
    p->m_FormationSpot[4] = 2;  // left (-z)
    p->m_FormationSpot[5] = 1;  // right (+z)
    struct Case {
        int cx, cz;
        bool in;
    } cases[] = {{-7, 0, true}, {-3, 3, true}, {-8, 2, false}, {-2, 2, false}, {-4, -1, false}, {-4, 4, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(us.IsInActiveZoom(3, c.cx * FORM_CELL, c.cz * FORM_CELL), c.in) << c.cx << "," << c.cz;
        // The other side reads the same cells mirrored.
        them.GetPlayer(3)->m_Status = p->m_Status;
        std::copy(p->m_FormationSpot, p->m_FormationSpot + 6, them.GetPlayer(3)->m_FormationSpot);
        EXPECT_EQ(them.IsInActiveZoom(3, -c.cx * FORM_CELL, -c.cz * FORM_CELL), c.in);
    }
    _FormationEntry e = {-4, 2, 3, 1, 2, 1};
    Place(us, 3, -7 * FORM_CELL, 0);
    EXPECT_EQ(us.isPlayerInNextActiveZone(3, e), -1);
    Place(us, 3, -4 * FORM_CELL, 6 * FORM_CELL);
    EXPECT_EQ(us.isPlayerInNextActiveZone(3, e), 4 * FORM_CELL);
}
