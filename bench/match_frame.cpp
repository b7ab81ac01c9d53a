// A whole match frame on the headless surface (Mesa's software renderer): one update of open play
// between two elevens through the match frame, then the 3D scene of the match with its kitted players,
// ball, shadows, nets and props, finished; the parts of a frame; and the loading of a match's meshes and
// textures (the loading steps' work) with their release. Each frame benchmark says in its counters how
// many players it saw, and checks what its name claims before it times.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include "BenchMatch.h"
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

// The render device and the OpenGL renderer and camera of the sample content's game, made before the
// match machinery that loads into them.
struct Renderer {
    Renderer() : device(&SampleContent()) {
        CGame& game = SampleContent();
        game.m_nScreenWidth = 480, game.m_nScreenHeight = 320;
        game.m_pM3DDevice = &device;
        game.GetGLRender()->Init(&game, nullptr);
        game.GetGLCamera()->Init(&game, false);
    }
    ~Renderer() { SampleContent().m_pM3DDevice = nullptr; }
    CM3DDevice2 device;
};

// The match machinery of the sample content with open play between two database elevens, the camera
// following it, and what the match state draws with.
struct Match {
    Match() : m(&renderer.device), device(renderer.device), camera(m.camera), ai(m.ai) {
        ai.GetDevice()->m_NewMatchInfo.nStadium = 3;
        Restart();
    }
    // A new match from its kick-off, in open play.
    void Restart() { RequireContent(m.BeginOpenPlay(), "open play (the kick-off was not taken)"); }
    int Count(bool (*what)(const CPlayer&)) {
        int n = 0;
        for (CTeam& t : ai.GetTeamManager()->m_Team)
            for (CPlayer& p : t.m_Players) n += what(p);
        return n;
    }
    // Players drawn in the last frame.
    int Seen() {
        return Count([](const CPlayer& p) { return CAnimationManager::IsSeen(p.m_Anim.VisibleStatus); });
    }
    ~Match() { Release(); }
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
    // The frame seen from high above the touchline, the whole pitch in view: no camera of the match
    // frames all the players at once.
    void FrameOfThePitch() {
        MatchScene::BeginFrame();
        camera.m_vEye = M3DXVector3(0, kPitchEyeHeight, kPitchEyeBack);
        camera.m_vLookAt = M3DXVector3();
        MatchScene::ApplyCamera(SampleContent());
        MatchScene::Draw(SampleContent(), ai, *ground);
    }
    static constexpr int kPitchEyeHeight = 15000, kPitchEyeBack = 20000;  // render units

    Renderer renderer;
    bench::Machinery m;
    CM3DDevice2& device;
    CKVCamera& camera;
    CAIManager& ai;
    CM3DTextureManager textures;
    CPlayGround* ground = nullptr;
};

// Arg 0: the camera of play following the ball, which sees the players near it; 1: the whole pitch
// from above, all 22 players in view.
void BM_MatchFrame(benchmark::State& state) {
    if (!host::MakeDrawingSurface()) return state.SkipWithError("no drawing surface");
    Match match;
    match.Load();
    const bool pitch = state.range(0) == 1;
    auto frame = [&] {
        match.m.frame.Update();
        pitch ? match.FrameOfThePitch() : match.Frame();
        glFinish();
        match.m.frame.AfterDraw();
    };
    frame();
    if (bench::PlayersOnPitch(match.ai) != 22) return state.SkipWithError("the two elevens are not on the pitch");
    if (pitch && match.Seen() != 22) return state.SkipWithError("the view of the pitch does not see all 22");
    int frames = 0;
    long long seen = 0;
    for (auto _ : state) {
        // The same few seconds of play over and over, so that every run measures alike.
        if (++frames % 200 == 0) {
            state.PauseTiming();
            match.Restart();
            state.ResumeTiming();
        }
        frame();
        seen += match.Seen();
    }
    state.SetLabel(pitch ? "the whole pitch, 22 players" : "the camera of play");
    state.counters["players_seen"] = frames ? static_cast<double>(seen) / frames : 0;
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
