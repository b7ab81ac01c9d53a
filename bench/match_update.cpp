// One match update of the whole machinery: grid, match information, ball playback, every player's
// AI, fatigue and position, referee and shove, with the ball in flight; the formations are those of
// the sample content.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include "BenchContent.h"
#include "game/ai/AIManager.h"
#include "game/ai/FootBall.h"

namespace {

void Kick(CFootBall& ball) {
    ball.m_nState = FOOTBALL_PASS;
    ball.m_nCurFrame = 0;
    ball.m_nTargetFrame = CFootBall::MAX_FRAME;
    ball.m_nDestFrame = -1;
    ball.CalFuturePhysicalInfo(ball.m_vPos, M3DXVector3(std::rand() % 3000 - 1500, -400, std::rand() % 3000 - 1500), 0);
    ball.m_nCurFrame = 0;
}

void BM_MatchUpdate(benchmark::State& state) {
    SampleContent();
    std::srand(1);
    CAIManager ai;
    while (ai.InitializeAIManagerByStep(nullptr) != 0) {
    }
    RequireContent(ai.GetDevice()->m_bFormationLoaded, "form.bin");
    ai.GetDevice()->NewMatch(AI_TYPE_NO_TEAM_AI, 0);
    for (auto _ : state) {
        if (!ai.m_pFootBall->IsBallMoving()) Kick(*ai.m_pFootBall);
        ai.Update();
        benchmark::DoNotOptimize(ai.m_pFootBall->m_vPos);
    }
}
BENCHMARK(BM_MatchUpdate);

void BM_FreeFlight(benchmark::State& state) {
    CFootBall ball;
    for (auto _ : state) {
        ball.ResetStatus();
        Kick(ball);
        benchmark::DoNotOptimize(ball.m_nFrameCount);
    }
}
BENCHMARK(BM_FreeFlight);

}  // namespace
