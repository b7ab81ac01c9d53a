// One match update of the practice without team AIs (side 0's number 10 and side 1's keeper, the only
// two players that match type puts on the pitch): grid, match information, ball playback, both players'
// AI, fatigue and position, referee and shove, with the ball in flight. One update of open play between
// two computer elevens of the sample database through the match frame, both team AIs running. And the
// flight of a kicked ball worked out.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include "BenchMatch.h"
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
    bench::Machinery m;
    m.Start(AI_TYPE_NO_TEAM_AI);
    CAIManager& ai = m.ai;
    Kick(*ai.m_pFootBall);
    if (!ai.m_pFootBall->IsBallMoving()) return state.SkipWithError("the ball is not in flight");
    if (bench::PlayersOnPitch(ai) != 2) return state.SkipWithError("the practice does not have its two players");
    for (auto _ : state) {
        if (!ai.m_pFootBall->IsBallMoving()) Kick(*ai.m_pFootBall);
        ai.Update();
        benchmark::DoNotOptimize(ai.m_pFootBall->m_vPos);
    }
    state.SetLabel("no team AI, two players, the ball in flight");
}
BENCHMARK(BM_MatchUpdate);

// Checked to be in play with 22 players before it times; the share of timed updates in open play (the
// rest are the restarts play brings) is reported. The replays a stoppage shows run untimed, as does a
// new kick-off when a period ends.
void BM_OpenPlayUpdate(benchmark::State& state) {
    bench::Machinery m;
    CAIManager& ai = m.ai;
    if (!m.BeginOpenPlay()) return state.SkipWithError("the kick-off was not taken");
    if (bench::PlayersOnPitch(ai) != 22) return state.SkipWithError("the two elevens are not on the pitch");
    long long updates = 0, inPlay = 0;
    for (auto _ : state) {
        m.frame.Update();
        benchmark::DoNotOptimize(ai.m_pFootBall->m_vPos);
        ++updates;
        inPlay += bench::InOpenPlay(ai);
        if (ai.IsReplaying() || bench::PeriodOver(ai)) {
            state.PauseTiming();
            m.PastReplay();
            if (bench::PeriodOver(ai) && !m.BeginOpenPlay()) state.SkipWithError("the kick-off was not taken");
            state.ResumeTiming();
        }
    }
    state.SetLabel("open play, 22 players");
    state.counters["in_play"] = updates ? static_cast<double>(inPlay) / updates : 0;
}
BENCHMARK(BM_OpenPlayUpdate);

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
