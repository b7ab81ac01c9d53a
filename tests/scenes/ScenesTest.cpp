// The scenes around the stoppages: the reaction and the celebration after a goal, how a scene ends by
// match state, the walk-on of the teams and the walk-off at the end of a period.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "../referee/RefereeFixture.h"
#include "game/ai/pools/AllPools.h"

namespace {

class Scenes : public ::testing::Test {
protected:
    kvtest::RefereeMatch m;
    CPlacementEmotion* emotion(int side) {
        return static_cast<CPlacementEmotion*>(m.side(side).GetPool(AI_POOL_EMOTION));
    }
    CPlacementEntrance* entrance(int side) {
        return static_cast<CPlacementEntrance*>(m.side(side).GetPool(AI_POOL_ENTRANCE));
    }
    // Updates until the placement or the match state changes; how many it took.
    int UpdatesWhile(int state, int placement, int limit = 2000) {
        int n = 0;
        while (m.ss().nMatchState == state && m.ss().nPlacementState == placement && n < limit) {
            m.ai.Update();
            n++;
        }
        return n;
    }
    // Side 1 has scored through its player of slot 9; side 0 kicks off.
    void GoalBySide1(int scorerSlot = 9) {
        m.Play();
        CTeam& scoring = m.side(1);
        _TeamGoalRecord r = {};
        r.nScorerID = scoring.GetPlayer(scorerSlot)->m_pDataBase->m_nPlayerID;
        r.nScorerTeam = 1;
        r.nAssistID = 0xFFFF;
        scoring.m_GoalRecord[scoring.m_nGoalRecords++] = r;
        m.ss().pLastKicker = scoring.GetPlayer(scorerSlot);
        m.teams()->SetMatchState(MATCH_STATE_KICKOFF_GOAL, &m.side(0), 0, 0);
    }
};

}  // namespace

TEST_F(Scenes, AGoalHasTwoScenesTheSecondScriptedOf210Frames) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();  // commentary and the goal scene's choices; the timing is what this checks
    GoalBySide1();
    ASSERT_EQ(m.ss().nPlacementState, PLACEMENT_BEGIN);
    EXPECT_EQ(emotion(0)->GetSceneCountLimit(), 2);
    EXPECT_EQ(emotion(0)->GetTimerLimit(), CPlacementEmotion::SCENE_UPDATES);
    // The first scene ends on the 51st update with the second scene.
    int first = 0;
    while (emotion(0)->GetSceneCounter() == 0 && first < 100) {
        m.ai.Update();
        first++;
    }
    EXPECT_EQ(first, 51);
    EXPECT_EQ(m.ss().nPlacementState, PLACEMENT_BEGIN);
    EXPECT_EQ(emotion(0)->GetTimerLimit(), 210);
    EXPECT_EQ(emotion(1)->GetTimerLimit(), 210);
    EXPECT_EQ(m.ss().pGoalScorer, m.side(1).GetPlayer(9));
    EXPECT_TRUE(m.log.Has("camera SetCeleberateMode 0 0"));
    EXPECT_EQ(m.ss().nCommentNo, 3);  // the goal's caption
    // The scripted scene lasts 210 frames, then the replay.
    EXPECT_EQ(UpdatesWhile(MATCH_STATE_KICKOFF_GOAL, PLACEMENT_BEGIN), 211);
    EXPECT_EQ(m.teams()->GetMatchState(), MATCH_STATE_KICKOFF_GOAL);
    EXPECT_EQ(m.ss().nPlacementState, PLACEMENT_SCENE_END);
    EXPECT_TRUE(m.log.Has("camera PopCameraMode 0 0"));
    EXPECT_EQ(emotion(0)->GetCount(), 0);
    EXPECT_EQ(emotion(1)->GetCount(), 0);
}

