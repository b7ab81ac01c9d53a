// A built match machinery with the camera bound, its animation manager drawing through a render
// device of its own, and an empty "/Res/" of the test for fixture files. Without a game object the
// loaders read plain files of that folder.
#pragma once
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../match/MatchFixture.h"
#include "FolderFixture.h"
#include "HeadlessGame.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Player.h"
#include "gles/GL3DCamera.h"
#include "gles/GlRenderer.h"
#include "host/Host.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTextureManager.h"
#include "m3d/M3DXMatrix.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"

namespace scenetest {

class SceneFixture : public kvtest::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        m.ai.m_pKVCamera = &cam;
        CAIBase* objects[] = {&cam, anim()};
        for (CAIBase* o : objects)
            o->SetupManager(m.device(), m.ai.m_pInputManager, m.ai.m_pVectorHelper, m.ball(), m.teams(), anim(),
                            m.ai.m_pPlayerShove, &cam, &m.ai);
        anim()->m_pM3DDevice = &device;
    }
    CAnimationManager* anim() { return m.ai.m_pAnimationManager; }
    // The render device looks from eye at target; depth is the distance along the view.
    void LookFrom(const M3DXVector3& eye, const M3DXVector3& target) {
        const M3DXVector3 up(0, 4096, 0);
        MtxFx44 view;
        M3DXMatrix_CameraLookAt(&eye, &target, &up, &view);
        device.SetTransform(M3DTS_VIEW, &view);
    }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) { PutRes(name, bytes); }
    std::vector<CPlayer*> Players() {
        std::vector<CPlayer*> all;
        for (CTeam& t : m.teams()->m_Team)
            for (CPlayer& p : t.m_Players) all.push_back(&p);
        return all;
    }

    kvtest::MatchMachinery m;
    CKVCamera cam;
    CM3DDevice2 device{nullptr};
};

// The game object over the built packs and their database, answering GameApp() for the loaders while
// it lives, with the global data the animation records live in.
class ContentGame {
public:
    ContentGame() {
        host::GetConfig().resDir = KAVRIN_TEST_RES_DIR;
        game.m_pResourceManager = new CResourceManager();
        game.m_pResFile = new CResFile();
        game.m_pDBResFile = new CResFile();
        ok = game.m_pResFile->Open("res.pak") && game.m_pDBResFile->Open("res_db.pak");
        game.m_pResourceManager->AddResFile(game.m_pResFile, 1);
        game.m_pResourceManager->AddResFile(game.m_pDBResFile, 2);
        game.m_nScreenWidth = 480, game.m_nScreenHeight = 320;
        g_pGameApp = &game;
        global = new CGlobal(&game);
        SetGlobal(global);
        store = new CTournament();
        store->LoadDBFromPak();
    }
    ~ContentGame() {
        delete store;
        SetGlobal(nullptr);
        delete global;
        g_pGameApp = nullptr;
    }
    CGame game;
    CGlobal* global = nullptr;
    CTournament* store = nullptr;
    bool ok = false;
};

// The sample content's match machinery with the camera bound and the scene's drawing objects: what
// the match state has when it draws.
class ContentScene : public ::testing::Test {
protected:
    void SetUp() override {
        m.ai.m_pKVCamera = &cam;
        CAIBase* objects[] = {&cam, anim()};
        for (CAIBase* o : objects)
            o->SetupManager(m.device(), m.ai.m_pInputManager, m.ai.m_pVectorHelper, m.ball(), m.teams(), anim(),
                            m.ai.m_pPlayerShove, &cam, &m.ai);
    }
    void TearDown() override {
        anim()->ReleaseMeshAndTex();
        anim()->ReleaseAnimationInfo();
    }
    CAnimationManager* anim() { return m.ai.m_pAnimationManager; }
    // The camera step: the engine view for the visibility tests, the OpenGL camera for drawing; then the
    // players, ball and props over a green clear.
    void Frame(const M3DXVector3& eye, const M3DXVector3& at) {
        cam.m_vEye = eye, cam.m_vLookAt = at;
        MtxFx44 view;
        cam.GetViewMatrix(&view);
        device.SetTransform(M3DTS_VIEW, &view);
        gl.Init(&content.game, false);
        gl.SetNearFarPlane(6553, 0x640000);
        gl.SetLookAt(GLTvec3D(eye.x * 16, eye.y * 16, eye.z * 16), GLTvec3D(at.x * 16, at.y * 16, at.z * 16));
        renderer.SetCamera(&gl);
        glViewport(0, 0, 480, 800);
        glClearColor(0.19f, 0.5f, 0.25f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glEnable(GL_DEPTH_TEST);
        renderer.BeginRender();
        anim()->RenderAll(1);
    }
    // Loads the match's meshes and textures as the match state's mesh step does; the steps taken.
    int Load() {
        int steps = 0;
        while (anim()->LoadMeshAndTexture(&textures) != 0 && steps < 200) ++steps;
        return steps;
    }

    ContentGame content;
    kvtest::MatchMachinery m;
    CKVCamera cam;
    CM3DDevice2 device{&content.game};
    GL3DCamera gl;
    GlRenderer renderer;
    CM3DTextureManager textures;
};

}  // namespace scenetest
