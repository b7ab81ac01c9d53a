// Which footballer each user steers: the ranking of the players for a point, the automatic rules, a
// tap's switch, two users on a side, a user who leaves, and the switch requests read from the keys.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "../match/MatchFixture.h"
#include "ScriptedRandom.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/ai/AIPool.h"
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/Input.h"
#include "game/ai/InputManager.h"
#include "game/ai/Team.h"
#include "system/Keypad.h"

namespace {

struct Spot {
    int slot, x, z;
};

// Side 0 (attacking +x, its goal at -135,168) with only the placed players on the pitch; side 1 off.
class Switching : public ::testing::Test {
protected:
    void SetUp() override {
        // Everybody off the pitch, where the players sent off stand.
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
                m.player(s, i)->SetAvailable(0);
                m.player(s, i)->m_Status.vPos = M3DXVector3(0, 0, CTeam::OFF_PITCH_Z);
            }
        m.ball()->PutDownFootball(0, 0);
        ss().pBallOwner = nullptr;
        ss().pLastKicker = nullptr;
        us().m_nAttackFlag = 1;
    }
    void TearDown() override { m.device()->m_pGame = nullptr; }
    CPlayer* Place(int slot, int x, int z, int side = 0) {
        CPlayer* p = m.player(side, slot);
        p->SetAvailable(1);
        p->m_Status.vPos = p->m_Status.vPrevPos = M3DXVector3(x, 0, z);
        p->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
        p->SetState(PLAYER_STATE_WAIT, nullptr);
        return p;
    }
    // The ball just kicked from a kicker towards (x, z), a receiver fetching it.
    void Pass(CPlayer* kicker, CPlayer* receiver, int x, int z) {
        CFootBall& b = *m.ball();
        b.m_nState = FOOTBALL_PASS;
        b.m_nFrameCount = 40;
        b.m_nCurFrame = 1;
        b.m_nTargetFrame = 30;
        b.m_vTargetPos = M3DXVector3(x, 0, z);
        ss().pLastKicker = kicker;
        ss().pBallOwner = nullptr;
        receiver->SetBallReceiver();
        ASSERT_EQ(ss().pReceiver[0], receiver);
    }
    CTeam& us() { return m.teams()->m_Team[0]; }
    _TeamShareStatus& ss() { return m.teams()->m_ShareStatus; }
    CInputManager& inputs() { return *m.ai.m_pInputManager; }
    CInput* input(int i) { return inputs().GetInput(i); }
    std::vector<int> Ranking(const M3DXVector3& t, bool skip, bool plain, int n) {
        int r[CTeam::RANK_SLOTS];
        us().GetNearInputPlayer(t, r, skip, plain);
        return std::vector<int>(r, r + n);
    }
    kvtest::MatchMachinery m;
    kvtest::ScriptedRandom draws;
};

}  // namespace

TEST_F(Switching, TheRankingOfThePlayersForAPoint) {
    struct Case {
        const char* what;
        std::vector<Spot> spots;
        int human;  // slot steered by input 0, 0 none
        bool skip, plain;
        std::vector<int> best;
    };
    const Case cases[] = {
        {"on the line to the own goal, nearer first", {{4, -8000, 0}, {7, -5000, 0}}, 0, false, false, {7, 4}},
        {"behind the point by plain distance", {{4, -5000, 0}, {7, 3000, 0}}, 0, false, false, {7, 4}},
        {"equal: the higher slot", {{4, -5000, 0}, {7, 5000, 0}}, 0, false, false, {7, 4}},
        // Deep and close to the line beats level but wide: (-9,000, 1,000) ranks 9,000 - 1,000 tan 77
        // (4,700); (-4,000, 8,000) 4,000 + 8,000 tan 36 (9,800).
        {"deep near the line before wide",
         {{3, -4000, 8000}, {6, -5000, 0}, {8, -9000, 1000}},
         0,
         false,
         false,
         {8, 6, 3}},
        {"the user's player first", {{4, -2000, 0}, {7, -30000, 9000}}, 7, false, false, {7, 4}},
        {"the user's player last when skipped", {{4, -30000, 9000}, {7, -2000, 0}}, 7, true, false, {4}},
        {"plain: distance, a user's halved", {{4, -9000, 0}, {7, 0, 12000}, {8, 0, 15000}}, 8, false, true, {8, 4, 7}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const Spot& s : c.spots) Place(s.slot, s.x, s.z);
        if (c.human) m.player(0, c.human)->SetInputHandle(input(0));
        EXPECT_EQ(Ranking(M3DXVector3(0, 0, 0), c.skip, c.plain, static_cast<int>(c.best.size())), c.best) << c.what;
        if (c.human) m.player(0, c.human)->SetInputHandle(nullptr);
    }
}