TEST_F(Scenes, ASkippedSceneGoesOnByMatchState) {
    struct Case {
        const char* name;
        int aiType, state, spotZ;
        int placement;  // after the skip
    };
    // clang-format off
    const Case cases[] = {
        {"card: the card is shown",           AI_TYPE_NORMAL,   MATCH_STATE_CARD,     0,      PLACEMENT_PREPARE},
        {"injury: the player is treated",     AI_TYPE_NORMAL,   MATCH_STATE_INJURY,   0,      PLACEMENT_PREPARE},
        {"offside: the replay",               AI_TYPE_NORMAL,   MATCH_STATE_OFFSIDE,  0,      PLACEMENT_SCENE_END},
        {"goal kick after a shot: replay",    AI_TYPE_NORMAL,   MATCH_STATE_GOALKICK, 22784,  PLACEMENT_SCENE_END},
        {"goal kick from wide: laid out",     AI_TYPE_NORMAL,   MATCH_STATE_GOALKICK, -22785, PLACEMENT_READY},
        {"throw-in: laid out",                AI_TYPE_NORMAL,   MATCH_STATE_THROWIN,  86016,  PLACEMENT_READY},
        {"free kick: laid out",               AI_TYPE_NORMAL,   MATCH_STATE_FREEKICK, 0,      PLACEMENT_READY},
        {"corner: laid out",                  AI_TYPE_NORMAL,   MATCH_STATE_CORNER,   86016,  PLACEMENT_READY},
        {"card in practice: laid out",        AI_TYPE_ALL_PLAYERS, MATCH_STATE_CARD,  0,      PLACEMENT_READY},
        {"offside in practice: laid out",     AI_TYPE_ALL_PLAYERS, MATCH_STATE_OFFSIDE, 0,    PLACEMENT_READY},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::RefereeMatch match(c.aiType);
        kvtest::ScriptedRandom draws;
        draws.AllowMore();  // commentary; the step is what this checks
        match.Play();
        match.side(1).m_nLastCardSlot = 5;
        match.teams()->SetMatchState(c.state, &match.side(0), -120064, c.spotZ);
        ASSERT_EQ(match.ss().nPlacementState, PLACEMENT_BEGIN);
        match.side(0).GetPool(AI_POOL_EMOTION)->Skip();
        EXPECT_EQ(match.ss().nMatchState, c.state);
        EXPECT_EQ(match.ss().nPlacementState, c.placement);
    }
}

TEST_F(Scenes, ASkippedGoalSceneStartsTheScriptedOneThenTheReplay) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();  // commentary and the goal scene's choices
    GoalBySide1();
    m.ss().bPenaltyInProgress = 1;
    emotion(0)->Skip();
    EXPECT_EQ(m.ss().nPlacementState, PLACEMENT_BEGIN);
    EXPECT_EQ(m.ss().nCommentNo, 34);  // the caption of a goal from the spot
    EXPECT_EQ(emotion(0)->GetSceneCounter(), 1);
    EXPECT_EQ(emotion(0)->GetTimerLimit(), 210);
    emotion(0)->Skip();
    EXPECT_EQ(m.ss().nPlacementState, PLACEMENT_SCENE_END);
}

TEST_F(Scenes, TheReactionTimesItsSceneAndTheFirstShootOutKickHasNone) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();  // commentary
    m.Play();
    m.teams()->SetMatchState(MATCH_STATE_THROWIN, &m.side(1), -30000, 86016);
    EXPECT_EQ(emotion(1)->GetSceneCountLimit(), 1);
    EXPECT_EQ(UpdatesWhile(MATCH_STATE_THROWIN, PLACEMENT_BEGIN), 51);
    // Laid out; without animations the computer's thrower may throw in the same update.
    EXPECT_GE(m.ss().nPlacementState, PLACEMENT_READY);
    // Every member walks on the spot meanwhile; the injured fouled player lies.
    m.Play();
    m.ss().bInjuryPending = 1;
    m.ss().pFouledPlayer = m.side(0).GetPlayer(7);
    m.teams()->SetMatchState(MATCH_STATE_FREEKICK, &m.side(0), 0, 0);
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i)
        EXPECT_EQ(m.side(0).GetPlayer(i)->m_Status.nCommand, PLAYER_COMMAND_EMOTION) << i;
    m.Play(5);
    m.ss().bInjuryPending = 0;
    m.ss().nShootOutKick = 0;
    m.teams()->SetMatchState(MATCH_STATE_PENALTY, &m.side(0), 0, 0);
    EXPECT_EQ(emotion(0)->GetTimerLimit(), 0);
    EXPECT_EQ(UpdatesWhile(MATCH_STATE_PENALTY, PLACEMENT_BEGIN), 1);
}

