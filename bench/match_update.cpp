// One match update of the whole machinery: grid, match information, ball playback, every player's
// AI, fatigue and position, referee and shove, with the ball in flight.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include "FormationWriter.h"
#include "game/ai/AIManager.h"
#include "game/ai/FootBall.h"

namespace {

std::vector<uint8_t> Formations() {
    kvtools::FormationFile f = kvtools::DefaultFormationGrid();
    const int8_t base[10][2] = {{-11, -7}, {-12, -2}, {-12, 2}, {-11, 7}, {-5, -7},
                                {-6, -2},  {-6, 2},   {-5, 7},  {-1, -2}, {-1, 2}};
    for (int i = 0; i < FORM_COUNT; ++i) f.formations.push_back(kvtools::BuildFormation(4, 4, 2, base, f));
    return kvtools::WriteFormationFile(f);
}

void Kick(CFootBall& ball) {
    ball.m_nState = FOOTBALL_PASS;
    ball.m_nCurFrame = 0;
    ball.m_nTargetFrame = CFootBall::MAX_FRAME;
    ball.m_nDestFrame = -1;
    ball.CalFuturePhysicalInfo(ball.m_vPos, M3DXVector3(std::rand() % 3000 - 1500, -400, std::rand() % 3000 - 1500), 0);
    ball.m_nCurFrame = 0;
}

void BM_MatchUpdate(benchmark::State& state) {
    std::srand(1);
    CAIManager ai;
    while (ai.InitializeAIManagerByStep(nullptr) != 0) {
    }
    std::vector<uint8_t> form = Formations();
    ai.GetDevice()->ParseFormationInfo(form.data(), static_cast<int>(form.size()));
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