TEST_F(Switching, TheUserFollowsTheBallButKeepsTheBallHeOwns) {
    CPlayer* mine = Place(5, -20000, 0);
    CPlayer* mate = Place(8, 10000, 0);
    ASSERT_EQ(us().ChangeFocusPlayerTo(mine, 0), 1);
    EXPECT_EQ(mine->m_nControl, PLAYER_CONTROL_HUMAN);
    // His footballer owns the ball: nothing moves him, however the others stand.
    ss().pBallOwner = mine;
    us().SetupPlayerInputHandle();
    EXPECT_EQ(mine->m_pInput, input(0));
    // A team-mate wins it: the user takes him.
    ss().pBallOwner = mate;
    us().SetupPlayerInputHandle();
    EXPECT_EQ(mate->m_pInput, input(0));
    EXPECT_EQ(mate->m_nControl, PLAYER_CONTROL_HUMAN);
    EXPECT_EQ(mine->m_pInput, nullptr);
    EXPECT_EQ(mine->m_nControl, PLAYER_CONTROL_COMPUTER);
    EXPECT_EQ(input(0)->GetAssociatePlayer(), mate);
}

TEST_F(Switching, ATapWhileDefendingTakesTheBestPlacedPlayerWithoutAUser) {
    CGame game;
    game.SetMatchPlayerSwitch(1);
    m.device()->m_pGame = &game;
    CPlayer* mine = Place(5, -3000, 0);
    CPlayer* next = Place(7, -6000, 0);
    Place(9, -40000, 20000);
    CPlayer* them = Place(9, 0, 0, 1);
    us().ChangeFocusPlayerTo(mine, 0);
    ss().pBallOwner = them;
    us().m_nAttackFlag = -1;
    // The manual setting: while defending no automatic switch, whoever is nearer.
    us().SetupPlayerInputHandle();
    EXPECT_EQ(mine->m_pInput, input(0));
    // A tap: the best ranked player without a user.
    us().m_nManualSwitchMask = 1;
    us().SetupPlayerInputHandle();
    EXPECT_EQ(next->m_pInput, input(0));
    EXPECT_EQ(mine->m_pInput, nullptr);
    EXPECT_EQ(us().m_nManualSwitchMask, 0);
    // Attacking, the automatic rules apply whatever the setting: a team-mate's ball is the user's.
    us().m_nAttackFlag = 1;
    ss().pBallOwner = mine;
    us().SetupPlayerInputHandle();
    EXPECT_EQ(mine->m_pInput, input(0));
}

TEST_F(Switching, WithTwoUsersOnASideAPassGivesTheReceiverToTheOtherUser) {
    inputs().InitializeInput(2);
    ASSERT_EQ(inputs().GetInputCount(), 2);
    CPlayer* passer = Place(5, -20000, 0);
    CPlayer* other = Place(9, 80000, 30000);
    CPlayer* receiver = Place(7, 10000, 0);
    us().ChangeFocusPlayerTo(passer, 0);
    us().ChangeFocusPlayerTo(other, 1);
    inputs().CalculateInputCountOfTeam();
    EXPECT_EQ(inputs().GetTeamInputCount(0), 2);
    Pass(passer, receiver, 10000, 0);
    us().SetupPlayerInputHandle();
    EXPECT_EQ(receiver->m_pInput, input(1));
    EXPECT_EQ(receiver->m_nControl, PLAYER_CONTROL_REMOTE);
    EXPECT_NE(passer->m_pInput, input(1));
}

