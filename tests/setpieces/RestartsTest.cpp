// The restarts of open play: kick-off, goal kick, corner and throw-in, laid out and taken.
#include <gtest/gtest.h>
#include <sstream>
#include "../teamai/TeamAIFixture.h"
#include "ToolRun.h"
#include "game/ai/commands/PlayerCmd_Placement.h"
#include "game/ai/commands/PlayerCmd_ShortPass.h"
#include "game/ai/commands/PlayerCmd_ThrowIn.h"
#include "game/ai/pools/PlacementSupport.h"
#include "game/ai/states/PlayerState_ThrowIn.h"

namespace {

class Restarts : public kvtest::TeamAI {
protected:
    // The match state laid out for the side (its players put into the state's pool).
    void LayOut(int state, CTeam& side, int x, int z) {
        m.ss().nMatchState = static_cast<uint8_t>(state);
        m.ss().nPlacementState = PLACEMENT_READY;
        m.ss().pSetPieceSide = &side;
        m.ss().pSetPieceTaker = nullptr;
        m.ss().nSpotX = x, m.ss().nSpotZ = z;
    }
    kvtest::ScriptedRandom draws;
};

const CPlayerCmd_ShortPass& ShortPassOf(CPlayer* p) {
    return *static_cast<CPlayerCmd_ShortPass*>(p->GetCommand(PLAYER_COMMAND_SHORTPASS));
}

}  // namespace

TEST_F(Restarts, KickOffPositionsBySideFlagAndForwardCounter) {
    // clang-format off
    struct Case { int attack; int c; int z; int wantX, wantZ; } cases[] = {
        // side flag 0 (attacks -x) stands toward +x, side flag 1 toward -x, 24,800 from the centre
        {-1, 1,      0,  24800,      0},
        { 1, 1,      0, -24800,      0},
        // c = 2: two steps off d, to the side of his z
        {-1, 2,  -5000,  17536, -17536},
        {-1, 2,   5000,  17536,  17536},
        { 1, 2,   5000, -17536,  17536},
        // c = 3: three steps off d toward the side of his z, straight on when |z| is at most 999
        {-1, 3,  -5000,   9490, -22912},
        {-1, 3,    999,  24800,      0},
        // any other c: toward his own spot
        { 1, 4,  -8192,      0, -24800},
    };
    // clang-format on
    auto* pool = PoolOf<CPlacementKickOffPool>(us, AI_POOL_KICKOFF);
    for (const Case& c : cases) {
        us.m_nAttackDirection = c.attack;
        CPlayer* forward = Place(us, 9, c.c == 4 ? 0 : -20000, c.z);
        M3DXVector3 at = pool->ForwardPosition(forward, c.c);
        EXPECT_NEAR(at.x, c.wantX, 64) << c.attack << " c " << c.c << " z " << c.z;
        EXPECT_NEAR(at.z, c.wantZ, 64) << c.attack << " c " << c.c << " z " << c.z;
    }
}

TEST_F(Restarts, KickOffTakerAndPartnerAtTheSpotAndTheForwardCountedOnce) {
    for (int attack : {1, -1}) {
        us.m_nAttackDirection = attack;
        them.m_nAttackDirection = -attack;
        LayOut(MATCH_STATE_KICKOFF, us, 0, 0);
        us.AssignAllPlayerToPool(AI_POOL_KICKOFF, true, false);
        them.AssignAllPlayerToPool(AI_POOL_KICKOFF, true, false);
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) them.GetPlayer(i)->m_nFormationRole = i >= 9 ? 9 : 1;
        us.GetPool(AI_POOL_KICKOFF)->InitializeAction();
        them.GetPool(AI_POOL_KICKOFF)->InitializeAction();
        int f = attack > 0 ? 0 : 1;
        EXPECT_EQ(us.GetPlayer(10)->m_Status.vPos, M3DXVector3(-1024 + 2048 * f, 0, 2048 - 4096 * f)) << attack;
        EXPECT_EQ(us.GetPlayer(9)->m_Status.vPos, M3DXVector3(0, 0, 4096 * f - 2048)) << attack;
        EXPECT_EQ(us.GetPlayer(0)->m_Status.vPos, M3DXVector3(-135168 * attack, 0, 0));
        EXPECT_EQ(m.ss().pBallOwner, us.GetPlayer(10));
        EXPECT_EQ(m.ball()->m_vPos, M3DXVector3(0, 0, f ? -1000 : 1000));
        // The first forward met is slot 9: c = 2 for both of the side's forwards.
        EXPECT_EQ(PoolOf<CPlacementKickOffPool>(them, AI_POOL_KICKOFF)->m_nForwardCounter, 2);
        for (int slot : {9, 10}) {
            const M3DXVector3& p = them.GetPlayer(slot)->m_Status.vPos;
            EXPECT_NEAR(CVectorHelper::Distance(p.x, p.z), 24800, 64) << slot;
        }
    }
}

TEST_F(Restarts, TheComputerTriesTheKickOffFromThe46thFrameAndNeverForAHuman) {
    LayOut(MATCH_STATE_KICKOFF, us, 0, 0);
    us.AssignAllPlayerToPool(AI_POOL_KICKOFF, true, false);
    auto* pool = PoolOf<CPlacementKickOffPool>(us, AI_POOL_KICKOFF);
    pool->InitializeAction();
    Refresh();
    for (int frame = 1; frame <= 45; ++frame) {
        pool->Update();
        ASSERT_EQ(us.GetPlayer(10)->m_Status.nState, PLAYER_STATE_WAIT) << frame;
        ASSERT_EQ(m.ss().nPlacementState, PLACEMENT_READY) << frame;
    }
    EXPECT_EQ(pool->m_nTimer, 45);
    // The defending side counts nothing.
    them.AssignAllPlayerToPool(AI_POOL_KICKOFF, true, false);
    auto* theirs = PoolOf<CPlacementKickOffPool>(them, AI_POOL_KICKOFF);
    theirs->InitializeAction();
    for (int frame = 1; frame <= 50; ++frame) theirs->Update();
    EXPECT_EQ(theirs->m_nTimer, 0);
    // A human taker is never played for outside a multiplayer match.
    LayOut(MATCH_STATE_KICKOFF, us, 0, 0);
    pool->InitializeAction();
    Refresh();
    us.GetPlayer(10)->m_nControl = PLAYER_CONTROL_HUMAN;
    for (int frame = 1; frame <= 1000; ++frame) pool->Update();
    EXPECT_EQ(m.ss().nPlacementState, PLACEMENT_READY);
    EXPECT_EQ(us.GetPlayer(10)->m_Status.nState, PLAYER_STATE_WAIT);
}

TEST_F(Restarts, AGoalKickWithNobodyInThePassBandsGoesShortToThePlayerNear2) {
    // clang-format off
    struct Case { bool twoOnPitch; int want; } cases[] = {{true, 2}, {false, 1}};
    // clang-format on
    for (const Case& c : cases) {
        us.GetPlayer(2)->SetAvailable(c.twoOnPitch);
        LayOut(MATCH_STATE_GOALKICK, us, -135168, -100);
        us.AssignAllPlayerToPool(AI_POOL_GOALKICK, true, false);
        auto* pool = PoolOf<CPlacementGoalKick>(us, AI_POOL_GOALKICK);
        pool->InitializeAction();
        EXPECT_EQ(m.ss().nSpotZ, -0x5900);
        EXPECT_EQ(pool->m_pTaker, us.GetPlayer(0));
        EXPECT_EQ(us.GetPlayer(0)->m_Status.nCommand, PLAYER_COMMAND_PLACEMENT);
        pool->PlayDecision(_CPUDecision());
        EXPECT_EQ(us.GetPlayer(0)->m_Status.nCommand, PLAYER_COMMAND_SHORTPASS);
        EXPECT_EQ(ShortPassOf(us.GetPlayer(0)).m_pReceiver, us.GetPlayer(c.want)) << c.twoOnPitch;
    }
}

TEST_F(Restarts, AComputerCornerIsTakenUnderThePlacementCommandOrAfterIt) {
    for (int command : {PLAYER_COMMAND_PLACEMENT, PLAYER_COMMAND_WAIT}) {
        LayOut(MATCH_STATE_CORNER, us, 134656, 85504);
        auto* pool = PoolOf<CPlacementCornerKick>(us, AI_POOL_CORNERKICK);
        pool->Clean();
        pool->Add(7);
        pool->Add(6);
        draws.AllowMore();  // the attackers' spots
        pool->InitializeAction();
        EXPECT_EQ(pool->m_pTaker, us.GetPlayer(7));
        pool->SetPosition();  // the taker's own command has put him at the ball since
        EXPECT_EQ(us.GetPlayer(7)->m_Status.vPos, M3DXVector3(134656, 0, 85504 + 5120));
        us.GetPlayer(7)->m_Status.nCommand = static_cast<uint8_t>(command);
        m.ss().nPlacementState = PLACEMENT_DONE;
        Refresh();
        pool->Update();
        EXPECT_EQ(pool->m_nDecisions, 1) << command;
        int now = us.GetPlayer(7)->m_Status.nCommand;
        EXPECT_TRUE(now == PLAYER_COMMAND_SHORTPASS || now == PLAYER_COMMAND_LONGPASS) << command << " " << now;
        // Once it is taken the pool lets its runners go, though their side still has the ball.
        m.ss().nMatchState = MATCH_STATE_PLAY;
        m.ss().pBallOwner = us.GetPlayer(6);
        pool->Update();
        EXPECT_EQ(pool->GetCount(), 0) << command;
    }
}

