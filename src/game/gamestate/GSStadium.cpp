/*
 * Draws the pitch alone, seen from a point on a sphere around the origin. InitiaTexture fills the
 * texture manager that InitiaMeshData hands to the pitch, and Render works out the eye position,
 * sets up the GL camera and draws inside a BeginRender and EndRender pair. The camera object is
 * shared with the game, so the values Render writes to it remain there afterwards.
 */
#include "game/gamestate/GSStadium.h"
#include <GLES/gl.h>
#include "game/Game.h"
#include "game/KVCamera.h"
#include "gles/GL3DCamera.h"
#include "gles/GlRenderer.h"
#include "m3d/M3DXMath.h"
#include "system/ASprite.h"
#include "system/IndexedImage.h"
#include "system/MemoryStream.h"

CGSStadium::CGSStadium(CGame* game) : CGameState(game), m_pCamera(game ? game->GetKVCamera() : nullptr) {}

CGSStadium::~CGSStadium() {
    delete m_pSprite;
    delete m_pBackground;
}

int CGSStadium::InitiaTexture() {
    m_TextureManager.AddTextureToManager("STADIUM\\Stadium_01A.gtx");
    m_TextureManager.AddTextureToManager("STADIUM\\Stadium_01B.gtx");
    m_TextureManager.AddTextureToManager("PShadow0.gtx");
    m_TextureManager.AddTextureToManager("PShadow1.gtx");
    m_TextureManager.LoadTextureManager();
    delete m_pSprite;
    m_pSprite = new ASprite("menu_select", 1, false);
    // A sprite without frames is dropped, so a non-null m_pSprite has an animation set.
    if (m_pSprite->GetFrameCount() > 0) {
        m_pSprite->SetCurrentAnimation(0, 0, true);
    } else {
        delete m_pSprite;
        m_pSprite = nullptr;
    }
    delete m_pBackground;
    CMemoryStream stream("menu_bg.gtx");
    m_pBackground = stream.GetLength() > 0 ? new CIndexedImage(stream) : nullptr;
    return 1;
}

int CGSStadium::InitiaMeshData() {
    // The pitch receives the manager's address; as a base-class member the manager is destroyed
    // after the pitch.
    m_PlayGround.Initialize(m_pGame ? m_pGame->GetM3DDevice2() : nullptr, m_pCamera, &m_TextureManager, 1, 0, 0);
    return 1;
}

void CGSStadium::Render() {
    const int distance = 6000, elevation = 2000;
    // The azimuth is the camera's current one, which nothing in this state sets.
    const int azimuth = m_pCamera ? m_pCamera->m_nYaw : 0;
    const M3DXVector3 target(0, 0, 0);
    if (m_pCamera) {
        m_pCamera->m_vLookAt = target;
        m_pCamera->m_nDistance = distance;
        m_pCamera->m_nPitch = elevation;
    }
    // Sines and cosines are treated as scaled by 4096, hence the division after each product: a
    // cosine value of 2048 would give r = 6000 * 2048 / 4096 = 3000. r is the horizontal part of
    // the distance, which the azimuth then splits into x and z.
    const int r = distance * M3DXCosIdx(elevation) / 4096;
    const M3DXVector3 eye(r * M3DXSinIdx(azimuth) / 4096, distance * M3DXSinIdx(elevation) / 4096,
                          r * M3DXCosIdx(azimuth) / 4096);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (m_pGame) {
        GL3DCamera* camera = m_pGame->GetGLCamera();
        camera->SetNearFarPlane(0x8000, 0x640000);
        // Eye and target take the same factor of 16, so the view direction is unchanged; the
        // distance of 6000 becomes 96000, between the plane values 32768 and 6553600 set above.
        camera->SetLookAt(GLTvec3D(eye.x * 16, eye.y * 16, eye.z * 16),
                          GLTvec3D(target.x * 16, target.y * 16, target.z * 16));
        m_pGame->GetGLRender()->BeginRender();
        m_pGame->GetGLRender()->PerspectiveCorrection(false);
    }
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    // The pitch turns culling back on: its front faces are clockwise, as in the match.
    glFrontFace(GL_CW);
    // With the depth test off, whatever is drawn later covers what came before.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    m_PlayGround.DrawPlayGround(1);
    if (m_pGame) {
        m_pGame->GetGLRender()->EndRender();
        m_pGame->GetGLRender()->SwapBuffers();
    }
}
