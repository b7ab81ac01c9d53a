// Whole computer matches played headless as kvmatch --matches plays them, through the game's own match
// frame: from the entrance to the final whistle at time type 4, one update a frame on the virtual clock
// at the game's 30 frames a second, without drawing, each match from the next seed on machinery of its
// own. Reports the match updates a second (the goal is 20,000 on one core) and the process's peak
// resident memory (the goal is under 64 MB). The set-up of each match is not timed.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include "BenchContent.h"
#include "Runner.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/Tournament.h"

namespace {

void BM_WholeMatch(benchmark::State& state) {
    CGame& game = SampleContent();
    static CKVCamera camera;
    game.m_pKVCamera = &camera;
    if (!GetGlobal()) SetGlobal(new CGlobal(&game));
    if (!CTournament::GetTournament()) (new CTournament())->LoadDBFromPak();
    kvmatch::MatchSetup setup;
    setup.timeType = 4;
    setup.watch = true;
    unsigned seed = 1;
    _LoadedAnimationSets sets;  // read for the first match and handed on, as kvmatch's batches do
    long long updates = 0;
    int ended = 0, matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::srand(seed);
        CAIManager* ai = kvmatch::BuildMachinery(game, setup, &sets);
        RequireContent(ai != nullptr, "form.bin");
        kvmatch::MatchRun run;
        run.seed = seed;
        run.maxUpdates = 4 * 4800;
        run.report = kvmatch::Report::NONE;
        state.ResumeTiming();
        kvmatch::MatchReport r = kvmatch::PlayWholeMatch(game, *ai, run);
        state.PauseTiming();
        updates += r.updates;
        ended += r.ended;
        ++matches;
        ++seed;
        ai->m_pAnimationManager->HandOverAnimationSets(&sets);
        ai->ReleaseAIManager();
        delete ai;
        state.ResumeTiming();
    }
#ifdef KAVRIN_BENCH_PROFILED
    state.SetLabel("whole matches at time type 4, 30 frames a second, not drawn, library optimised from a profile");
#else
    state.SetLabel("whole matches at time type 4, 30 frames a second, not drawn");
#endif
    state.SetItemsProcessed(updates);
    state.counters["updates_a_second"] = benchmark::Counter(static_cast<double>(updates), benchmark::Counter::kIsRate);
    state.counters["updates_a_match"] = matches ? static_cast<double>(updates) / matches : 0;
    state.counters["ended"] = ended;
    state.counters["peak_MiB"] = kvmatch::PeakMemoryMiB();
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace
