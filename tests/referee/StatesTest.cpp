/*
 * Drives the match from play into its other states and checks what each change leaves behind: the
 * caption number, the multiplayer code, the logged requests, the set-piece side, and the players'
 * pools and control. After SetMatchState, a test either forces a placement step with
 * SetPlacementState or lets UpdatePlacement run the steps until the restart. The last two tests
 * use the client calls instead, as a guest that follows its host. Random draws are scripted by a
 * local object, so they have to be planned or allowed before the call that makes them.
 */
#include <gtest/gtest.h>
#include "RefereeFixture.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/ai/pools/AllPools.h"

namespace {

// GoogleTest builds a new fixture for each TEST_F, so no match state passes from one test to the
// next. Rows looped over inside one test do share a match and have to reset what they depend on.
class MatchStates : public ::testing::Test {
protected:
    kvtest::RefereeMatch m;
    // Bound through m, so m has to stay declared first: members are initialised in declaration
    // order.
    CTeamManager& tm = *m.teams();
};

// One row: the situation before the change, the state asked for, and what is expected afterwards.
struct StateCase {
    const char* name;
    // A previous of 1 is plain play; other values are entered first, such as 11 for a free kick
    // that follows a card.
    int state, period, matchType, previous, shootOutOption;
    std::vector<std::pair<int, int>> draws;  // planned draws (n of Random(n), value)
    // nextState may differ from state, as when a golden goal asks for 2 and ends in 10. A comment
    // of -2 means no caption was written, and a negative mpCode that no multiplayer code was set.
    int nextState, comment, mpCode;
    std::vector<std::string> requests;  // each must have been made
};

}  // namespace

TEST_F(MatchStates, EnteringEachState) {
    const StateCase cases[] = {
        {"throw-in", 4, 1, 0, 1, 0, {}, 4, 9, 11, {"sound effect 13 0", "sound commentary 18 0"}},
        {"goal kick", 5, 1, 0, 1, 0, {}, 5, 15, 11, {"sound effect 13 0"}},
        {"corner", 6, 1, 0, 1, 0, {}, 6, 8, 11, {"sound effect 13 0", "sound commentary 18 0"}},
        {"offside", 7, 1, 0, 1, 0, {{3, 2}}, 7, 6, 11, {"sound effect 11 0", "sound commentary 88 0"}},
        {"free kick", 8, 1, 0, 1, 0, {}, 8, 7, 11, {"sound effect 13 0"}},
        {"free kick after a card", 8, 1, 0, 11, 0, {}, 8, -2, 11, {}},
        {"penalty", 9, 1, 0, 1, 0, {}, 9, 5, 12, {"sound effect 11 0"}},
        {"first shoot-out kick", 9, 5, 0, 1, 0, {}, 9, 20, 12, {"sound resume music 0 0"}},
        {"goal",
         2,
         1,
         0,
         1,
         0,
         {{5, 1}},
         2,
         -2,  // the goal's caption comes with the celebration, after the players' reaction
         10,
         {"sound crowd 152 0", "sound commentary 40 0", "sound excitement 1 0"}},
        {"goal from a penalty", 2, 1, 0, 9, 0, {{5, 2}}, 2, 17, 10, {"sound commentary 41 0"}},
        {"golden goal in extra time", 2, 3, 2, 1, 0, {}, 10, 0, 13, {"sound effect 12 0"}},
        {"extra-time goal without golden goal", 2, 3, 1, 1, 0, {{5, 0}}, 2, -2, 10, {"sound commentary 39 0"}},
        {"no goal kick in the shoot-out", 5, 5, 0, 1, 0, {}, 1, -2, -1, {}},
        {"no corner in the shoot-out", 6, 5, 0, 1, 0, {}, 1, -2, -1, {}},
        {"no kick-off after a shoot-out goal", 2, 5, 0, 1, 0, {}, 1, -2, -1, {}},
        {"half time", 10, 1, 0, 1, 0, {}, 10, 0, 13, {"sound effect 12 0", "sound unload effects 0 0"}},
        {"full time of a league match", 10, 2, 0, 1, 0, {}, 10, 4, 13, {"sound effect 9 0"}},
        {"normal time, penalties follow", 10, 2, 0, 1, 1, {}, 10, 2, 13, {"sound effect 12 0"}},
        {"normal time, extra time follows", 10, 2, 1, 1, 0, {}, 10, 1, 13, {"sound effect 12 0"}},
        {"end of extra time, penalties follow", 10, 4, 1, 1, 1, {}, 10, 2, 13, {}},
        {"card", 11, 1, 0, 1, 0, {}, 11, -2, 15, {"sound excitement 0 0", "sound effect 8 0"}},
        {"injury", 12, 1, 0, 1, 0, {{1, 1}}, 12, -2, -1, {"sound commentary 72 0"}},
        {"kick-off",
         3,
         2,
         0,
         1,
         0,
         {{2, 1}},
         3,
         16,
         10,
         {"camera ResetStatus 0 0", "camera ResetCameraModeStack 1 0", "camera PushCameraMode 3 0",
          "sound commentary 68 0"}},
        {"entrance", 15, 1, 0, 1, 0, {}, 15, 24, -1, {"camera SetEntranceMode 0 0"}},
    };
    // Not passed to tm, yet the rows expect a state change to leave its code in mp.m_nState, so
    // the object has to live through the whole loop.
    CMultiPlayerManager3 mp;
    mp.m_bIsHost = 1;
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Going back to play makes each row a real change. Half time and full time both ask for
        // state 10, and a repeated state would request nothing.
        m.Play(c.period);
        if (c.previous != 1) tm.SetMatchState(c.previous, &m.side(0), 0, 0);
        m.device()->m_NewMatchInfo.nMatchType = static_cast<uint8_t>(c.matchType);
        m.ss().bShootOutOption = static_cast<uint8_t>(c.shootOutOption);
        m.ss().nShootOutKick = 0;
        // The rows share one match, so a penalty flag from an earlier row could still be set. Only
        // a row coming from the penalty keeps what that state left.
        if (c.previous != MATCH_STATE_PENALTY) m.ss().bPenaltyInProgress = 0;
        // A marker rather than a caption: if it is still there afterwards, the change wrote none.
        m.ss().nCommentNo = -2;
        mp.m_nState = MPM3_STATE_NONE;
        // Drops the requests made by Play and by entering the previous state, so only those of the
        // tested change can match.
        m.log.lines.clear();
        {
            kvtest::ScriptedRandom draws;
            // The goal rows show what a draw decides: 0, 1 and 2 give commentary 39, 40 and 41.
            for (auto d : c.draws) draws.Plan(0, d.first, d.second);
            if (c.state == MATCH_STATE_ENTRANCE) draws.AllowMore();  // the lanes and places of the walk-on
            tm.SetMatchState(c.state, &m.side(0), 1000, 2000);
        }
        EXPECT_EQ(tm.GetMatchState(), c.nextState);
        EXPECT_EQ(m.ss().nCommentNo, c.comment);
        EXPECT_EQ(mp.m_nState, c.mpCode < 0 ? static_cast<int>(MPM3_STATE_NONE) : c.mpCode);
        // Only presence is checked; further requests or a different order do not fail the row.
        for (const std::string& r : c.requests) EXPECT_TRUE(m.log.Has(r)) << r;
    }
}

