#include "game/gamestate/GSVideo.h"
#include "game/Game.h"
#include "system/Display.h"
#include "system/GLImage.h"
#include "system/Graphics.h"

CGSVideo::~CGSVideo() { delete m_pImage; }

int CGSVideo::InitiaOthers() {
    delete m_pImage;
    m_pImage = LoadImage("QMLogo.gtx");
    return 1;
}

void CGSVideo::Render() {
    CGraphics* g = m_pGame->GetGraphics();
    if (!g) return;
    g->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    g->m_nColor = 0xFFFFFFFFu;
    g->SetClip(0, 0, m_pGame->m_nScreenWidth, m_pGame->m_nScreenHeight);
    if (m_pImage) g->DrawRegion(m_pImage, 0, 0, m_pImage->GetWidth(), m_pImage->GetHeight(), TRANS_NONE, 0, 0, 0);
    g->EndDraw2D(false);
}

void CGSVideo::Update() {
    // The game object adds one more after every update, so the logo lasts about ten frames.
    if (m_nFrameCounter++ > LOGO_FRAMES) m_pGame->SetGameState(CGameState::GS_SPLASH);
}
