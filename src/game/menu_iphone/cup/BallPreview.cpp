/*
 * Loads a ball's texture and mesh and draws them spinning with 16.16 fixed-point matrices. Build
 * fills the two pointers that Draw takes, while Begin and End bracket the drawing and do nothing
 * without a game or renderer.
 */
#include "game/menu_iphone/cup/BallPreview.h"
#include <GLES/gl.h>
#include <cstdio>
#include "game/Game.h"
#include "gles/GLTmatrix.h"
#include "gles/GlRenderer.h"
#include "m3d/M3DTexture2.h"
#include "m3d/M3DXMesh.h"

namespace BallPreview {

const char* MeshName(int ball) {
    return ball >= 11 ? "FootBall2.mesh" : ball >= 9 ? "FootBall1.mesh" : "FootBall0.mesh";
}

// Both pointers must be null or own their object on entry, because the old objects are deleted
// before they are replaced.
void Build(int ball, CM3DDevice2* device, CM3DTexture2*& texture, CM3DXMesh*& mesh) {
    char name[24];
    std::snprintf(name, sizeof name, "Football%d.gtx", ball);
    delete texture;
    texture = new CM3DTexture2(name, false);
    delete mesh;
    mesh = new CM3DXMesh();
    mesh->Load(MeshName(ball), device, static_cast<CM3DTexture2*>(nullptr));
}

void Begin(CGame* game) {
    if (GlRenderer* r = game ? game->GetGLRender() : nullptr) r->BeginRender();
}

void End(CGame* game) {
    if (GlRenderer* r = game ? game->GetGLRender() : nullptr) r->EndRender();
}

void Draw(CM3DXMesh* mesh, CM3DTexture2* texture, int frame) {
    if (!mesh) return;
    glEnable(GL_CULL_FACE);
    glPushMatrix();
    // Over the middle of the dark panel at (290, 73).
    GLTmatrix t, s, ry, rx;
    t.SetTranslate(69468, -79299, -321126);  // (1.06, -1.21, -4.9)
    s.SetScale(3538944, 3538944, 3538944);   // 54.0
    // 4096 units make a full turn, so frame 15 of 60 gives 1024, a quarter.
    ry.SetRotateY(frame * 4096 / TURN_FRAMES);
    rx.SetRotateX(1024);
    const GLTmatrix m = t * s * (ry * rx);
    glMultMatrixx(m.m);
    mesh->DrawDisplayListWithTexture(texture, nullptr);
    glPopMatrix();
}

}  // namespace BallPreview