TEST_F(Switching, AUserWhoLeavesReturnsHisFootballerToTheComputer) {
    inputs().InitializeInput(2);
    CPlayer* p = Place(7, 0, 0);
    us().ChangeFocusPlayerTo(p, 1);
    inputs().CalculateInputCountOfTeam();
    ASSERT_EQ(p->m_nControl, PLAYER_CONTROL_REMOTE);
    inputs().DeactivateInput(1);
    EXPECT_EQ(p->m_pInput, nullptr);
    EXPECT_EQ(p->m_nControl, PLAYER_CONTROL_COMPUTER);
    EXPECT_EQ(input(1)->GetAssociatePlayer(), nullptr);
    EXPECT_EQ(input(1)->GetTeamID(), -1);
    EXPECT_FALSE(input(1)->IsActive());
    inputs().CalculateInputCountOfTeam();
    EXPECT_EQ(inputs().GetTeamInputCount(0), 0);
    EXPECT_EQ(us().GetMyTeamInputHandleByIndex(0), 0);
    EXPECT_EQ(us().GetMyTeamInputHandleByIndex(1), -1);
}

TEST_F(Switching, TheFocusListHoldsTwoPlayersWhateverItsCapacity) {
    _TeamFocusInfo list;
    list.nCapacity = 4;  // a side with four users
    for (int slot = 1; slot <= 4; ++slot) CTeam::AddNeedFocusPlayerToList(Place(slot, 0, 1000 * slot), &list);
    EXPECT_EQ(list.nCount, 2);
    EXPECT_EQ(CTeam::AddNeedFocusPlayerToList(list.pFocus[0], &list), 0);
    // Four users on a side still switch, two footballers at a time.
    inputs().InitializeInput(4);
    for (int i = 0; i < 4; ++i) us().ChangeFocusPlayerTo(Place(i + 5, -10000 * i, 0), i);
    CPlayer* mate = Place(2, 20000, 0);
    ss().pBallOwner = mate;
    us().SetupPlayerInputHandle();
    EXPECT_NE(mate->m_pInput, nullptr);
    EXPECT_EQ(us().GetMyTeamInputCount(), 4);
}

TEST_F(Switching, TheFocusChangeTidiesTheOldPlayerAndReadiesTheNew) {
    CPlayer* old = Place(5, 0, 0);
    CPlayer* now = Place(7, 1000, 0);
    us().ChangeFocusPlayerTo(old, 0);
    // The old one was fetching the ball for the go-for-ball pool.
    CAIPool* fetch = us().GetPool(AI_POOL_GOFORBALL);
    ASSERT_EQ(fetch->Add(5), 1);
    old->SetBallReceiver();
    old->m_Status.nState = PLAYER_STATE_RUNTO;
    now->SetCommand(PLAYER_COMMAND_RUNTO, nullptr);
    EXPECT_EQ(us().ChangeFocusPlayerTo(now, 0), 1);
    EXPECT_FALSE(fetch->IsMember(old));
    EXPECT_EQ(ss().pReceiver[0], nullptr);
    EXPECT_TRUE(old->IsCommandFinished());
    EXPECT_EQ(now->m_Status.nCommand, PLAYER_COMMAND_INPUTHANDLE);
    // Again: nothing to do.
    EXPECT_EQ(us().ChangeFocusPlayerTo(now, 0), 0);
    // A keeper in the middle of a save takes no input; nor does an input that does not exist.
    CPlayer* keeper = Place(0, -130000, 0);
    keeper->m_Status.nState = PLAYER_STATE_GK_SAVE;
    EXPECT_EQ(us().ChangeFocusPlayerTo(keeper, 0), 0);
    EXPECT_EQ(keeper->m_pInput, nullptr);
    EXPECT_EQ(us().ChangeFocusPlayerTo(now, 3), 0);
    EXPECT_EQ(us().ChangeFocusPlayerTo(nullptr, 0), 0);
}

