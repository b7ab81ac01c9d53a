#include <gtest/gtest.h>
#include "RefereeFixture.h"
#include "game/ai/commands/PlayerCmd_Dribble.h"
#include "game/ai/commands/PlayerCmd_RunTo.h"
#include "game/ai/pools/AllPools.h"
#include "system/SoundManager.h"

namespace {

class Pools : public ::testing::Test {
protected:
    kvtest::RefereeMatch m;
    CTeam& team = m.side(0);
    CAIPool* pool(int i) { return team.GetPool(i); }
    CPlayer* player(int i) { return team.GetPlayer(i); }
};

}  // namespace

TEST_F(Pools, TheEighteenPoolsTypesLevelsAndCapacities) {
    // clang-format off
    const int type[AI_POOL_COUNT]     = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 8, 14};
    const int level[AI_POOL_COUNT]    = {5, 0, 0, 0, 0, 0, 0, 0, 2, 10, 10, 10, 10, 8, 11, 10, 10, 11};
    const int capacity[AI_POOL_COUNT] = {11, 1, 11, 11, 11, 11, 2, 1, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11};
    // clang-format on
    for (int i = 0; i < AI_POOL_COUNT; ++i) {
        EXPECT_EQ(pool(i)->GetType(), type[i]) << i;
        EXPECT_EQ(pool(i)->GetLevel(), level[i]) << i;
        EXPECT_EQ(pool(i)->m_nCapacity, capacity[i]) << i;
        EXPECT_EQ(pool(i)->m_pTeam, &team);
    }
    EXPECT_EQ(CTeamManager::GetPoolTypeByMatchState(1), -1);
    EXPECT_EQ(CTeamManager::GetPoolTypeByMatchState(10), AI_POOL_HALFTIME);
    EXPECT_EQ(CTeamManager::GetPoolTypeByMatchState(15), AI_POOL_ENTRANCE);
    EXPECT_EQ(CTeamManager::GetPoolTypeByMatchState(99), -1);
}

TEST_F(Pools, AddRemoveAndClean) {
    for (int i = 0; i < AI_POOL_COUNT; ++i) pool(i)->Clean();
    CAIPool* press = pool(AI_POOL_PRESS);
    CAIPool* mark = pool(AI_POOL_MARK);
    EXPECT_EQ(mark->Add(3), 1);
    EXPECT_EQ(mark->Add(3), 0);  // a member already
    EXPECT_EQ(press->Add(1), 1);
    EXPECT_EQ(press->Add(2), 1);
    // A full press pool refuses a third player, who stays where he was.
    EXPECT_EQ(press->Add(3), 0);
    EXPECT_EQ(player(3)->m_Status.pAIPool, mark);
    // Joining another pool leaves the first.
    EXPECT_EQ(pool(AI_POOL_SUPPORT)->Add(1), 1);
    EXPECT_EQ(press->GetCount(), 1);
    EXPECT_EQ(press->GetMember(0), player(2));
    EXPECT_EQ(press->Remove(7), -1);  // not a member: nothing changes
    EXPECT_EQ(press->GetCount(), 1);
    EXPECT_EQ(mark->Remove(3), 0);
    EXPECT_EQ(player(3)->m_Status.pAIPool, nullptr);
    // The go-for-ball pool never holds two players: the second takes the first one's place.
    CAIPool* go = pool(AI_POOL_GOFORBALL);
    EXPECT_EQ(go->Add(4), 1);
    EXPECT_EQ(go->Add(5), 1);
    EXPECT_EQ(go->GetCount(), 1);
    EXPECT_EQ(go->GetMember(0), player(5));
    EXPECT_EQ(player(4)->m_Status.pAIPool, nullptr);
    // A half-time member loses his pool when the emotion pool is cleaned: both report type 8.
    EXPECT_EQ(pool(AI_POOL_HALFTIME)->Add(6), 1);
    pool(AI_POOL_EMOTION)->Clean();
    EXPECT_EQ(player(6)->m_Status.pAIPool, nullptr);
    // Levels: a set piece (10) robs the formation pool (5), not the free kick (11).
    EXPECT_EQ(pool(AI_POOL_KICKOFF)->CanCover(AI_POOL_FORMATION), 1);
    EXPECT_EQ(pool(AI_POOL_KICKOFF)->CanCover(AI_POOL_FREEKICK), 0);
    EXPECT_EQ(pool(AI_POOL_KICKOFF)->CanCover(10), 0);
}

