#include <cstring>
#include "TeamAIFixture.h"

namespace {

using kvtest::ScriptedRandom;

class TeamPools : public kvtest::TeamAI {
protected:
    // The grid's marked cells as a box: x0, x1, z0, z1 (cells); false when none is marked or the
    // marked cells do not fill their box.
    bool MarkedBox(int* box) {
        int x0 = 99, x1 = -99, z0 = 99, z1 = -99, n = 0;
        for (int x = -16; x <= 16; ++x)
            for (int z = -10; z <= 10; ++z)
                if (us.GridCell(x, z)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), z0 = std::min(z0, z), z1 = std::max(z1, z);
                    n++;
                }
        box[0] = x0, box[1] = x1, box[2] = z0, box[3] = z1;
        return n > 0 && n == (x1 - x0 + 1) * (z1 - z0 + 1);
    }
    void FillGrid(uint8_t value) { std::memset(us.m_PositionGrid, value, sizeof(us.m_PositionGrid)); }
};

}  // namespace

TEST_F(TeamPools, SetGridValueShapesItsBlockByDirection) {
    struct Case {
        int x, z, r, dir;
        bool extended;
        int box[4];  // x0, x1, z0, z1
    } cases[] = {
        {0, 0, 2, -1, false, {-2, 2, -2, 2}},    // the square
        {0, 0, 2, -2, true, {-2, 2, -2, 2}},     // the square, whatever the flag
        {0, 0, 2, 0, false, {-2, 2, -2, 0}},     // towards -z: the -z half
        {0, 0, 2, 4, false, {0, 2, -2, 2}},      // towards +x
        {0, 0, 2, 5, false, {0, 2, -2, 2}},      // 5 shares the step of 4
        {0, 0, 2, 6, false, {0, 2, 0, 2}},       // towards +x +z: the quarter
        {0, 0, 2, 12, false, {-2, 0, -2, 2}},    // towards -x
        {0, 0, 2, 14, false, {-2, 0, -2, 0}},    // towards -x -z
        {0, 0, 2, 4, true, {-2, 5, -2, 2}},      // grown by r + 1 towards +x
        {0, 0, 1, 10, true, {-3, 1, -1, 3}},     // grown towards -x and +z
        {15, 9, 2, -1, false, {13, 16, 7, 10}},  // clipped at the grid's corner
        {-16, 0, 1, 12, true, {-16, -15, -1, 1}},
    };
    for (const Case& c : cases) {
        std::memset(us.m_PositionGrid, 0, sizeof(us.m_PositionGrid));
        us.SetGridValue(c.x, c.z, c.r, 2, c.dir, c.extended);
        int box[4];
        ASSERT_TRUE(MarkedBox(box)) << c.dir;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(box[k], c.box[k]) << "dir " << c.dir << " extended " << c.extended;
    }
    // The value is ORed in; value 0 clears.
    us.SetGridValue(0, 0, 0, 1, -1, false);
    us.SetGridValue(0, 0, 0, 2, -1, false);
    EXPECT_EQ(us.GridCell(0, 0), 3);
    us.SetGridValue(0, 0, 1, 0, -1, false);
    EXPECT_EQ(us.GridCell(0, 0), 0);
    EXPECT_EQ(us.GridCell(1, 1), 0);
}

TEST_F(TeamPools, InitializePositionGridMarksEveryOneOutsideThePool) {
    Attack(them);  // radius 1 while defending
    OnlyOnPitch({us.GetPlayer(0), us.GetPlayer(3), us.GetPlayer(7)});
    Place(us, 3, 4 * FORM_CELL, 2 * FORM_CELL);
    Place(us, 7, -5 * FORM_CELL, -3 * FORM_CELL);
    CAIPool* pool = us.GetPool(AI_POOL_THROWIN);
    pool->Add(7);
    pool->InitializePositionGrid();
    int box[4];
    ASSERT_TRUE(MarkedBox(box));  // only player 3: the keeper and the pool's member leave no mark
    EXPECT_EQ(box[0], 3);
    EXPECT_EQ(box[1], 5);
    EXPECT_EQ(box[2], 1);
    EXPECT_EQ(box[3], 3);
    EXPECT_EQ(us.GridCell(4, 2), 1);  // side 0 marks with 1
}