TEST_F(Scenes, TheScoringSideGathersWhereTheScorerRuns) {
    {
        kvtest::ScriptedRandom draws;
        draws.AllowMore();  // commentary on the way in
        GoalBySide1();
    }
    CTeam& scoring = m.side(1);
    // The scorer at the touchline side of the pitch, a team-mate in the attacking third, one behind.
    CPlayer* scorer = scoring.GetPlayer(9);
    scorer->m_Status.vPos = scoring.ToPitch(M3DXVector3(100000, 0, 20000));
    scoring.GetPlayer(8)->m_Status.vPos = scoring.ToPitch(M3DXVector3(6 * FORM_CELL, 0, 0));
    scoring.GetPlayer(4)->m_Status.vPos = scoring.ToPitch(M3DXVector3(-20000, 0, 0));
    kvtest::ScriptedRandom draws;
    draws.Plan(0, 7000, 2500);  // the gathering cell by the middle of the touchline
    for (int slot = 0; slot < CTeam::PLAYER_COUNT; ++slot) {
        CPlayer* p = scoring.GetPlayer(slot);
        if (p == scorer || scoring.PosToGrid(p->m_Status.vPos.x) >= 6) continue;
        draws.Plan(0, 1, slot == 4 ? 1 : 0);  // only slot 4 walks on the spot first
    }
    emotion(1)->EmotionGoal();
    int gx = scoring.GridToPos(8), gz = scoring.GridToPos(10);
    int sx = scoring.GridToPos(5), sz = scoring.GridToPos(8);
    const _CoachCommand* s = emotion(1)->GetList(9);
    EXPECT_EQ(s[0].nCommand, PLAYER_COMMAND_RUNTO);
    EXPECT_EQ(s[0].a, sx);
    EXPECT_EQ(s[0].c, sz);
    EXPECT_EQ(s[1].nCommand, PLAYER_COMMAND_EMOTION);
    EXPECT_EQ(s[1].a, 1);
    const _CoachCommand* forward = emotion(1)->GetList(8);
    EXPECT_EQ(forward[0].nCommand, PLAYER_COMMAND_RUNTO);
    EXPECT_EQ(forward[0].a, gx);
    EXPECT_EQ(forward[0].c, gz);
    EXPECT_EQ(forward[1].a, 1);
    const _CoachCommand* back = emotion(1)->GetList(4);
    EXPECT_EQ(back[0].nCommand, PLAYER_COMMAND_EMOTION);
    EXPECT_EQ(back[0].a, 11);
    EXPECT_EQ(back[0].b, CPlacementEmotion::NO_POINT);
    EXPECT_EQ(back[1].a, 1);
    const _CoachCommand* keeper = emotion(1)->GetList(0);
    EXPECT_EQ(keeper[0].a, 1);
    EXPECT_EQ(keeper[1].nCommand, 0);
}

