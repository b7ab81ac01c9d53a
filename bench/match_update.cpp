// One match update of the whole machinery: grid, match information, ball playback, every player's
// AI, fatigue and position, referee and shove, with the ball in flight; the formations are those of
// the sample content. And one update of open play between two computer sides, both team AIs running,
// between teams of the sample database.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include "BenchContent.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/FootBall.h"
#include "game/ai/InputManager.h"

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

// A new match between two computer sides, from the kick-off.
void KickOff(CAIManager& ai) {
    CDevice* device = ai.GetDevice();
    _NewMatchInfo& info = device->m_NewMatchInfo;
    info.nTeamID[0] = 11, info.nTeamID[1] = 57;
    info.nTimeType = 4;
    info.bAutoLineUp[0] = info.bAutoLineUp[1] = 1;
    ai.m_pInputManager->GetInput(0)->m_nTeam = -1;
    device->NewMatch(AI_TYPE_NORMAL, 0);
    info.nDifficulty = 3;
    CTeamManager* tm = ai.GetTeamManager();
    tm->m_Team[0].SetStartingLineUp();
    tm->SetMatchState(MATCH_STATE_KICKOFF, &tm->m_Team[0], 0, 0);
}

void BM_OpenPlayUpdate(benchmark::State& state) {
    CGame& game = SampleContent();
    static CKVCamera camera;
    game.m_pKVCamera = &camera;
    if (!GetGlobal()) SetGlobal(new CGlobal(&game));
    if (!CTournament::GetTournament()) (new CTournament())->LoadDBFromPak();
    std::srand(1);
    CAIManager ai;
    ai.SetGame(&game);
    while (ai.InitializeAIManagerByStep(nullptr) != 0) {
    }
    RequireContent(ai.GetDevice()->m_bFormationLoaded, "form.bin");
    RequireContent(ai.m_pAnimationManager->Initialize(nullptr), "the animation sets");
    KickOff(ai);
    const _TeamShareStatus& ss = ai.GetTeamManager()->m_ShareStatus;
    for (auto _ : state) {
        ai.Update();
        benchmark::DoNotOptimize(ai.m_pFootBall->m_vPos);
        if (ss.nMatchState >= MATCH_STATE_PERIOD_END && ss.nMatchState != MATCH_STATE_CARD &&
            ss.nMatchState != MATCH_STATE_INJURY) {
            // Half time: the benchmark measures play, so it kicks off again.
            state.PauseTiming();
            KickOff(ai);
            state.ResumeTiming();
        }
    }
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