TEST_F(TeamPools, SelectPositionTakesTheFirstFreeCellClockwise) {
    Attack(them);  // radius 1
    CPlayer* p = Place(us, 5, 2 * FORM_CELL, 3 * FORM_CELL);
    CAIPool* pool = us.GetPool(AI_POOL_THROWIN);
    // His cell is free: marked, and he stays.
    std::memset(us.m_PositionGrid, 0, sizeof(us.m_PositionGrid));
    pool->SelectPosition(p, true);
    EXPECT_EQ(us.GridCell(2, 3), 1);
    EXPECT_EQ(us.GridCell(3, 4), 1);
    EXPECT_EQ(p->m_Status.vPos, M3DXVector3(2 * FORM_CELL, 0, 3 * FORM_CELL));
    // Crowded: of the cells left free to the west and the east of him, the walk from the -z side meets the
    // east first. He is placed at a random point of it.
    FillGrid(4);
    us.GridCell(1, 3) = 0;
    us.GridCell(3, 3) = 0;
    {
        ScriptedRandom draws({{-16, 16, 5}, {-16, 16, -7}});
        pool->SelectPosition(p, true);
    }
    EXPECT_EQ(us.GridCell(3, 3), 1);
    EXPECT_EQ(us.GridCell(1, 3), 0);
    EXPECT_EQ(p->m_Status.vPos, M3DXVector3((3 * 32 + 5) * 256, 0, (3 * 32 - 7) * 256));
    // In play only eight rings are searched; with no free cell there his own cell is marked again.
    FillGrid(4);
    us.GridCell(-16, -10) = 0;  // 18 cells away
    {
        ScriptedRandom none;
        pool->SelectPosition(p, true);
    }
    EXPECT_EQ(us.GridCell(3, 3), 5);
    EXPECT_EQ(us.GridCell(-16, -10), 0);
}

TEST_F(TeamPools, SupportCodesAndTheirDraws) {
    struct Case {
        int code, draw, type;  // draw -1: none
    } cases[] = {
        {0, -1, 0}, {1, -1, 1}, {2, -1, 2}, {3, -1, 3}, {4, 4, 1}, {4, 5, 3}, {5, 3, 3}, {5, 2, 1},  {6, 7, 3},
        {6, 6, 1},  {7, 5, 2},  {7, 4, 1},  {8, 3, 2},  {8, 2, 1}, {9, 7, 2}, {9, 6, 1}, {10, 5, 3}, {10, 4, 2},
    };
    for (const Case& c : cases) {
        ScriptedRandom draws;
        if (c.draw >= 0) draws.Plan(0, 10, c.draw);
        EXPECT_EQ(CSupportPool::DecodeSupportCode(c.code), c.type) << "code " << c.code << " draw " << c.draw;
    }
    // A row of the table: the middle third, a class-1 position, 43,008 to 86,016 from the ball.
    EXPECT_EQ(CSupportPool::stSupportDecide[1][1][1], 10);
    EXPECT_EQ(CSupportPool::stSupportDecide[2][5][2], 5);
}

TEST_F(TeamPools, BestSeekPositionWithEveryCandidateStruckDrawsNothing) {
    // Opponents close around the ball in every direction strike out all nine candidates: he keeps his
    // own position, and no draw is made over an empty list.
    PutBall(0, 0);
    CPlayer* p = Place(us, 8, 30000, 0);
    for (int k = 1; k <= 9; ++k) {
        CVectorHelper vh;
        M3DXVector3 at = vh.Vec3FromDegreeAndLen(1500, 0x4000 + (k - 5) * 1200);
        Place(them, k, at.x, at.z);
    }
    Refresh();
    auto* support = PoolOf<CSupportPool>(us, AI_POOL_SUPPORT);
    ScriptedRandom none;
    EXPECT_EQ(support->GetBestSeekPosition(8, false), p->m_Status.vPos);
    EXPECT_EQ(support->GetBestSeekPosition(8, true), p->m_Status.vPos);
}

