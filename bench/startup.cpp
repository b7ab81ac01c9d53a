// Start-up of the game, headless over the sample content, each run a process of its own with a new
// user folder (a machine's first run): from launch to the first frame, that first frame (the logo's,
// which has the driver compile its shaders when its cache is cold), and from launch to the title's
// first frame. With a cold shader cache (a new, empty cache folder) and a warm one (the same folder
// the second time). The frames run back to back on the virtual clock, so the times are the work
// alone. Reported, never asserted; the driver is left as it is.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "host/Host.h"

extern char** environ;

namespace {

const int kRuns = 3;           // each figure is the median of three processes
const int kFrameLimit = 2000;  // the title comes within them

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The child: the game until its title, then the clock readings of the first frame's start, the second
// frame's start and the title's first frame (steady clock, nanoseconds), or nothing when the title
// never came.
int RunToTitle(const char* home) {
    host::ResetConfig();
    host::Config& cfg = host::GetConfig();
    cfg.headless = cfg.headlessForced = true;
    cfg.frames = kFrameLimit;
    cfg.locale = "en";
    cfg.resDir = KAVRIN_BENCH_RES_DIR;
    cfg.homeDir = home;
    int64_t first = 0, second = 0, title = 0;
    cfg.onFrame = [&](int frame) {
        const int64_t now = NowNs();
        if (frame == 1) first = now;
        if (frame == 2) second = now;
        CGame* g = g_pGameApp;
        CGameState* state = g ? g->GetCurrenState() : nullptr;
        if (!title && state && g->GetCurrenGameState() == CGameState::GS_MENU &&
            state->m_nRunState != CGameState::RS_LOADING) {
            title = now;
            host::RequestQuit();
        }
    };
    // The game's own log goes to standard output; only the readings belong there.
    std::fflush(stdout);
    const int saved = dup(1);
    if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 1), std::fclose(null);
    char name[] = "kavrin";
    char* argv[] = {name, nullptr};
    OspMain(1, argv);
    std::fflush(stdout);
    dup2(saved, 1);
    if (title) std::printf("%lld %lld %lld\n", (long long)first, (long long)second, (long long)title);
    return title ? 0 : 1;
}

struct Start {
    double toFirstFrame = 0, firstFrame = 0, toTitle = 0;  // ms
};

// This program run again with --run, with cacheDir as the driver's shader cache; false when it did
// not reach the title.
bool Launch(const std::string& cacheDir, Start& out) {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return false;
    exe[n] = 0;
    char home[] = "/tmp/kvbench-startup-XXXXXX";
    if (!mkdtemp(home)) return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "MESA_SHADER_CACHE_DIR=", 22) != 0) env.emplace_back(*e);
    env.push_back("MESA_SHADER_CACHE_DIR=" + cacheDir);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    char run[] = "--run";
    char* argv[] = {exe, run, home, nullptr};
    pid_t pid = 0;
    const int64_t launched = NowNs();
    const bool spawned = posix_spawn(&pid, exe, &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    std::string text;
    char buf[256];
    ssize_t got;
    while ((got = read(pipeFd[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(got));
    close(pipeFd[0]);
    int status = 0;
    const bool ok = spawned && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::string rm = std::string("rm -rf '") + home + "'";
    if (std::system(rm.c_str()) != 0) std::fprintf(stderr, "startup: %s not removed\n", home);
    long long first = 0, second = 0, title = 0;
    if (!ok || std::sscanf(text.c_str(), "%lld %lld %lld", &first, &second, &title) != 3) return false;
    out.toFirstFrame = (first - launched) / 1e6;
    out.firstFrame = (second - first) / 1e6;
    out.toTitle = (title - launched) / 1e6;
    return true;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_Startup(benchmark::State& state, bool warm) {
    std::vector<double> toFirst, first, toTitle;
    for (auto _ : state) {
        for (int k = 0; k < kRuns; ++k) {
            char cache[] = "/tmp/kvbench-shaders-XXXXXX";
            if (!mkdtemp(cache)) return state.SkipWithError("no cache folder");
            Start s;
            // A warm cache is one the same start filled before.
            bool ok = (!warm || Launch(cache, s)) && Launch(cache, s);
            const std::string rm = std::string("rm -rf '") + cache + "'";
            if (std::system(rm.c_str()) != 0) std::fprintf(stderr, "startup: %s not removed\n", cache);
            if (!ok) return state.SkipWithError("the game did not reach its title");
            toFirst.push_back(s.toFirstFrame), first.push_back(s.firstFrame), toTitle.push_back(s.toTitle);
        }
    }
    state.SetLabel(warm ? "warm shader cache, median of 3" : "cold shader cache, median of 3");
    state.counters["to_first_frame_ms"] = Median(toFirst);
    state.counters["first_frame_ms"] = Median(first);
    state.counters["to_title_ms"] = Median(toTitle);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--run") == 0) return RunToTitle(argv[2]);
    for (bool warm : {false, true})
        benchmark::RegisterBenchmark(warm ? "Startup/warm" : "Startup/cold", BM_Startup, warm)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
