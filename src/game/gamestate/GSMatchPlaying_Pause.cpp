// The pause of a match: when the button may pause it, the pause menu over a blurred still, and in a
// multiplayer session the pause of both devices: a press counts down before both stop, the device
// that asked waits for the other's answer, and the other device shows the wait until it ends.
#include <GLES/gl.h>
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/ai/AIManager.h"
#include "game/ai/TeamManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "m3d/M3DDevice2.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/GraphicsGL.h"
#include "system/SoundManager.h"

namespace {

const int kNominalRate = 15;  // frames a second

}  // namespace

bool CGSMatchPlaying::IsPausable() const {
    CTeamManager* tm = m_pAIManager->GetTeamManager();
    int state = tm->GetMatchState();
    switch (state) {
        case MATCH_STATE_PERIOD_END:
        case MATCH_STATE_CARD:
        case MATCH_STATE_PERIOD_OVER:
        case MATCH_STATE_HIGHLIGHTS:
        case MATCH_STATE_ENTRANCE:
        case MATCH_STATE_ENTRANCE + 1: return false;
        default: break;
    }
    if (m_pCamera && m_pCamera->GetCameraMode() == CAMERA_CELEBRATION) return false;
    if ((state == MATCH_STATE_KICKOFF_GOAL || state == MATCH_STATE_GOALKICK) && IsAutomaticReplay()) return false;
    return m_nReplayMode == REPLAY_NONE;
}

bool CGSMatchPlaying::TakePausePress(bool pausable) {
    CMultiPlayerManager3* mp = m_pGame->m_pMultiPlayerManager;
    bool pressed = IsKeyPressed(PAUSE_KEY) && !m_bMPPausePending;
    if (m_bMPPausePending && mp && m_nMPPauseCountdown > 0 && !mp->IsCurrentMPState(MPM3_STATE_SUB_MAIN) && pausable) {
        if (--m_nMPPauseCountdown == 0) {
            PausePeers();
            DoPause();
        }
    }
    if ((mp && mp->IsCurrentMPState(MPM3_STATE_SUB_MAIN)) || m_pAIManager->m_bPaused) pressed = false;
    if (IsPausedByOtherDevice() && g_iMPOtherPauseTick > 0) --g_iMPOtherPauseTick;
    return pressed;
}

void CGSMatchPlaying::RequestPause() {
    if (!m_pGame->m_pMultiPlayerManager) return DoPause();
    // A session's match stops only after a countdown, not at once under the other user's feet.
    m_bMPPausePending = 1;
    m_nMPPauseCountdown = 9 * kNominalRate;
    if (m_pReplaySprite) m_pReplaySprite->SetCurrentAnimation(10, 3, true);
}

void CGSMatchPlaying::PausePeers() {
    CMultiPlayerManager3* mp = m_pGame->m_pMultiPlayerManager;
    if (!mp) return;
    if (mp->m_bIsHost)
        mp->SetPauseByParent(1);
    else
        mp->SetPauseByChild(1);
}

void CGSMatchPlaying::EndPauseOfPeers() {
    CMultiPlayerManager3* mp = m_pGame->m_pMultiPlayerManager;
    // The request ends with the pause it asked for, or it would block the next press.
    m_bMPPausePending = 0;
    m_nMPPauseCountdown = 0;
    if (!mp) return;
    if (mp->m_bIsHost)
        mp->SetPauseByParent(0);
    else
        mp->SetPauseByChild(0);
}

bool CGSMatchPlaying::WaitsForPauseAnswer() const {
    CMultiPlayerManager3* mp = m_pGame->m_pMultiPlayerManager;
    // Only a request already sent waits: one still counting down was overtaken by a break.
    if (!mp || !m_pAIManager || !m_bMPPausePending || m_nMPPauseCountdown > 0 ||
        mp->IsCurrentMPState(MPM3_STATE_RESULT))
        return false;
    if (mp->m_bIsHost && CGameNetwork::m_iNetworkMode != 3) return false;
    // A pauser left from an earlier pause says nothing once the match runs again.
    return !m_pAIManager->m_bPaused || (m_pAIManager->m_nPauser & 0xFF) != mp->GetAIDForAI();
}

bool CGSMatchPlaying::IsPausedByOtherDevice() const {
    CMultiPlayerManager3* mp = m_pGame->m_pMultiPlayerManager;
    if (!mp || !m_pAIManager || !m_pAIManager->m_bPaused) return false;
    const int pauser = m_pAIManager->m_nPauser & 0xFF;
    return mp->m_bIsHost ? pauser != 0 : pauser != mp->GetAIDForAI();
}

void CGSMatchPlaying::DoPause() {
    m_nBlurState = BLUR_CAPTURE;
    m_nRunState = RS_PAUSED;
    CSoundManager* sound = m_pGame->GetSoundManager();
    sound->StopAllSound();
    sound->PlaySFX(SFX_MENU_PAUSE, 0);
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->ChangeMenu(CMenuFactory::MENU_PAUSE, 0, 0);
    if (!m_pGame->m_pMultiPlayerManager) m_pAIManager->SetPaused(1, 0);
}

