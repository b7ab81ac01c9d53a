/*
 * Draws a match frame in stages that lean on shared OpenGL state: BeginFrame clears the colour and
 * sets the arrays and texture mode, UpdateCamera moves the camera and passes its view on, and Draw
 * clears the depth and renders. Render covers the last two, so BeginFrame has to run before it. No
 * state is kept here between calls; camera, device and renderer come from the game object.
 */
#include "game/MatchScene.h"
#include <GLES/gl.h>
#include <cstdio>
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/PlayGround.h"
#include "game/ai/AIManager.h"
#include "game/ai/TeamManager.h"
#include "gles/GL3DCamera.h"
#include "gles/GlRenderer.h"
#include "m3d/M3DDevice2.h"
#include "m3d/M3DTextureManager.h"
#include "m3d/M3DXMatrix.h"
#include "system/Display.h"

namespace MatchScene {

void AddMatchTextures(CM3DTextureManager& textures, int stadium, int weather, int night) {
    const char* light = night ? "_night" : (weather ? "_Dark" : "");
    char name[64];
    textures.AddTextureToManager("Player.gtx");
    std::snprintf(name, sizeof name, "stadium\\stadium_%02dA%s.gtx", stadium, light);
    textures.AddTextureToManager(name);
    // Index 18 is the half's letter: 8 characters of folder, 8 of "stadium_", then two digits.
    // This holds for stadium numbers 0 to 99.
    name[18] = 'B';
    textures.AddTextureToManager(name);
    for (const char* n : {"Cage.gtx", "CornerFlag.gtx", "forPal.gtx", "forPal2.gtx"}) textures.AddTextureToManager(n);
}

void BeginFrame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // With alpha writes off, the alpha of 1 from the clear survives any blending in the scene.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisable(GL_NORMALIZE);
    glDisable(GL_COLOR_MATERIAL);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

void UpdateCamera(CGame& game) {
    CKVCamera* camera = game.GetKVCamera();
    if (!camera) return;
    camera->UpdateCamera();
    ApplyCamera(game);
}

void ApplyCamera(CGame& game) {
    CKVCamera* camera = game.GetKVCamera();
    CM3DDevice2* device = game.GetM3DDevice2();
    if (!camera) return;
    MtxFx44 view;
    camera->GetViewMatrix(&view);
    MtxFx44 world;
    M3DXMatrix_LoadIdentity(&world);
    if (device) {
        device->SetTransform(M3DTS_VIEW, &view);
        device->SetTransform(M3DTS_WORLD, &world);
    }
    GL3DCamera* gl = game.GetGLCamera();
    const M3DXVector3& e = camera->GetEye();
    const M3DXVector3& t = camera->GetLookAt();
    gl->SetNearFarPlane(NEAR_PLANE, FAR_PLANE);
    // Times 16 takes 4096 = 1.0 to 65536 = 1.0, the 16.16 scale of the two planes.
    gl->SetLookAt(GLTvec3D(e.x * 16, e.y * 16, e.z * 16), GLTvec3D(t.x * 16, t.y * 16, t.z * 16));
}

void Draw(CGame& game, CAIManager& ai, CPlayGround& ground) {
    const int state = ai.GetTeamManager() ? ai.GetTeamManager()->GetMatchState() : 0;
    // Zero during a throw-in, which lets the pitch leave out touchline boards close to the camera.
    const int fullBoards = state != MATCH_STATE_THROWIN;
    glViewport(0, 0, DEVICE_WIDTH, DEVICE_HEIGHT);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    GlRenderer* renderer = game.GetGLRender();
    renderer->SetCamera(game.GetGLCamera());
    renderer->BeginRender();
    ground.DrawPlayGround(fullBoards);
    ai.Render();
    glEnable(GL_COLOR_MATERIAL);
    // Modulate lets the current colour tint the textures of step 2; replace would ignore it.
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    ground.DrawPlayGround_Step2();
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    ground.DrawPlayGround_Step3(fullBoards);
    renderer->SwapBuffers();
}

void Render(CGame& game, CAIManager& ai, CPlayGround& ground) {
    UpdateCamera(game);
    Draw(game, ai, ground);
}

}  // namespace MatchScene