TEST_F(TeamPools, SupportTasksRunAndEnd) {
    PutBall(0, 0);
    Difficulty(3);
    us.m_nOffsideLine = 100000;
    auto* support = PoolOf<CSupportPool>(us, AI_POOL_SUPPORT);
    // A forward run becomes a search for space for a player facing away from the attack.
    CPlayer* back = Place(us, 6, -20000, 0, 12);
    {
        ScriptedRandom none;
        EXPECT_EQ(support->Add(6, CSupportPool::RUN_FORWARD), 1);
    }
    EXPECT_EQ(support->GetMemberType(6), CSupportPool::SEEK_SPACE);
    EXPECT_EQ(support->m_Param[6].nDelay, 5 * 3 - 20);
    // A run forward: 30,000 ahead at a sprint, then a wait, then he leaves the pool.
    CPlayer* p = Place(us, 9, -10000, 20000, 4);
    {
        ScriptedRandom draws({{0, 100 - p->Ability(0), 50}});
        EXPECT_EQ(support->Add(9, CSupportPool::RUN_FORWARD), 1);
    }
    Refresh();
    support->UpdateOneSupporter(9);
    EXPECT_EQ(p->m_Status.nCommand, PLAYER_COMMAND_RUNTO);
    EXPECT_EQ(p->m_CmdRunTo.m_Param.vTarget, M3DXVector3(20000, 0, 20000));
    EXPECT_EQ(p->m_CmdRunTo.m_Param.nGait, RUNTO_GAIT_SPRINT);
    p->m_CmdRunTo.SetComplete(true);
    support->UpdateOneSupporter(9);
    EXPECT_EQ(p->m_Status.nCommand, PLAYER_COMMAND_WAIT);
    p->m_CmdWait.SetComplete(true);
    support->UpdateOneSupporter(9);
    EXPECT_FALSE(support->IsMember(p));
    // The ball held in hands empties the pool.
    m.ball()->m_bCaptured = 1;
    support->Update();
    EXPECT_EQ(support->GetCount(), 0);
    EXPECT_EQ(back->m_Status.pAIPool, nullptr);
}

TEST_F(TeamPools, GoForBallReactionDelay) {
    struct Case {
        int ability, ballState, difficulty, draw, delay, firstTimeDone;
    } cases[] = {
        {80, FOOTBALL_PASS, 2, -1, 10, 0},                                         // (100 - 80) / 4 + 5
        {40, FOOTBALL_PASS, 2, -1, 15, 0},                                         // the reaction counts at least 60
        {80, FOOTBALL_LONGPASS, 2, -1, 0, 0},                                      // a long ball is met at once
        {80, FOOTBALL_CROSS, 3, -1, 0, 0},     {80, FOOTBALL_PASS, 0, 50, 30, 0},  // the easiest computer: slow, ...
        {80, FOOTBALL_LONGPASS, 0, 51, 30, 1},  // ... and every other ball without a first-time kick
    };
    auto* go = PoolOf<CGoForBallPool>(us, AI_POOL_GOFORBALL);
    for (const Case& c : cases) {
        CPlayer* p = Place(us, 7, 0, 0);
        p->m_pAbility[4] = static_cast<uint8_t>(c.ability);
        Difficulty(c.difficulty);
        m.ball()->m_nState = static_cast<uint8_t>(c.ballState);
        go->Clean();
        ScriptedRandom draws;
        if (c.draw >= 0) draws.Plan(0, 100, c.draw);
        EXPECT_EQ(go->Add(7), 1);
        EXPECT_EQ(go->m_nDelay, c.delay) << c.ability << " " << c.ballState << " " << c.difficulty;
        EXPECT_EQ(go->m_bFirstTimeDone, c.firstTimeDone);
    }
    // Only an available player goes.
    us.GetPlayer(8)->SetAvailable(0);
    EXPECT_EQ(go->Add(8), 0);
    EXPECT_EQ(go->GetMember(0), us.GetPlayer(7));
}