TEST_F(Scenes, TheScorerFarFromTheCornerFlagRunsUpToItThenCelebrates) {
    {
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        GoalBySide1();
    }
    CTeam& scoring = m.side(1);
    CPlayer* scorer = scoring.GetPlayer(9);
    // Cell (13, -8) lies 100,000 ahead of him along x.
    M3DXVector3 own(scoring.GridToPos(13), 0, scoring.GridToPos(-8));
    scorer->m_Status.vPos = M3DXVector3(own.x - scoring.ConvertPos(100000), 0, own.z);
    for (int slot = 0; slot < CTeam::PLAYER_COUNT; ++slot)
        if (slot != 9) scoring.GetPlayer(slot)->m_Status.vPos = scoring.ToPitch(M3DXVector3(8 * FORM_CELL, 0, 0));
    kvtest::ScriptedRandom draws{{0, 7000, 2501}, {0, 1, 0}, {0, 1, 1}};  // corner flag, -z, run first
    emotion(1)->EmotionGoal();
    const _CoachCommand* s = emotion(1)->GetList(9);
    ASSERT_EQ(s[0].nCommand, PLAYER_COMMAND_RUNTO);
    EXPECT_EQ(s[0].a, own.x - scoring.ConvertPos(35000));
    EXPECT_EQ(s[0].c, own.z);
    EXPECT_EQ(s[1].nCommand, PLAYER_COMMAND_EMOTION);
    EXPECT_EQ(s[1].a, 7);
    EXPECT_EQ(s[1].b, own.x);
    EXPECT_EQ(s[1].c, own.z);
    EXPECT_EQ(s[2].a, 1);
    // Everybody else, in the attacking third, runs to the corner flag.
    const _CoachCommand* mate = emotion(1)->GetList(3);
    EXPECT_EQ(mate[0].nCommand, PLAYER_COMMAND_RUNTO);
    EXPECT_EQ(mate[0].a, scoring.GridToPos(16));
    EXPECT_EQ(mate[0].c, scoring.GridToPos(-10));
}

TEST_F(Scenes, TheConcedingSideLamentsByItsDraws) {
    {
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        GoalBySide1();
    }
    struct Case {
        int e;
        std::vector<int> kinds;  // the emotions in order
    };
    // clang-format off
    const Case cases[] = {
        {0,    {9}},      {1999, {9}},
        {2000, {11, 9}},  {4499, {11, 9}},
        {4500, {14}},     {5999, {14}},
        {6000, {11, 14}}, {8999, {11, 14}},
    };
    // clang-format on
    kvtest::ScriptedRandom draws;
    draws.Plan(0, 7000, 0);
    draws.Plan(0, 9000, 7000);  // the keeper: the dejected pose
    for (int slot = 1; slot < CTeam::PLAYER_COUNT; ++slot) draws.Plan(0, 9000, cases[(slot - 1) % 8].e);
    emotion(0)->EmotionGoal();
    EXPECT_EQ(emotion(0)->GetList(0)[0].a, 9);
    for (int slot = 1; slot < CTeam::PLAYER_COUNT; ++slot) {
        const Case& c = cases[(slot - 1) % 8];
        SCOPED_TRACE(c.e);
        const _CoachCommand* list = emotion(0)->GetList(slot);
        for (size_t k = 0; k < c.kinds.size(); ++k) {
            EXPECT_EQ(list[k].nCommand, PLAYER_COMMAND_EMOTION);
            EXPECT_EQ(list[k].a, c.kinds[k]);
            if (c.kinds[k] == 14) {
                EXPECT_EQ(list[k].b, 60);  // its length
            }
        }
        EXPECT_EQ(list[c.kinds.size()].nCommand, 0);
    }
}

TEST_F(Scenes, AfterAnOwnGoalTheScorerTakesTheKeepersPart) {
    m.Play();
    CTeam& conceding = m.side(0);
    _TeamGoalRecord r = {};
    r.nScorerID = conceding.GetPlayer(4)->m_pDataBase->m_nPlayerID;
    r.nScorerTeam = 0;
    m.side(1).m_GoalRecord[m.side(1).m_nGoalRecords++] = r;
    {
        kvtest::ScriptedRandom draws;
        draws.AllowMore();
        m.teams()->SetMatchState(MATCH_STATE_KICKOFF_GOAL, &conceding, 0, 0);
    }
    kvtest::ScriptedRandom draws;
    draws.Plan(0, 7000, 0);
    // Slots 1 to 10 in turn; for the scorer 0 is the angry pose, for the others a dejected one.
    for (int slot = 1; slot < CTeam::PLAYER_COUNT; ++slot) draws.Plan(0, 9000, 0);
    emotion(0)->EmotionGoal();
    EXPECT_EQ(m.ss().pGoalScorer, conceding.GetPlayer(4));
    EXPECT_EQ(emotion(0)->GetList(4)[0].a, 13);
    EXPECT_EQ(emotion(0)->GetList(0)[0].nCommand, 0);  // the keeper stays
}