TEST_F(Switching, ATapOnAPassMovesTheReceiverToTheNearestFreePlayer) {
    CPlayer* mine = Place(7, 8000, 0);
    CPlayer* near = Place(8, 19000, 1000);
    Place(9, 40000, 0);
    CPlayer* passer = Place(4, -20000, 0);
    us().ChangeFocusPlayerTo(mine, 0);
    Pass(passer, mine, 20000, 0);
    // The computer's long ball: the receiver is the user's and the tap asks for another.
    m.ball()->m_nState = FOOTBALL_LONGPASS;
    us().m_nManualSwitchMask = 1;
    us().CheckToSwitchBallReceiver();
    EXPECT_EQ(ss().pReceiver[0], near);
    EXPECT_EQ(near->m_Status.nCommand, PLAYER_COMMAND_GETBALL);
}

TEST_F(Switching, SwitchRequestsComeFromTheKeys) {
    CTeamManager& tm = *m.teams();
    CKeypad& keys = *input(0)->GetKeypad();
    // A tap on the free screen: the user's bit on his side.
    keys.m_nPressed = CInput::KEY_SWITCH;
    tm.UpdateManuelFocusSwitch();
    EXPECT_EQ(us().m_nManualSwitchMask, 1);
    EXPECT_EQ(us().m_bSwitchRequested, 1);
    // Cleared on the next update without it.
    keys.m_nPressed = 0;
    tm.UpdateManuelFocusSwitch();
    EXPECT_EQ(us().m_nManualSwitchMask, 0);
    EXPECT_EQ(us().m_bSwitchRequested, 0);
    // The stop key drops every charged kick.
    input(0)->GetPowerGuage()->JustShoot(50);
    ASSERT_EQ(input(0)->GetPowerGuageAction(), 4);
    keys.m_nHeld = CInput::KEY_STOP;
    tm.UpdateManuelFocusSwitch();
    EXPECT_EQ(input(0)->GetPowerGuageAction(), 0);
    EXPECT_EQ(us().m_nManualSwitchMask, 0);
    EXPECT_EQ(us().m_bSwitchRequested, 1);
    // Nothing at a penalty, nor for an input without a side.
    keys.m_nHeld = 0;
    keys.m_nPressed = CInput::KEY_SWITCH;
    ss().nMatchState = MATCH_STATE_PENALTY;
    tm.UpdateManuelFocusSwitch();
    EXPECT_EQ(us().m_nManualSwitchMask, 0);
    ss().nMatchState = MATCH_STATE_PLAY;
    input(0)->ModifyTeamID(-1);
    tm.UpdateManuelFocusSwitch();
    EXPECT_EQ(us().m_nManualSwitchMask, 0);
    EXPECT_EQ(m.teams()->m_Team[1].m_nManualSwitchMask, 0);
}

TEST_F(Switching, AFootballerTakenByTheOtherUserKeepsHisInput) {
    inputs().InitializeInput(2);
    CPlayer* a = Place(5, 0, 0);
    CPlayer* b = Place(6, 5000, 0);
    CPlayer* c = Place(7, 10000, 0);
    us().ChangeFocusPlayerTo(a, 0);
    us().ChangeFocusPlayerTo(b, 1);
    // User 1 takes user 0's footballer; then user 0 takes another.
    us().ChangeFocusPlayerTo(a, 1);
    EXPECT_EQ(b->m_pInput, nullptr);
    us().ChangeFocusPlayerTo(c, 0);
    EXPECT_EQ(a->m_pInput, input(1));
    EXPECT_EQ(c->m_pInput, input(0));
}