TEST_F(Pools, AssignAllPlayersByLevel) {
    for (int i = 0; i < AI_POOL_COUNT; ++i) pool(i)->Clean();
    pool(AI_POOL_FREEKICK)->Add(4);
    pool(AI_POOL_SUPPORT)->Add(5);
    player(9)->SetAvailable(0);
    team.AssignAllPlayerToPool(AI_POOL_KICKOFF, false, true);
    EXPECT_EQ(player(0)->m_Status.pAIPool, nullptr);                 // keeper left out
    EXPECT_EQ(player(4)->m_Status.pAIPool, pool(AI_POOL_FREEKICK));  // out-levels the kick-off
    EXPECT_EQ(player(5)->m_Status.pAIPool, pool(AI_POOL_KICKOFF));   // taken from a lower pool
    EXPECT_EQ(player(9)->m_Status.pAIPool, nullptr);                 // not available
    team.AssignAllPlayerToPool(AI_POOL_KICKOFF, true, false);
    EXPECT_EQ(player(0)->m_Status.pAIPool, pool(AI_POOL_KICKOFF));
    EXPECT_EQ(player(4)->m_Status.pAIPool, pool(AI_POOL_KICKOFF));  // moved always
}

TEST_F(Pools, StandInsRunEveryStateToItsEnd) {
    // The entrance walks its steps to the kick-off, laid out.
    m.Play();
    kvtest::ScriptedRandom draws;
    draws.AllowMore();  // commentary lines and layouts along the way; the steps are what this checks
    m.teams()->SetMatchState(MATCH_STATE_ENTRANCE, &m.side(0), 0, 0);
    int updates = 0;
    while (!(m.teams()->GetMatchState() == MATCH_STATE_KICKOFF && m.ss().nPlacementState == PLACEMENT_READY) &&
           updates < 3000) {
        m.ai.Update();
        updates++;
    }
    EXPECT_EQ(m.teams()->GetMatchState(), MATCH_STATE_KICKOFF);
    EXPECT_EQ(m.ss().nPlacementState, PLACEMENT_READY);
    // The five steps of the entrance at stadium 0 (each counted past its length), then the kick-off.
    EXPECT_EQ(updates, 301 + 301 + 308 + 401 + 151);
    EXPECT_TRUE(m.log.Has("camera SetEntranceMode 4 0"));
    // A throw-in: reaction, laid out with the ball at the spot in the thrower's keeping, thrown. The
    // kick-off was never taken: whoever went for its ball stops, as everybody does when play stops.
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) pool(AI_POOL_FORMATION)->ResetPlayer(m.side(s).GetPlayer(i));
    m.ss().pLastKicker = m.ss().pLastBallOwner = m.side(0).GetPlayer(8);
    m.teams()->SetMatchState(MATCH_STATE_THROWIN, &m.side(1), -30000, 86016);
    m.ball()->PutDownFootball(-31000, 90000);
    updates = 0;
    while (m.teams()->GetMatchState() == MATCH_STATE_THROWIN && updates < 1000) {
        m.ai.Update();
        updates++;
        if (m.ss().nPlacementState == PLACEMENT_READY) {
            EXPECT_EQ(m.ball()->m_vPos, M3DXVector3(-30000, 0, 86016));
            EXPECT_EQ(m.ss().pBallOwner, m.ss().pSetPieceTaker);
        }
    }
    EXPECT_EQ(m.teams()->GetMatchState(), MATCH_STATE_PLAY);
    EXPECT_EQ(m.ss().pLastKicker->m_pMyTeam, &m.side(1));
}

