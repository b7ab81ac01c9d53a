// A whole match frame on the headless surface (Mesa's software renderer): one match update, then the
// 3D scene of the match with its 22 kitted players, ball, shadows, nets and props, finished; and the
// loading of a match's meshes and textures (the loading steps' work) with their release.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include "BenchContent.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/MatchScene.h"
#include "game/PlayGround.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "gles/GL3DCamera.h"
#include "gles/GlRenderer.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTextureManager.h"
#include "system/MathKV.h"

namespace {

// The match machinery of the sample content with a match between two database teams in play, the
// camera following it, and what the match state draws with.
struct Match {
    Match() : device(&SampleContent()) {
        CGame& game = SampleContent();
        game.m_nScreenWidth = 480, game.m_nScreenHeight = 320;
        game.m_pKVCamera = &camera;
        if (!GetGlobal()) SetGlobal(new CGlobal(&game));
        if (!CTournament::GetTournament()) (new CTournament())->LoadDBFromPak();
        game.m_pM3DDevice = &device;
        game.GetGLRender()->Init(&game, nullptr);
        game.GetGLCamera()->Init(&game, false);
        std::srand(1);
        ai.SetGame(&game);
        while (ai.InitializeAIManagerByStep(&device) != 0) {
        }
        RequireContent(ai.GetDevice()->m_bFormationLoaded, "form.bin");
        _NewMatchInfo& info = ai.GetDevice()->m_NewMatchInfo;
        info.nTeamID[0] = 11, info.nTeamID[1] = 57;
        info.nStadium = 3;
        RequireContent(ai.m_pAnimationManager->Initialize(&device) == 1, "the animation sets");
        Restart();
    }
    // Kick-off of a new match, with the players in their places after 30 updates.
    void Restart() {
        ai.GetDevice()->NewMatch(AI_TYPE_NORMAL, 0);
        ai.GetTeamManager()->SetMatchState(MATCH_STATE_PLAY, &ai.GetTeamManager()->m_Team[0], 0, 0);
        for (int i = 0; i < 30; ++i) ai.Update();
    }
    ~Match() {
        Release();
        ai.m_pAnimationManager->ReleaseAnimationInfo();
        SampleContent().m_pKVCamera = nullptr;
        SampleContent().m_pM3DDevice = nullptr;
    }
    // The match state's texture and mesh steps.
    void Load() {
        const _NewMatchInfo& info = ai.GetDevice()->m_NewMatchInfo;
        MatchScene::AddMatchTextures(textures, info.nStadium, info.nWeather, info.nDayNight);
        textures.LoadTextureManager();
        ground = new CPlayGround();
        ground->Initialize(&device, &camera, &textures, info.nStadium, info.nWeather, info.nDayNight);
        while (ai.LoadMeshAndTexture(&textures) != 0) {
        }
    }
    void Release() {
        delete ground;
        ground = nullptr;
        ai.m_pAnimationManager->ReleaseMeshAndTex();
        textures.~CM3DTextureManager();
        new (&textures) CM3DTextureManager();
    }
    void Frame() {
        MatchScene::BeginFrame();
        MatchScene::Render(SampleContent(), ai, *ground);
    }

    CM3DDevice2 device;
    CKVCamera camera;
    CAIManager ai;
    CM3DTextureManager textures;
    CPlayGround* ground = nullptr;
};

// Arg 0: the camera of play following the ball; 1: the half-time orbit, which sees the whole pitch and
// all 22 players.
void BM_MatchFrame(benchmark::State& state) {
    if (!host::MakeDrawingSurface()) return state.SkipWithError("no drawing surface");
    Match match;
    match.Load();
    if (state.range(0) == 1) {
        match.camera.SetHalfMatchMode();
        match.camera.m_nVariant = 0;
    }
    int seen = 0, frames = 0;
    for (auto _ : state) {
        // The same few seconds of play over and over, so that every run measures alike.
        if (++frames % 200 == 0) {
            state.PauseTiming();
            match.Restart();
            state.ResumeTiming();
        }
        if (state.range(0) == 1) match.camera.m_nCounter = 400;
        match.ai.Update();
        match.Frame();
        glFinish();
        seen = 0;
        for (CTeam& t : match.ai.GetTeamManager()->m_Team)
            for (CPlayer& p : t.m_Players) seen += CAnimationManager::IsSeen(p.m_Anim.VisibleStatus);
    }
    state.counters["players_seen"] = seen;
}
BENCHMARK(BM_MatchFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Where a frame's time goes: the clears alone (0), with the pitch's first step (stadium, sky, grass and
// markings, 1), the players, ball and props (2), the weather (4), the boards and cages (8), all (15).
void BM_ScenePart(benchmark::State& state) {
    if (!host::MakeDrawingSurface()) return state.SkipWithError("no drawing surface");
    Match match;
    match.Load();
    const int part = static_cast<int>(state.range(0));
    CGame& game = SampleContent();
    for (auto _ : state) {
        MatchScene::BeginFrame();
        MatchScene::UpdateCamera(game);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glEnable(GL_DEPTH_TEST);
        game.GetGLRender()->SetCamera(game.GetGLCamera());
        game.GetGLRender()->BeginRender();
        if (part & 1) match.ground->DrawPlayGround(1);
        if (part & 2) match.ai.Render();
        if (part & 4) match.ground->DrawPlayGround_Step2();
        if (part & 8) match.ground->DrawPlayGround_Step3(1);
        glFinish();
    }
}
BENCHMARK(BM_ScenePart)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_MatchLoading(benchmark::State& state) {
    if (!host::MakeDrawingSurface()) return state.SkipWithError("no drawing surface");
    Match match;
    for (auto _ : state) {
        match.Load();
        match.Release();
    }
}
BENCHMARK(BM_MatchLoading)->Unit(benchmark::kMillisecond);

}  // namespace
