// Drawing the pitch as the match does, for the suite's pictures: the textures the match state loads
// for a stadium, and one frame of the pitch's three drawing steps under a camera looking from an eye to
// a target (render units).
#pragma once
#include <GLES/gl.h>
#include <cstdio>
#include <vector>
#include "game/Game.h"
#include "game/PlayGround.h"
#include "gles/GL3DCamera.h"
#include "gles/GlRenderer.h"
#include "host/Host.h"
#include "m3d/M3DTextureManager.h"
#include "m3d/M3DXVector3.h"

namespace pitchtest {

// The stadium's two textures in the light of the match, and the cage's, as the match state queues them.
inline void LoadStadiumTextures(CM3DTextureManager& textures, int stadium, int weather, int night) {
    char name[64];
    const char* light = night ? "_night" : (weather ? "_Dark" : "");
    for (char part : {'A', 'B'}) {
        std::snprintf(name, sizeof name, "stadium\\stadium_%02d%c%s.gtx", stadium, part, light);
        textures.AddTextureToManager(name);
    }
    textures.AddTextureToManager("Cage.gtx");
    textures.LoadTextureManager();
}

// One frame: the pitch's three steps under the match's near and far planes; the frame read back.
inline bool DrawPitch(CPlayGround& ground, const M3DXVector3& eye, const M3DXVector3& target,
                      std::vector<uint8_t>& frame) {
    GL3DCamera camera(false);
    camera.Init(static_cast<CGame*>(nullptr), false);
    camera.SetNearFarPlane(6553, 0x640000);
    if (!camera.SetLookAt(GLTvec3D(eye.x * 16, eye.y * 16, eye.z * 16),
                          GLTvec3D(target.x * 16, target.y * 16, target.z * 16)))
        return false;
    glViewport(0, 0, host::kDeviceWidth, host::kDeviceHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    GlRenderer renderer;
    renderer.SetCamera(&camera);
    renderer.BeginRender();
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    ground.DrawPlayGround(1);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    ground.DrawPlayGround_Step2();
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    ground.DrawPlayGround_Step3(1);
    renderer.EndRender();
    glFrontFace(GL_CCW);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    return host::ReadFrame(frame);
}

}  // namespace pitchtest