TEST_F(Restarts, AThrowInReceiverFarFromTheBallIsBroughtTo8000) {
    // clang-format off
    // A ball still rolling out of play (z 100,000): he is brought towards it but stays on the pitch.
    struct Case { int x; int ballZ; int wantDist; } cases[] = {
        {-10000 - 20000, 86016, 8000}, {-10000 + 20000, 86016, 8000}, {-10000 - 20000, 100000, -1}};
    // clang-format on
    for (const Case& c : cases) {
        OnlyOnPitch({us.GetPlayer(0), us.GetPlayer(4), us.GetPlayer(6)});
        Place(us, 4, -10000, 86016);
        Place(us, 6, c.x, c.ballZ);
        PutBall(-10000, c.ballZ);
        LayOut(MATCH_STATE_THROWIN, us, -10000, 86016);
        auto* pool = PoolOf<CPlacementThrowIn>(us, AI_POOL_THROWIN);
        pool->Clean();
        pool->Add(4);
        draws.AllowMore();  // the formation cells
        pool->InitializeAction();
        EXPECT_EQ(us.GetPlayer(4)->m_Status.nCommand, PLAYER_COMMAND_THROWIN);
        // The throw-in state stands him on his touchline.
        EXPECT_EQ(us.GetPlayer(4)->m_Status.vPos, M3DXVector3(-10000, 0, CPlayerState_ThrowIn::TOUCHLINE_Z));
        EXPECT_EQ(m.ss().pSetPieceTaker, us.GetPlayer(4));
        EXPECT_EQ(pool->m_pReceiver, us.GetPlayer(6));
        EXPECT_TRUE(pool->IsMember(us.GetPlayer(6)));
        const M3DXVector3& r = us.GetPlayer(6)->m_Status.vPos;
        if (c.wantDist > 0) {
            EXPECT_NEAR(CVectorHelper::Distance(r.x + 10000, r.z - 86016), c.wantDist, 16) << c.x;
        }
        EXPECT_LE(std::abs(r.z), CFootBall::TOUCH_LINE_Z) << c.x;
        EXPECT_EQ(us.GetPlayer(6)->m_Status.vDest, r);
    }
}

TEST_F(Restarts, ATakerLockedOutOfCommandsInOpenPlayStillGetsHisCommand) {
    // A throw-in's second receiver is locked for his next commands; if nothing gives him one before he
    // is to take a restart, the taker's command is refused and the restart is never taken.
    us.GetPlayer(0)->m_nCommandLock = 6;
    LayOut(MATCH_STATE_GOALKICK, us, -135168, -100);
    us.AssignAllPlayerToPool(AI_POOL_GOALKICK, true, false);
    PoolOf<CPlacementGoalKick>(us, AI_POOL_GOALKICK)->InitializeAction();
    EXPECT_EQ(us.GetPlayer(0)->m_Status.nCommand, PLAYER_COMMAND_PLACEMENT);

    OnlyOnPitch({us.GetPlayer(0), us.GetPlayer(4), us.GetPlayer(6)});
    us.GetPlayer(4)->m_nCommandLock = 6;
    LayOut(MATCH_STATE_THROWIN, us, -10000, 86016);
    auto* throwIn = PoolOf<CPlacementThrowIn>(us, AI_POOL_THROWIN);
    throwIn->Clean();
    throwIn->Add(4);
    draws.AllowMore();  // the formation cells
    throwIn->InitializeAction();
    EXPECT_EQ(us.GetPlayer(4)->m_Status.nCommand, PLAYER_COMMAND_THROWIN);

    // The free kick, penalty and shoot-out takers are given their command the same way.
    us.GetPlayer(6)->m_nCommandLock = 6;
    PlacementSupport::GivePlacement(us.GetPlayer(6), 103936, 0, PLACEMENT_KIND_PENALTY);
    EXPECT_EQ(us.GetPlayer(6)->m_Status.nCommand, PLAYER_COMMAND_PLACEMENT);
}