// The repeated call names the other side and another spot, but side 1 keeps the throw-in and
// nothing is requested. The update counter does change: it goes back from 40 to 0.
TEST_F(MatchStates, TheSameStateTwiceDoesNothing) {
    m.Play();
    tm.SetMatchState(MATCH_STATE_THROWIN, &m.side(1), 5000, 86016);
    m.log.lines.clear();
    m.ss().nMatchStateUpdates = 40;
    tm.SetMatchState(MATCH_STATE_THROWIN, &m.side(0), 0, 0);
    EXPECT_EQ(m.ss().pSetPieceSide, &m.side(1));
    EXPECT_EQ(m.ss().nMatchStateUpdates, 0);
    EXPECT_TRUE(m.log.lines.empty());
}

TEST_F(MatchStates, CardRestartByTheSpot) {
    // The restart is laid out at once: a penalty is taken from the spot, a free kick where the foul was.
    const int penaltySpot = -CPlacementPenaltyPool::SPOT_X;
    // The z of 50432 is the first value outside side 0's penalty area, so the same x gives a free
    // kick there. At x 100000 the foul is at the far end, outside the offender's own area, and is
    // a free kick too.
    struct Case {
        int x, z, restart, spotX;
    } cases[] = {{-100000, 0, MATCH_STATE_PENALTY, penaltySpot},
                 {-100000, 50432, MATCH_STATE_FREEKICK, -100000},
                 {-80000, 0, MATCH_STATE_FREEKICK, -80000},
                 {100000, 0, MATCH_STATE_FREEKICK, 100000}};
    for (const Case& c : cases) {
        // Side 1 was fouled by side 0, whose own penalty area lies at -x.
        m.Play();
        m.side(0).m_nLastCardSlot = 4;
        tm.SetMatchState(MATCH_STATE_CARD, &m.side(1), c.x, c.z);
        EXPECT_EQ(m.ss().nPlacementState, PLACEMENT_BEGIN);
        // The step is forced rather than waited for. It switches the referee on and writes caption
        // 28; the restart switches him off again.
        tm.SetPlacementState(PLACEMENT_PREPARE);
        EXPECT_TRUE(tm.IsRefereeEnabled());
        EXPECT_EQ(m.ss().nCommentNo, 28);
        {
            kvtest::ScriptedRandom draws;
            draws.AllowMore();                          // the restart's layout: the wall's stances, the players' cells
            tm.SetPlacementState(PLACEMENT_SCENE_END);  // the card is away: a replay
            tm.UpdatePlacement();                       // 1 → 5
            tm.UpdatePlacement();                       // 5 → the restart
        }
        EXPECT_FALSE(tm.IsRefereeEnabled());
        EXPECT_EQ(tm.GetMatchState(), c.restart) << c.x << "," << c.z;
        EXPECT_EQ(m.ss().pSetPieceSide, &m.side(1));
        EXPECT_EQ(m.ss().nSpotX, c.spotX);
    }
}