void CGSMatchPlaying::UpdateOnPause() {
    if (WaitsForPauseAnswer()) return;
    if (CMenuFactory* factory = m_pGame->GetMenuFactory()) factory->UpdateMenu();
}

void CGSMatchPlaying::RenderPauseButton() {
    CGraphics* g = m_pGame->GetGraphics();
    if (!m_bMPPausePending || !m_pGame->m_pMultiPlayerManager) {
        if (m_pPauseSprite) m_pPauseSprite->PaintFrame(g, 17, 7, 7, 0, 0, 0);
        return;
    }
    if (m_pReplaySprite) m_pReplaySprite->PaintAndUpdateCurrentAnimation(g, 10, 0, 0, 0, 0, 0);
    if (CFont* font = m_pGame->GetFont(2)) {
        font->SetFontColor(1);
        font->DrawNumber(g, m_nMPPauseCountdown / kNominalRate, 21, 15, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

void CGSMatchPlaying::RenderMPWait() {
    CGraphics* g = m_pGame->GetGraphics();
    CMenuFactory* factory = m_pGame->GetMenuFactory();
    if (!g) return;
    const int w = m_pGame->m_nScreenWidth, h = m_pGame->m_nScreenHeight;
    g->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    g->SetClip(0, 0, w, h);
    g->m_nColor = 0x80000000u;
    g->FillRect(0, 0, w, h);
    g->m_nColor = 0xFFFFFFFFu;
    CFont* font = m_pGame->GetFont(2);
    // Only a session with a time limit on the pause has seconds to show.
    if (IsPausedByOtherDevice() && CGameNetwork::m_iNetworkMode != 0 && font) {
        font->SetFontColor(1);
        font->DrawNumber(g, g_iMPOtherPauseTick / kNominalRate, w / 2, h / 2, ANCHOR_HCENTER | ANCHOR_VCENTER);
    } else if (CMenu* menu = factory ? factory->GetCurrentMenu() : nullptr) {
        menu->DrawWaiting(g, true);
    }
    g->EndDraw2D(false);
}

// ---- the blurred still under the pause menu ----

namespace {

// Draws the region (0, 0, u * size, v * size) of a texture over the viewport's quad (x, y, w, h) of a
// w x h target.
void DrawTexture(unsigned texture, float u, float v, int viewW, int viewH, int x, int y, int w, int h) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrthof(0, static_cast<float>(viewW), 0, static_cast<float>(viewH), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const GLfloat xs[4] = {float(x), float(x + w), float(x), float(x + w)};
    const GLfloat ys[4] = {float(y), float(y), float(y + h), float(y + h)};
    GLfloat quad[8], uv[8];
    for (int i = 0; i < 4; ++i) {
        quad[2 * i] = xs[i];
        quad[2 * i + 1] = ys[i];
        uv[2 * i] = (i & 1) ? u : 0;
        uv[2 * i + 1] = (i & 2) ? v : 0;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, quad);
    glTexCoordPointer(2, GL_FLOAT, 0, uv);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

}  // namespace

void CGSMatchPlaying::CaptureBlur() {
    if (!m_pBlurLarge || !m_pBlurSmall || !m_pBlurLarge->GetTexture() || !m_pBlurSmall->GetTexture()) return;
    g_isBlur = true;
    // The frame into the large texture, drawn back at half size and taken into the small one: drawn
    // again at full size, the still is the frame softened by the two samplings.
    glBindTexture(GL_TEXTURE_2D, m_pBlurLarge->GetTexture());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, DEVICE_WIDTH, DEVICE_HEIGHT);
    glViewport(0, 0, DEVICE_WIDTH, DEVICE_HEIGHT);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawTexture(m_pBlurLarge->GetTexture(), DEVICE_WIDTH / 1024.0f, DEVICE_HEIGHT / 1024.0f, DEVICE_WIDTH,
                DEVICE_HEIGHT, 0, 0, DEVICE_WIDTH / 2, DEVICE_HEIGHT / 2);
    glBindTexture(GL_TEXTURE_2D, m_pBlurSmall->GetTexture());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, DEVICE_WIDTH / 2, DEVICE_HEIGHT / 2);
    m_nBlurState = BLUR_SHOWN;
    DrawBlurredStill();
    g_isBlur = false;
}

void CGSMatchPlaying::DrawBlurredStill() {
    if (!m_pBlurSmall || !m_pBlurSmall->GetTexture()) return;
    glViewport(0, 0, DEVICE_WIDTH, DEVICE_HEIGHT);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawTexture(m_pBlurSmall->GetTexture(), DEVICE_WIDTH / 2 / 512.0f, DEVICE_HEIGHT / 2 / 512.0f, DEVICE_WIDTH,
                DEVICE_HEIGHT, 0, 0, DEVICE_WIDTH, DEVICE_HEIGHT);
}