TEST(RestartsInWholeMatches, EveryCornerGoalKickAndThrowInIsTaken) {
    // A laid-out restart that nobody takes would stop the match there.
    int corners = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        kvtest::ToolResult run = kvtest::RunTool("kvmatch", "--referee --time-type 4 --seed " + std::to_string(seed));
        ASSERT_EQ(run.exitCode, 0) << seed;
        std::istringstream in(run.output);
        std::string line, waiting;
        int laidOut = 0;
        while (std::getline(in, line)) {
            for (const char* restart : {"state 4 placement 3", "state 5 placement 3", "state 6 placement 3"}) {
                if (line.find(restart) == std::string::npos) continue;
                EXPECT_EQ(waiting, "") << seed << ": laid out while another waits: " << line;
                waiting = line;
                laidOut++;
                corners += restart[6] == '6';
            }
            if (line.find(" state 1 placement 0") != std::string::npos) waiting.clear();
        }
        EXPECT_GT(laidOut, 0) << seed;
        EXPECT_EQ(waiting, "") << seed << ": never taken";
        EXPECT_NE(run.output.find("full time"), std::string::npos) << seed;
    }
    EXPECT_GT(corners, 0);
}

TEST(RestartsInWholeMatches, EveryKickOffIsTheTakersPassToHisPartnerOnThe46thFrame) {
    // Before it nobody touches the ball: a touch would start play without the pass.
    int kickOffs = 0;
    for (int seed = 1; seed <= 3; ++seed) {
        kvtest::ToolResult run = kvtest::RunTool("kvmatch", "--match --trace --seed " + std::to_string(seed));
        ASSERT_EQ(run.exitCode, 0) << seed;
        std::istringstream in(run.output);
        std::string line;
        int laidOut = -1, ready = -1, side = -1;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            int update = 0, clock = 0;
            std::string event;
            if (!(words >> update >> clock >> event)) continue;
            if (line.find(" state 2 placement 3 ") != std::string::npos ||
                line.find(" state 3 placement 3 ") != std::string::npos) {
                laidOut = update, ready = -1;
                side = line[line.find(" side ") + 6] - '0';
            } else if (laidOut >= 0 && line.find(" placement 5 ") != std::string::npos) {
                ready = update;
                // The layout comes before or after the side's own update in its frame.
                EXPECT_TRUE(ready - laidOut == 45 || ready - laidOut == 46) << seed << ": " << line;
            } else if (laidOut >= 0 && (event == "touch" || event == "kick")) {
                EXPECT_GE(ready, 0) << seed << ": before the 46th frame: " << line;
                EXPECT_NE(line.find(" kick " + std::to_string(side) + ":10 pass to "), std::string::npos)
                    << seed << ": " << line;
                laidOut = -1;
                kickOffs++;
            }
        }
    }
    EXPECT_GE(kickOffs, 6);  // both halves' and the goals'
}

TEST(RestartsInWholeMatches, EveryFreeKickAndPenaltyIsKickedByTheTakersSideAfterHisRunUp) {
    // He runs up from his stand point 8,192 away; a dribble touch would have taken it without a kick.
    int taken = 0, penalties = 0;
    // The seeds of matches at the hardest difficulty, where the sides foul most, that hold free kicks
    // and penalties.
    for (int seed : {2, 6, 9, 20, 23, 29}) {
        kvtest::ToolResult run =
            kvtest::RunTool("kvmatch", "--match --trace --difficulty 3 --seed " + std::to_string(seed));
        ASSERT_EQ(run.exitCode, 0) << seed;
        std::istringstream in(run.output);
        std::string line;
        int ready = -1, side = -1;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            int update = 0, clock = 0;
            std::string event;
            if (!(words >> update >> clock >> event)) continue;
            for (const char* take : {" state 7 placement 5 ", " state 8 placement 5 ", " state 9 placement 5 "}) {
                if (line.find(take) == std::string::npos) continue;
                ready = update;
                side = line[line.find(" side ") + 6] - '0';
                penalties += take[7] == '9';
            }
            if (ready < 0 || (event != "touch" && event != "kick")) continue;
            EXPECT_NE(line.find(" kick " + std::to_string(side) + ":"), std::string::npos) << seed << ": " << line;
            EXPECT_LT(update - ready, 80) << seed << ": " << line;
            ready = -1;
            taken++;
        }
        EXPECT_LT(ready, 0) << seed << ": never taken";
    }
    EXPECT_GE(taken, 9);
    EXPECT_GT(penalties, 0);
}