TEST_F(Scenes, WithoutTheStaggeredFlagEverybodyLeavesTheTunnelAt300Frames) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();  // the lanes and the crowd; the timers are what this checks
    m.device()->m_NewMatchInfo.nStadium = 1;
    ASSERT_EQ(CPlacementEntrance::GetStadiumEntrance(1).bStaggered, 0);
    m.Play();
    m.teams()->SetMatchState(MATCH_STATE_ENTRANCE, &m.side(0), 0, 0);
    EXPECT_EQ(entrance(0)->GetStep(), 0);
    EXPECT_EQ(entrance(0)->GetStepLength(), 800);
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            const CPlayer* p = m.side(s).GetPlayer(i);
            EXPECT_EQ(p->m_Status.vPos.z, (516 + 30 * i - 2) * 256);
            EXPECT_EQ(p->m_Status.vPos.x, s == 1 ? 3584 - 512 : -3584 - 512);
        }
    for (int n = 0; n < 299; ++n) m.ai.Update();
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i)
            EXPECT_NE(m.side(s).GetPlayer(i)->m_Status.nCommand, PLAYER_COMMAND_EMOTION) << s << " " << i;
    m.ai.Update();
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i)
            EXPECT_EQ(m.side(s).GetPlayer(i)->m_Status.nCommand, PLAYER_COMMAND_EMOTION) << s << " " << i;
}

TEST_F(Scenes, WithTheStaggeredFlagTheyLeaveOneAfterAnother) {
    m.device()->m_NewMatchInfo.nStadium = 0;
    ASSERT_EQ(CPlacementEntrance::GetStadiumEntrance(0).bStaggered, 1);
    kvtest::ScriptedRandom draws;
    draws.AllowMore();  // the commentary before the scene
    m.Play();
    m.teams()->SetMatchState(MATCH_STATE_ENTRANCE, &m.side(0), 0, 0);
    EXPECT_EQ(entrance(0)->GetStepLength(), 300);
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) EXPECT_EQ(entrance(1)->GetTimer(i), 40 * i) << i;
}

TEST_F(Scenes, TheEntranceStepsByStadiumKind) {
    struct Case {
        int stadium;
        int lengths[5];
    };
    // clang-format off
    const Case cases[] = {
        {0, {300, 300, 307, 400, 150}},  // staggered, straight on
        {1, {800, 300, 307, 400, 150}},  // together, between the benches
        {2, {300, 600, 307, 400, 150}},  // staggered, down the touchline
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stadium);
        kvtest::RefereeMatch match;
        kvtest::ScriptedRandom draws;
        draws.AllowMore();  // lanes, poses and the crowd; the lengths are what this checks
        match.device()->m_NewMatchInfo.nStadium = static_cast<uint16_t>(c.stadium);
        match.Play();
        match.teams()->SetMatchState(MATCH_STATE_ENTRANCE, &match.side(0), 0, 0);
        auto* e = static_cast<CPlacementEntrance*>(match.side(0).GetPool(AI_POOL_ENTRANCE));
        for (int step = 0; step < 5; ++step) {
            ASSERT_EQ(match.ss().nMatchState, MATCH_STATE_ENTRANCE);
            EXPECT_EQ(e->GetStep(), step);
            EXPECT_EQ(e->GetStepLength(), c.lengths[step]);
            int n = 0;
            while (match.ss().nMatchState == MATCH_STATE_ENTRANCE && e->GetStep() == step && n < 2000) {
                match.ai.Update();
                n++;
            }
            EXPECT_EQ(n, c.lengths[step] + 1) << "step " << step;
        }
        EXPECT_EQ(match.ss().nMatchState, MATCH_STATE_KICKOFF);
    }
}