TEST_F(Pools, WhenPlayStopsTheOwnerLetsTheBallGoAndEverybodyStops) {
    // A dribbler at the touchline when the ball goes out would carry it on past the boards.
    m.Play();
    CPlayer* owner = player(7);
    owner->m_Status.vPos = M3DXVector3(-30000, 0, 84000);
    m.ball()->PutDownFootball(-30000, 84500);
    owner->GetBall();
    _DribbleCmdParam dribble = {1, M3DXVector3(-30000, 0, 120000)};
    owner->SetCommand(PLAYER_COMMAND_DRIBBLE, &dribble);
    ASSERT_TRUE(owner->IsBallOwner());
    ASSERT_FALSE(owner->IsCommandFinished());
    // A team-mate running up the touchline beside him.
    CPlayer* runner = player(9);
    runner->m_Status.vPos = M3DXVector3(-40000, 0, 84000);
    _RunToCmdParam run = {0, 0, 1, M3DXVector3(-40000, 0, 120000)};
    runner->SetCommand(PLAYER_COMMAND_RUNTO, &run);
    for (int i = 0; i < 3 && runner->m_Status.nState != PLAYER_STATE_RUNTO; ++i) runner->UpdatePlayerAI();
    ASSERT_EQ(runner->m_Status.nState, PLAYER_STATE_RUNTO);
    // And one turning to fetch the ball, who would run off once his turn is done.
    CPlayer* fetcher = player(5);
    fetcher->SetState(PLAYER_STATE_TURNON, nullptr);
    ASSERT_EQ(fetcher->m_Status.nState, PLAYER_STATE_TURNON);
    kvtest::ScriptedRandom draws;
    draws.AllowMore();
    m.teams()->SetMatchState(MATCH_STATE_THROWIN, &m.side(1), -30000, 86016);
    EXPECT_EQ(m.ss().pBallOwner, nullptr);
    EXPECT_TRUE(owner->GetCommand(PLAYER_COMMAND_DRIBBLE)->IsComplete());
    EXPECT_EQ(owner->m_Status.nCommand, PLAYER_COMMAND_EMOTION);  // he reacts to the stoppage instead
    EXPECT_EQ(m.ss().pLastBallOwner, owner);
    EXPECT_EQ(runner->m_Status.nState, PLAYER_STATE_WAIT);
    EXPECT_EQ(runner->m_Status.vVelocity, M3DXVector3());
    EXPECT_EQ(fetcher->m_Status.nState, PLAYER_STATE_WAIT);
    // A run begun after the stop (a tackle runs on once it ends) is ended while they react.
    runner->SetCommand(PLAYER_COMMAND_RUNTO, &run);
    for (int i = 0; i < 3 && runner->m_Status.nState != PLAYER_STATE_RUNTO; ++i) runner->UpdatePlayerAI();
    ASSERT_EQ(runner->m_Status.nState, PLAYER_STATE_RUNTO);
    team.GetPool(AI_POOL_EMOTION)->Update();
    EXPECT_EQ(runner->m_Status.nState, PLAYER_STATE_WAIT);
}

TEST(Chants, TheHomeTeamsCountry) {
    struct Case {
        int number, chant;
    } cases[] = {
        {3, 144},  {70, 144},  {89, 144},  {69, 137},  {90, 137},  // England (clubs 69 to 88)
        {11, 145}, {110, 145}, {129, 145}, {130, 137},             // France (109 to 128)
        {1, 146},  {150, 146}, {167, 146}, {168, 137},             // Germany (149 to 166)
        {47, 133}, {204, 133}, {223, 133}, {224, 137},             // Brazil (203 to 222)
        {2, 149},  {7, 149},   {16, 147},  {10, 136},  {46, 153}, {0, 137}, {300, 137},
    };
    for (const Case& c : cases) EXPECT_EQ(CSoundManager::TeamChantFor(c.number), c.chant) << c.number;
}

TEST_F(Pools, TheSoundManagerReadsTheMatch) {
    class Probe : public CSoundManager {
    public:
        int Home() const { return HomeTeamNumber(); }
        int BallX() const { return BallRenderX(); }
        int Count() const { return SetPieceCount(); }
    } probe;
    probe.SetTeamManager(m.teams());
    m.side(0).m_nTeamID = 75;
    EXPECT_EQ(probe.Home(), 76);
    m.ball()->PutDownFootball(32000, 0);
    m.ball()->UpdateFootBallAnimationInfo();
    EXPECT_EQ(probe.BallX(), 2000);
    static_cast<CPlacementEntrance*>(team.GetPool(AI_POOL_ENTRANCE))->Start();
    EXPECT_EQ(probe.Count(), 0);
}