// The count includes the update that leaves the injury state, and one update either side of 182 is
// accepted.
TEST_F(MatchStates, InjuryRestartsWithinHundredAndEightyTwoUpdates) {
    m.Play();
    // Set by hand in place of a real injury; the restart is expected to clear it.
    m.ss().bInjuryPending = 1;
    {
        kvtest::ScriptedRandom draws;
        draws.Plan(0, 1, 0);  // the injury commentary
        tm.SetMatchState(MATCH_STATE_INJURY, &m.side(0), 20000, 0);
    }
    tm.SetPlacementState(PLACEMENT_PREPARE);
    EXPECT_EQ(m.ss().nCommentNo, 19);
    int updates = 0;
    {
        kvtest::ScriptedRandom draws;
        draws.AllowMore();  // the free kick's layout at the restart
        // The limit of 400 makes an injury that does not end fail the upper bound below instead of
        // hanging the test.
        while (tm.GetMatchState() == MATCH_STATE_INJURY && updates < 400) {
            tm.UpdatePlacement();
            updates++;
        }
    }
    EXPECT_LE(updates, 183);
    EXPECT_GE(updates, 181);
    EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_FREEKICK);
    EXPECT_EQ(m.ss().bInjuryPending, 0);
}

// Side 0 kicks towards +x. The distances in the names fit coordinates divided by 256 and counted
// from x 134656: x 48000 is about 338 away and gets three men, x 30000 about 409 and gets none.
TEST_F(MatchStates, WallSizeByDistanceAndDirection) {
    struct Case {
        const char* name;
        int x, z, wall;
    } cases[] = {
        {"in the kicking side's own half", -20000, 0, 0},
        {"farther than 368 from the goal", 30000, 0, 0},
        {"straight ahead, near", 70000, 0, 5},
        {"at an angle, near", 100000, 30000, 4},
        {"beside the goal", 130000, 60000, 3},
        {"between 319 and 368", 48000, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.Play();
        kvtest::ScriptedRandom draws;
        draws.AllowMore();  // the wall's stances and the layout draw after the choice
        tm.SetMatchState(MATCH_STATE_FREEKICK, &m.side(0), c.x, c.z);
        // The wall size, the pool members and the taker are read only after this step, which lays
        // the free kick out.
        tm.SetPlacementState(PLACEMENT_READY);
        EXPECT_EQ(m.ss().nWallSize, c.wall);
        int inWall = 0;
        CAIPool* pool = m.side(1).GetPool(AI_POOL_FREEKICK);
        // Starts at 1 to leave out the keeper in slot 0. The count is 10 whatever the wall size,
        // even for a wall of 0.
        for (int i = 1; i <= 10; ++i)
            if (pool->IsMember(m.side(1).GetPlayer(i))) inWall++;
        EXPECT_EQ(inWall, 10) << "then every outfield player joins the pool";
        EXPECT_NE(m.ss().pSetPieceTaker, nullptr);
    }
}

TEST_F(MatchStates, PoolsOfEachState) {
    m.Play();
    // Lives to the end of the test, so one script covers all three state changes; further draws
    // are allowed only from the throw-in's layout on.
    kvtest::ScriptedRandom draws;
    draws.Plan(0, 1, 0);  // the kick-off commentary
    tm.SetMatchState(MATCH_STATE_KICKOFF, &m.side(0), 0, 0);
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i <= 10; ++i)
            EXPECT_EQ(m.side(s).GetPlayer(i)->m_Status.pAIPool, m.side(s).GetPool(AI_POOL_KICKOFF)) << s << i;
    EXPECT_EQ(m.ss().nPlacementState, PLACEMENT_READY);
    tm.SetMatchState(MATCH_STATE_THROWIN, &m.side(1), 10000, 86016);
    // Entering the throw-in puts the player in the emotion pool first; the throw-in and formation
    // pools come with the layout.
    EXPECT_EQ(m.side(0).GetPlayer(3)->m_Status.pAIPool, m.side(0).GetPool(AI_POOL_EMOTION));
    draws.AllowMore();  // the throw-in's layout draws the players' cells
    // Laid out: the thrower nearest the spot in the throw-in pool, the others keep their spots.
    tm.SetPlacementState(PLACEMENT_READY);
    CPlayer* thrower = m.ss().pSetPieceTaker;
    ASSERT_NE(thrower, nullptr);
    EXPECT_EQ(thrower->m_pMyTeam, &m.side(1));
    EXPECT_EQ(thrower->m_Status.pAIPool, m.side(1).GetPool(AI_POOL_THROWIN));
    // One opponent of the thrower joins his own side's throw-in pool, while his neighbour in slot
    // 2 stays in formation.
    EXPECT_EQ(m.side(0).GetPlayer(1)->m_Status.pAIPool, m.side(0).GetPool(AI_POOL_THROWIN));
    EXPECT_EQ(m.side(0).GetPlayer(2)->m_Status.pAIPool, m.side(0).GetPool(AI_POOL_FORMATION));
    tm.SetMatchState(MATCH_STATE_PERIOD_OVER, &m.side(0), 0, 0);
    // The state was entered for side 0, but side 1's eleven lose control as well.
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(m.side(1).GetPlayer(i)->m_nControl, PLAYER_CONTROL_OFF);
}

