// The built sample content for the benchmarks that need it, registered as the game registers its
// packs. A benchmark without its content would measure something else, so a missing content stops
// the program with a message.
#pragma once
#include <cstdio>
#include <cstdlib>
#include "Runner.h"
#include "game/Game.h"
#include "host/Host.h"

// A game object over res.pak and res_db.pak of the build's content folder (KAVRIN_BENCH_RES_DIR);
// it answers GameApp() for the loaders.
inline CGame& SampleContent() {
    static CGame* game = [] {
        host::GetConfig().resDir = KAVRIN_BENCH_RES_DIR;
        CGame* g = new CGame();
        const kvmatch::Packs packs = kvmatch::OpenPacks(*g);
        if (!packs.res || !packs.db) {
            std::fprintf(stderr, "benchmark: the sample content is missing in %s (build the content target)\n",
                         KAVRIN_BENCH_RES_DIR);
            std::exit(1);
        }
        return g;
    }();
    return *game;
}

// Stops the program when content the benchmark needs did not load.
inline void RequireContent(bool loaded, const char* what) {
    if (loaded) return;
    std::fprintf(stderr, "benchmark: %s did not load from the sample content in %s\n", what, KAVRIN_BENCH_RES_DIR);
    std::exit(1);
}