TEST_F(Switching, AUserWhoseFootballerIsSubstitutedChoosesAgain) {
    struct Case {
        const char* what;
        int changed;  // the pitch slot given a bench player
        int steered;  // the slot steered by input 0 after the change
    } cases[] = {
        // The newcomer is not the user's choice: the manual rules give him the best placed other.
        {"the user's footballer goes off", 5, 7},
        {"another footballer goes off", 8, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int e = 0; e < CTeam::SQUAD_SIZE; ++e)
            us().m_Squad[e] = {0, static_cast<uint8_t>(e), static_cast<uint8_t>(e)};
        us().UpdatePlayerStatisticBySubstitutions();
        us().ChangeFocusPlayerTo(Place(5, -3000, 0), 0);
        Place(7, -6000, 0);
        Place(8, -40000, 20000);
        ss().pBallOwner = Place(9, 0, 0, 1);
        inputs().CalculateInputCountOfTeam();
        // A tap of this update waits for the team AI.
        us().m_nManualSwitchMask = 2;
        us().ChangeCPUPlayer(c.changed, 15);
        m.teams()->DoSubstitution();
        EXPECT_EQ(m.player(0, c.changed)->m_pDataBase, &us().m_PlayerDataBase[15]);
        EXPECT_EQ(input(0)->GetAssociatePlayer(), m.player(0, c.steered));
        EXPECT_EQ(m.player(0, c.steered)->m_pInput, input(0));
        EXPECT_EQ(us().m_nManualSwitchMask, 2);
        m.teams()->RealDoSubstitution();
        m.player(0, c.steered)->SetInputHandle(nullptr);
    }
}

// On a session's host the other side's user is the other device's: a change of either side makes him
// choose again as well; on one device he keeps his footballer.
TEST_F(Switching, OnASessionsHostASubstitutionMakesTheOtherSidesUserChooseAgain) {
    inputs().InitializeInput(2);
    ASSERT_EQ(inputs().GetInputCount(), 2);
    for (bool session : {false, true}) {
        SCOPED_TRACE(session ? "a session's host" : "one device");
        std::unique_ptr<CMultiPlayerManager3> mp;
        if (session) mp = std::make_unique<CMultiPlayerManager3>(), mp->m_bIsHost = 1;
        for (int e = 0; e < CTeam::SQUAD_SIZE; ++e)
            us().m_Squad[e] = {0, static_cast<uint8_t>(e), static_cast<uint8_t>(e)};
        us().UpdatePlayerStatisticBySubstitutions();
        us().ChangeFocusPlayerTo(Place(5, -3000, 0), 0);
        Place(7, -6000, 0);
        CTeam& them = m.teams()->m_Team[1];
        input(1)->m_nTeam = 1;
        CPlayer* far = Place(3, 60000, 30000, 1);
        them.ChangeFocusPlayerTo(far, 1);
        Place(4, 2000, 0, 1);
        ss().pBallOwner = Place(9, 0, 0, 1);
        inputs().CalculateInputCountOfTeam();
        us().ChangeCPUPlayer(5, 15);
        m.teams()->DoSubstitution();
        EXPECT_EQ(far->m_pInput == input(1), !session);
        EXPECT_NE(input(1)->GetAssociatePlayer(), nullptr);
        m.teams()->RealDoSubstitution();
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) m.player(s, i)->SetInputHandle(nullptr);
    }
}

// Handed out afresh at a match's start, the local user's input takes no side of a match he only
// watches, so that the computer plays both.
TEST_F(Switching, AWatchedMatchGivesTheUserNoSide) {
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch);
        m.device()->SetWatchMatch(watch);
        inputs().AllocInputManagerByUserCount();
        ASSERT_EQ(inputs().GetInputCount(), 1);
        EXPECT_EQ(input(0)->m_nTeam, watch ? -1 : 0);
    }
    m.device()->SetWatchMatch(false);
}