// The client call takes the side as an index, not a pointer, so the rows try bad sides (2 and -1)
// as well as bad states. The valid corner at the end shows that the call does act when both are in
// range.
TEST_F(MatchStates, AGuestRefusesAStateOutsideTheTables) {
    m.Play();
    struct Case {
        int state, side;
    } bad[] = {{0, 0}, {16, 0}, {255, 1}, {-1, 0}, {4, 2}, {4, -1}};
    for (const Case& c : bad) {
        tm.SetMatchStateForClient(c.state, c.side, 0, 0);
        EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_PLAY) << c.state << " " << c.side;
    }
    tm.SetMatchStateForClient(MATCH_STATE_CORNER, 1, 134656, 85504);
    EXPECT_EQ(tm.GetMatchState(), MATCH_STATE_CORNER);
    EXPECT_EQ(m.ss().pSetPieceSide, &m.side(1));
    EXPECT_EQ(m.ss().nCommentNo, 8);
}

// A guest's players leave the pitch while the host's period is over, and come back with the host's next
// state however the break's end and that state arrive: the period-over frames that still come after the
// break has ended must not keep them off for the rest of the match. A sent-off man stays off.
TEST_F(MatchStates, AGuestsPlayersComeBackForTheNextPeriod) {
    m.Play();
    CMultiPlayerManager3 mp;
    mp.m_bIsHost = 0;
    // Sendings-off are stored by squad member, not by line-up slot, so slot 4 is translated first;
    // the assertion keeps a negative result from being used as an index.
    const int sentOff = m.side(1).GetSquadMember(4);
    ASSERT_GE(sentOff, 0);
    m.side(1).m_bSentOff[sentOff] = 1;
    tm.SetMatchStateForClient(MATCH_STATE_PERIOD_OVER, 0, 0, 0);
    // The multiplayer state moves on while the match state is still period over, and the three
    // frames that follow must not make the absence permanent.
    mp.m_nState = MPM3_STATE_RESULT;
    for (int frame = 0; frame < 3; ++frame) tm.UpdatePlacementForClient();
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i <= 10; ++i) EXPECT_EQ(m.side(side).GetPlayer(i)->m_nControl, PLAYER_CONTROL_OFF);
    tm.SetMatchStateForClient(MATCH_STATE_KICKOFF, 1, 0, 0);
    tm.UpdatePlacementForClient();
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i <= 10; ++i) {
            // Everyone was off during the break, so this tells the man sent off from those who
            // should have come back.
            const bool off = side == 1 && i == 4;
            EXPECT_EQ(m.side(side).GetPlayer(i)->m_nControl == PLAYER_CONTROL_OFF, off) << side << " " << i;
        }
}
