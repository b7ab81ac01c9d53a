// A whole match frame on the headless surface (Mesa's software renderer): one match update, then the
// 3D scene of the match with its 22 kitted players, ball, shadows, nets and props, finished; and the
// loading of a match's meshes and textures (the loading steps' work) with their release.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include "BenchContent.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/FootBall.h"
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
        std::srand(1);
        ai.SetGame(&game);
        while (ai.InitializeAIManagerByStep(&device) != 0) {
        }
        RequireContent(ai.GetDevice()->m_bFormationLoaded, "form.bin");
        _NewMatchInfo& info = ai.GetDevice()->m_NewMatchInfo;
        info.nTeamID[0] = 11, info.nTeamID[1] = 57;
        info.nStadium = 3;
        ai.GetDevice()->NewMatch(AI_TYPE_NORMAL, 0);
        ai.GetTeamManager()->SetMatchState(MATCH_STATE_PLAY, &ai.GetTeamManager()->m_Team[0], 0, 0);
        RequireContent(ai.m_pAnimationManager->Initialize(&device) == 1, "the animation sets");
    }
    ~Match() {
        ai.m_pAnimationManager->ReleaseMeshAndTex();
        ai.m_pAnimationManager->ReleaseAnimationInfo();
        SampleContent().m_pKVCamera = nullptr;
    }
    void Load() {
        while (ai.LoadMeshAndTexture(&textures) != 0) {
        }
    }
    void Frame() {
        camera.UpdateCamera();
        MtxFx44 view;
        camera.GetViewMatrix(&view);
        device.SetTransform(M3DTS_VIEW, &view);
        const M3DXVector3 e = camera.GetEye(), t = camera.GetLookAt();
        gl.Init(&SampleContent(), false);
        gl.SetNearFarPlane(6553, 0x640000);
        gl.SetLookAt(GLTvec3D(e.x * 16, e.y * 16, e.z * 16), GLTvec3D(t.x * 16, t.y * 16, t.z * 16));
        renderer.SetCamera(&gl);
        glViewport(0, 0, 480, 800);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        renderer.BeginRender();
        ai.Render();
    }

    CM3DDevice2 device;
    CKVCamera camera;
    CAIManager ai;
    CM3DTextureManager textures;
    GL3DCamera gl;
    GlRenderer renderer;
};

void BM_MatchFrame(benchmark::State& state) {
    if (!host::MakeDrawingSurface()) return state.SkipWithError("no drawing surface");
    Match match;
    match.Load();
    // Every player in play is seen: the camera looks along the pitch from high above the centre.
    for (int i = 0; i < 30; ++i) match.ai.Update();
    for (auto _ : state) {
        match.ai.Update();
        match.Frame();
        glFinish();
    }
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMillisecond);

void BM_MatchLoading(benchmark::State& state) {
    if (!host::MakeDrawingSurface()) return state.SkipWithError("no drawing surface");
    Match match;
    for (auto _ : state) {
        match.Load();
        match.ai.m_pAnimationManager->ReleaseMeshAndTex();
    }
}
BENCHMARK(BM_MatchLoading)->Unit(benchmark::kMillisecond);

}  // namespace
