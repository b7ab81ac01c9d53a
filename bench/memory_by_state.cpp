// The game's memory in each state of a headless run (logo, splash, menus, the match loaded, and the
// same match with its scene drawn a while): resident and private
// memory of the process, and the game's own share above a bare EGL context of the same size made by
// this same program in a process of its own, so that Mesa's software renderer and its compiler, which
// the game cannot shrink, are left out. Reported, never asserted; scripts/memory.sh prints it.
#include <EGL/egl.h>
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "host/Host.h"
#include "osp/Sgl.h"

namespace {

struct Memory {
    long rssKiB = 0, privateKiB = 0;
};

// Resident memory (VmRSS) and private memory of this process: the pages it wrote (private dirty).
// Clean pages of the libraries count as private only while no other process maps them, so they are
// left out to keep the figure independent of what else runs.
Memory ReadMemory() {
    Memory m;
    char line[256];
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        while (std::fgets(line, sizeof line, f)) std::sscanf(line, "VmRSS: %ld kB", &m.rssKiB);
        std::fclose(f);
    }
    if (FILE* f = std::fopen("/proc/self/smaps_rollup", "r")) {
        long v = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Private_Clean: %ld kB", &v) == 1 ||
                std::sscanf(line, "Private_Dirty: %ld kB", &v) == 1)
                m.privateKiB += v;
        std::fclose(f);
    }
    return m;
}

// The benchmarks' surface and context (the shell's: RGB565, 8-bit depth, OpenGL ES 1 on the 480 x 800
// surface) with one frame cleared and swapped, and nothing of the game.
int BareContext() {
    host::ResetConfig();
    host::GetConfig().headless = true;
    if (!host::MakeDrawingSurface()) return 1;
    glClearColor(1, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sglSwapBuffers(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW));
    Memory m = ReadMemory();
    std::printf("%ld %ld\n", m.rssKiB, m.privateKiB);
    return 0;
}

// This program run again with --bare-context, in a process of its own.
bool MeasureBareContext(Memory& out) {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return false;
    exe[n] = 0;
    std::string cmd = std::string("'") + exe + "' --bare-context 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    bool ok = std::fscanf(p, "%ld %ld", &out.rssKiB, &out.privateKiB) == 2;
    return pclose(p) == 0 && ok;
}

enum { LOGO, SPLASH, MENUS, MATCH, SCENE, STATE_COUNT };
const char* const kStateNames[STATE_COUNT] = {"logo", "splash", "menus", "match", "scene"};
// Frames a state has run when it is measured: the logo with every menu and font loaded, before the
// intro video; the splash and the menus settled; the match loaded (its loading steps load its scene:
// stadium, pitch, players' meshes and kits, ball, props); the same match with that scene drawn 50
// frames more, nothing loaded again.
const int kMeasureAt[STATE_COUNT] = {60, 40, 40, 40, 90};

struct Figures {
    bool ok = false;
    Memory bare;
    Memory at[STATE_COUNT];
    bool seen[STATE_COUNT] = {};
};

int Slot(int gameState) {
    switch (gameState) {
        case CGameState::GS_QUILLMAR: return LOGO;
        case CGameState::GS_SPLASH: return SPLASH;
        case CGameState::GS_MENU: return MENUS;
        case CGameState::GS_MATCH: return MATCH;
        default: return -1;
    }
}

// One headless run over the sample content: logo, splash, menus, then the match requested from the
// menus as the start menu requests it; each state measured once.
Figures Measure() {
    Figures f;
    if (!MeasureBareContext(f.bare)) {
        std::fprintf(stderr, "memory: no bare EGL context could be made\n");
        return f;
    }
    char home[] = "/tmp/kvbench-memory-XXXXXX";
    if (!mkdtemp(home)) return f;
    host::ResetConfig();
    host::Config& cfg = host::GetConfig();
    cfg.headless = cfg.headlessForced = true;
    cfg.frames = 700;
    cfg.locale = "en";
    cfg.resDir = KAVRIN_BENCH_RES_DIR;
    cfg.homeDir = home;
    int current = 0, since = 0;
    cfg.onFrame = [&](int) {
        CGame* g = g_pGameApp;
        if (!g) return;
        int s = g->GetCurrenGameState();
        CGameState* state = g->GetCurrenState();
        if (s != current) current = s, since = 0;
        if (state && state->m_nRunState != CGameState::RS_LOADING) ++since;
        int slot = Slot(s);
        if (slot == MATCH && f.seen[MATCH]) slot = SCENE;
        if (slot >= 0 && !f.seen[slot] && since == kMeasureAt[slot]) {
            f.at[slot] = ReadMemory();
            f.seen[slot] = true;
            if (slot == MENUS) g->SetGameState(CGameState::GS_MATCH);
            if (slot == SCENE) host::RequestQuit();
        }
    };
    // The game's own log goes to standard output; only the figures belong there.
    std::fflush(stdout);
    int saved = dup(1), null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1);
    char name[] = "kavrin";
    char* argv[] = {name, nullptr};
    int rc = OspMain(1, argv);
    host::ResetConfig();
    std::fflush(stdout);
    if (saved >= 0) dup2(saved, 1);
    if (null >= 0) close(null);
    if (saved >= 0) close(saved);
    std::string rm = std::string("rm -rf '") + home + "'";
    if (std::system(rm.c_str()) != 0) std::fprintf(stderr, "memory: %s not removed\n", home);
    f.ok = rc == 0;
    return f;
}

const Figures& GetFigures() {
    static Figures f = Measure();
    return f;
}

void BM_Memory(benchmark::State& state, int slot) {
    const Figures& f = GetFigures();
    for (auto _ : state) benchmark::DoNotOptimize(f.ok);
    if (!f.ok || !f.seen[slot]) {
        state.SkipWithError("the state was not reached");
        return;
    }
    const double mib = 1.0 / 1024;
    state.counters["rss_MiB"] = f.at[slot].rssKiB * mib;
    state.counters["private_MiB"] = f.at[slot].privateKiB * mib;
    state.counters["share_MiB"] = (f.at[slot].rssKiB - f.bare.rssKiB) * mib;
    state.counters["share_private_MiB"] = (f.at[slot].privateKiB - f.bare.privateKiB) * mib;
    state.counters["bare_rss_MiB"] = f.bare.rssKiB * mib;
    state.counters["bare_private_MiB"] = f.bare.privateKiB * mib;
}

}  // namespace

// The bare context is measured by this program in a process of its own.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-context") == 0) return BareContext();
    for (int slot = 0; slot < STATE_COUNT; ++slot)
        benchmark::RegisterBenchmark((std::string("Memory/") + kStateNames[slot]).c_str(), BM_Memory, slot)
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