TEST_F(TeamPools, GoForBallMakesHimTheReceiverOnceHisDelayRunsOut) {
    PutBall(20000, 0);
    CPlayer* p = Place(us, 7, 0, 0);
    p->m_pAbility[4] = 88;               // delay (100 - 88) / 4 + 5 = 8
    them.GetPlayer(0)->SetAvailable(0);  // no keeper to shoot past: the shooting window draws nothing
    Refresh();
    auto* go = PoolOf<CGoForBallPool>(us, AI_POOL_GOFORBALL);
    ScriptedRandom none;
    go->Add(7);
    ASSERT_EQ(go->m_nDelay, 8);
    for (int i = 0; i < 7; ++i) go->Update();
    EXPECT_FALSE(p->IsBallReceiver());
    go->Update();
    EXPECT_TRUE(p->IsBallReceiver());
    EXPECT_EQ(p->m_Status.nCommand, PLAYER_COMMAND_GETBALL);
    EXPECT_EQ(go->m_bFirstTimeDone, 1);  // decided once: nothing to shoot, clear or pass here
    // Somebody owns the ball: the pool lets him go.
    them.GetPlayer(9)->GetBall();
    go->Update();
    EXPECT_EQ(go->GetCount(), 0);
}

TEST_F(TeamPools, MarkerDelayAndPoint) {
    struct Case {
        int difficulty, ability, delay;
    } cases[] = {
        {0, 99, 15 + 0 + 8},  // slow to react on the easiest level
        {1, 60, 10 + 4 + 6},  // (99 - 60) / 8 = 4
        {2, 40, 5 + 4 + 4},   // the ability counts at least 60
        {3, 80, 0 + 2 + 2},
    };
    auto* mark = PoolOf<CMarkPool>(us, AI_POOL_MARK);
    Place(them, 9, -40000, 10000);
    for (const Case& c : cases) {
        Difficulty(c.difficulty);
        CPlayer* p = Place(us, 3, -50000, 0);
        p->m_pAbility[18] = static_cast<uint8_t>(c.ability);
        EXPECT_EQ(mark->Add(3, 9), 1);
        EXPECT_EQ(mark->m_nDelay[3], c.delay) << c.difficulty;
    }
    EXPECT_EQ(mark->ChechEnemyInMark(9), 3);
    EXPECT_EQ(mark->GetPlayerMarkID(3), 9);
    EXPECT_EQ(mark->ChechEnemyInMark(8), -1);
    // A second marker takes the opponent over.
    Place(us, 4, -50000, 5000);
    mark->Add(4, 9);
    EXPECT_EQ(mark->ChechEnemyInMark(9), 4);
    EXPECT_FALSE(mark->IsMember(us.GetPlayer(3)));
    // In play he runs to the line from the opponent to his own goal, 6,000 - 1,000 x 3 goal-side of him.
    mark->m_nDelay[4] = 0;
    mark->Update();
    CPlayer* p = us.GetPlayer(4);
    ASSERT_EQ(p->m_Status.nCommand, PLAYER_COMMAND_RUNTO);
    const M3DXVector3& to = p->m_CmdRunTo.m_Param.vTarget;
    EXPECT_NEAR(CVectorHelper::Distance(to.x + 40000, to.z - 10000), 3000, 10);
    EXPECT_LT(to.x, -40000);
    EXPECT_FALSE(mark->CheckEnemyBeMarked(9));
    // The marked opponent gets the ball: the marking ends.
    them.GetPlayer(9)->GetBall();
    mark->m_nDelay[4] = 0;
    mark->Update();
    EXPECT_EQ(mark->GetCount(), 0);
}

TEST_F(TeamPools, PressersGetThePressCommandAndLeaveWhenTheBallIsFree) {
    Attack(them);
    auto* press = PoolOf<CPressPool>(us, AI_POOL_PRESS);
    CPlayer* owner = Place(them, 9, -30000, 0);
    owner->GetBall();
    press->Add(5, CPressPool::PRESSER);
    press->Add(6, CPressPool::ASSISTANT);
    EXPECT_EQ(press->Add(7, CPressPool::PRESSER), 0);  // two at most
    press->Update();
    CPlayer* a = us.GetPlayer(5);
    CPlayer* b = us.GetPlayer(6);
    ASSERT_EQ(a->m_Status.nCommand, PLAYER_COMMAND_PRESS);
    EXPECT_EQ(a->m_CmdPress.m_Param.nOwnerSlot, 9);
    EXPECT_EQ(a->m_CmdPress.m_Param.nPartnerSlot, 6);
    EXPECT_EQ(b->m_CmdPress.m_Param.nType & 0xFF, CPlayerCmd_Press::TYPE_ASSISTANT);
    m.ss().pBallOwner = nullptr;
    press->Update();
    EXPECT_EQ(press->GetCount(), 0);
    EXPECT_EQ(press->GetPressPlayerID(), -1);
    EXPECT_EQ(press->GetAsistPlayerID(), -1);
}

TEST_F(TeamPools, FormationSpotsBeyondTheOffsideLineArePulledToItLessAThousandInWorldX) {
    auto* formation = PoolOf<CFormationPool>(us, AI_POOL_FORMATION);
    us.m_nOffsideLine = 20000;
    bool pulled = false;
    for (int bx = -120000; bx <= 120000; bx += 30000) {
        for (int bz = -80000; bz <= 80000; bz += 40000) {
            PutBall(bx, bz);
            Refresh();
            for (int slot = 1; slot <= 10; ++slot) {
                M3DXVector3 spot = formation->GetMyPosition(us.GetPlayer(slot), nullptr, m.ball()->m_vPos);
                EXPECT_LE(spot.x, 20000) << bx << "," << bz << " slot " << slot;
                EXPECT_LE(std::abs(spot.z), 76016);
                pulled |= spot.x == 20000 - 1000;
            }
        }
    }
    EXPECT_TRUE(pulled);
    // The side attacking -x is pulled to the same world x less 1,000: 1,000 past its line, still onside.
    them.m_nOffsideLine = -10000;
    PutBall(-50000, 0);
    Refresh();
    auto* theirs = PoolOf<CFormationPool>(them, AI_POOL_FORMATION);
    pulled = false;
    for (int slot = 1; slot <= 10; ++slot) {
        int x = theirs->GetMyPosition(them.GetPlayer(slot), nullptr, m.ball()->m_vPos).x;
        EXPECT_GE(x, -10000 - 1000) << "slot " << slot;
        pulled |= x == -10000 - 1000;
    }
    EXPECT_TRUE(pulled);
}

TEST_F(TeamPools, ADefendingBackLineHoldsOutOfItsAreaAndStepsUpWithTheBall) {
    // Without the ball the back four stand out of their own area unless the ball is deep in their half,
    // and higher as it moves away: a line attackers can stand beyond.
    us.m_nAttackFlag = -1;
    them.m_nAttackFlag = 1;
    auto* formation = PoolOf<CFormationPool>(us, AI_POOL_FORMATION);
    int previous = -CFootBall::GOAL_LINE_X;
    for (int bx : {-50000, 0, 50000, 100000}) {
        PutBall(bx, 0);
        Refresh();
        int deepest = CFootBall::GOAL_LINE_X;
        for (int slot = 1; slot <= 4; ++slot)
            deepest = std::min(deepest, formation->GetMyPosition(us.GetPlayer(slot), nullptr, m.ball()->m_vPos).x);
        EXPECT_GT(deepest, -CFootBall::FORBIDDEN_X_NEAR) << "ball at " << bx;
        EXPECT_GT(deepest, previous) << "ball at " << bx;
        previous = deepest;
    }
    EXPECT_GT(previous, -40000);
}