TEST_F(Scenes, TheLineUpAndTheWayToTheSpots) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    m.device()->m_NewMatchInfo.nStadium = 1;
    m.Play();
    m.teams()->SetMatchState(MATCH_STATE_ENTRANCE, &m.side(0), 0, 0);
    entrance(0)->Skip();
    ASSERT_EQ(entrance(0)->GetStep(), 1);
    // Out of the tunnel by the benches: the cut to the pitch finds everybody already walking on.
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            const _PlayerStatus& st = m.side(s).GetPlayer(i)->m_Status;
            EXPECT_EQ(st.nState, PLAYER_STATE_EMOTION) << s << ":" << i;
            EXPECT_EQ(st.vDest.z, 43008) << s << ":" << i;
        }
    entrance(0)->Skip();
    ASSERT_EQ(entrance(0)->GetStep(), 2);
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            const CPlayer* p = m.side(s).GetPlayer(i);
            int x = 3584 + 2560 * i - 256;
            EXPECT_EQ(p->m_Status.vPos, M3DXVector3(s == 1 ? x : -x, 0, 0x7000));
            EXPECT_EQ(p->m_Status.nFacing, 0x8000);
            EXPECT_EQ(p->m_Status.nCommand, PLAYER_COMMAND_EMOTION);
        }
    entrance(0)->Skip();
    ASSERT_EQ(entrance(0)->GetStep(), 3);
    // The keeper's line is far: he runs; every spot is also the destination.
    CTeam& team = m.side(0);
    EXPECT_EQ(team.GetPlayer(0)->m_Status.nCommand, PLAYER_COMMAND_RUNTO);
    EXPECT_EQ(team.GetPlayer(0)->m_Status.vDest, team.ToPitch(M3DXVector3(-CFootBall::GOAL_LINE_X, 0, 0)));
    const CPlayer* p = team.GetPlayer(10);
    EXPECT_EQ(p->m_Status.vDest,
              team.ToPitch(M3DXVector3(p->m_FormationSpot[0] * FORM_CELL, 0, p->m_FormationSpot[1] * FORM_CELL)));
    entrance(0)->Skip();
    ASSERT_EQ(entrance(0)->GetStep(), 4);
    EXPECT_EQ(team.GetPlayer(9)->m_Status.nState, PLAYER_STATE_WARMUP);
    EXPECT_EQ(team.GetPlayer(10)->m_Status.nState, PLAYER_STATE_WARMUP);
    EXPECT_NE(m.side(1).GetPlayer(10)->m_Status.nState, PLAYER_STATE_WARMUP);
    entrance(0)->Skip();
    EXPECT_EQ(m.ss().nMatchState, MATCH_STATE_KICKOFF);
}

TEST_F(Scenes, AtTheEndOfAPeriodEverybodyWalksOffForItsTime) {
    kvtest::ScriptedRandom draws;
    draws.AllowMore();  // commentary and the points of the cell
    m.Play();
    m.teams()->SetMatchState(MATCH_STATE_PERIOD_END, &m.side(0), -1, -1);
    EXPECT_EQ(UpdatesWhile(MATCH_STATE_PERIOD_END, PLACEMENT_BEGIN), 51);
    ASSERT_EQ(m.ss().nPlacementState, PLACEMENT_READY);
    for (int s = 0; s < 2; ++s) {
        auto* pool = m.side(s).GetPool(AI_POOL_HALFTIME);
        EXPECT_EQ(pool->GetCount(), CTeam::PLAYER_COUNT);
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i)
            EXPECT_EQ(m.side(s).GetPlayer(i)->m_Status.nCommand, PLAYER_COMMAND_EMOTION) << s << " " << i;
    }
    int startZ[2][CTeam::PLAYER_COUNT];
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) startZ[s][i] = m.side(s).GetPlayer(i)->m_Status.vPos.z;
    // The walk-off counted its first frame on the update that began it.
    EXPECT_EQ(UpdatesWhile(MATCH_STATE_PERIOD_END, PLACEMENT_READY), 300);
    EXPECT_NE(m.ss().nPlacementState, PLACEMENT_READY);
    // Both sides, keepers too, head over the same touchline by the middle and are on their way.
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            const _PlayerStatus& st = m.side(s).GetPlayer(i)->m_Status;
            SCOPED_TRACE(std::to_string(s) + ":" + std::to_string(i));
            EXPECT_GE(st.vDest.z, CFootBall::TOUCH_LINE_Z);
            EXPECT_LE(std::abs(st.vDest.x), 16 * 256);
            EXPECT_GT(st.vPos.z, startZ[s][i] + 10000);
        }
}
