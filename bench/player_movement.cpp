// One update of the 22 players' AI, fatigue and position, as the match runs them: every player on the
// pitch runs to points (turning, ramping his speed, arriving, waiting), watches a ball in flight with
// the ball-winning checks, and tires; the key-frame records and formations are the sample content's.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include "BenchContent.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/TeamManager.h"

namespace {

// A ground pass through the kick entry toward a random point.
void Kick(CFootBall& ball) {
    ball.SetBallOutTo(FOOTBALL_PASS, std::rand() % 200000 - 100000, std::rand() % 140000 - 70000, 0, 0, 0, 0);
}

void SendOff(CPlayer& p) {
    _RunToCmdParam run = {0, std::rand() % 4, 1,
                          M3DXVector3(std::rand() % 200000 - 100000, 0, std::rand() % 140000 - 70000)};
    p.SetCommand(PLAYER_COMMAND_RUNTO, &run);
}

void BM_PlayersUpdate(benchmark::State& state) {
    CGame& game = SampleContent();
    static CGlobal global(&game);
    SetGlobal(&global);
    std::srand(1);
    CAIManager ai;
    while (ai.InitializeAIManagerByStep(nullptr) != 0) {
    }
    RequireContent(ai.GetDevice()->m_bFormationLoaded, "form.bin");
    RequireContent(ai.m_pAnimationManager->Initialize(nullptr) != 0, "the animation sets and KeyFrameInfo.dat");
    ai.GetDevice()->NewMatch(AI_TYPE_NO_TEAM_AI, 0);
    CTeamManager* tm = ai.GetTeamManager();
    tm->SetMatchState(MATCH_STATE_PLAY, &tm->m_Team[0], 0, 0);
    CFootBall& ball = *ai.m_pFootBall;
    for (auto _ : state) {
        // Play goes on: a ball that stopped or left the pitch is kicked again from the middle.
        tm->m_ShareStatus.nMatchState = MATCH_STATE_PLAY;
        if (!CFootBall::IsInsidePitch(ball.m_vPos)) ball.PutDownFootball(0, 0);
        if (!ball.IsBallMoving()) Kick(ball);
        for (CTeam& team : tm->m_Team)
            for (CPlayer& p : team.m_Players) {
                if (p.m_Status.nCommand != PLAYER_COMMAND_RUNTO && std::rand() % 8 == 0) SendOff(p);
                p.UpdatePlayerAI();
                p.UpdateFatigue();
                p.UpdatePosition();
            }
        benchmark::DoNotOptimize(tm->m_Team[0].m_Players[5].m_Status.vPos);
        // The frame's other work keeps the ball and the players' view of it moving.
        ball.UpdateBallInfo();
        tm->UpdateInfo();
    }
    SetGlobal(nullptr);
}
BENCHMARK(BM_PlayersUpdate);

}  // namespace