TEST_F(TeamPools, FormationMembersRunToTheirSpotsAndWaitThere) {
    PutBall(0, 0);
    Refresh();
    auto* formation = PoolOf<CFormationPool>(us, AI_POOL_FORMATION);
    CPlayer* p = us.GetPlayer(4);
    ScriptedRandom draws;
    formation->Add(4);  // attacking: no delay, no draw
    M3DXVector3 spot = formation->GetMyPosition(p, nullptr, formation->GetReferencePoint());
    Place(us, 4, spot.x - 20000, spot.z);
    Refresh();
    formation->Update();
    ASSERT_EQ(p->m_Status.nCommand, PLAYER_COMMAND_RUNTO);
    EXPECT_EQ(p->m_CmdRunTo.m_Param.vTarget, spot);
    EXPECT_EQ(p->m_CmdRunTo.m_Param.nGait, 0);  // no human on the side, the spot ahead: no sprint
    // Arrived: he turns to the ball and idles.
    Place(us, 4, spot.x, spot.z, 0);
    Refresh();
    draws.Plan(0, 100, 40);
    formation->Update();
    EXPECT_EQ(p->m_Status.nCommand, PLAYER_COMMAND_TURNON);
    EXPECT_EQ(formation->m_nSubStep[4], CFormationPool::IDLE);
    EXPECT_EQ(formation->m_nIdle[4], 40);
    // The goalkeeper and a player going for the ball leave the pool.
    formation->Add(0);
    p->SetCommand(PLAYER_COMMAND_GETBALL, nullptr);
    formation->Update();
    EXPECT_EQ(formation->GetCount(), 0);
}

TEST_F(TeamPools, AFirstTimeShotNeedsTheMiddleOrTheKeeperClose) {
    struct Case {
        int x, z, keeperX, keeperZ, ballState;
        bool receiver, shoots;
    } cases[] = {
        // The keeper stands off his goal, so that the shooting window has no gap beside him to draw.
        {125000, 5000, 130000, 60000, FOOTBALL_PASS, false, true},     // the central band
        {100000, 0, 130000, 60000, FOOTBALL_PASS, false, true},        // 35,168 from the goal
        {90000, 0, 130000, 60000, FOOTBALL_PASS, false, false},        // 40,704 or more away
        {134000, 30000, 128000, 42000, FOOTBALL_PASS, false, true},    // no angle, but the keeper is out
        {134000, 30000, 100000, -60000, FOOTBALL_PASS, false, false},  // no angle, the keeper away
        {115000, 40000, 130000, 60000, FOOTBALL_CROSS, true, true},    // a cross met in the box
        {115000, 40000, 130000, 60000, FOOTBALL_CROSS, false, false},  // not his cross
    };
    auto* go = PoolOf<CGoForBallPool>(us, AI_POOL_GOFORBALL);
    for (const Case& c : cases) {
        CPlayer* p = Place(us, 9, c.x, c.z);
        Place(them, 0, c.keeperX, c.keeperZ);
        PutBall(c.x, c.z);
        m.ball()->m_nState = static_cast<uint8_t>(c.ballState);
        m.ss().pReceiver[0] = c.receiver ? p : nullptr;
        Refresh();
        go->Clean();
        ScriptedRandom none;
        go->Add(9);
        EXPECT_EQ(go->CheckShoot(), c.shoots) << c.x << "," << c.z;
    }
}
