/*
 * Paints one still picture and lets the painted-frame counter time everything else. Render
 * advances m_nRenderFrame; Update starts the looked-up music at count 1 and requests the menus
 * once the count passes 60, so at 61. The news request goes out at most once, while the network is
 * polled on each update.
 */
#include "game/gamestate/GSSplash.h"
#include "Online/RSSUtility.h"
#include "game/Game.h"
#include "system/ASprite.h"
#include "system/Display.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"

CGSSplash::~CGSSplash() {
    delete m_pImages[0];
    delete m_pImages[1];
    delete m_pSprite;
}

int CGSSplash::InitiaMatrix() {
    delete m_pImages[0];
    m_pImages[0] = LoadImage("splash_noe.gtx");
    return 1;
}

int CGSSplash::InitiaOthers() {
    delete m_pSprite;
    m_pSprite = new ASprite("Interface", 1, false);
    if (m_pSprite->GetFrameCount() == 0) {
        delete m_pSprite;
        m_pSprite = nullptr;
        return 1;
    }
    m_pSprite->SetCurrentAnimation(0, 0, true);
    return 1;
}

void CGSSplash::Render() {
    CGraphics* g = m_pGame->GetGraphics();
    if (!g) return;
    g->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    g->m_nColor = 0xFFFFFFFFu;
    g->SetClip(0, 0, m_pGame->m_nScreenWidth, m_pGame->m_nScreenHeight);
    int mode = m_pGame->GetCurrentDisplayMode() & 1;
    // A slot without a picture draws nothing, but the frame still counts, so the state moves on in
    // either display mode.
    if (CGLImage* image = m_pImages[mode])
        g->DrawRegion(image, 0, 0, image->GetWidth(), image->GetHeight(), TRANS_NONE, 0, 0, 0);
    m_nRenderFrame++;
    g->EndDraw2D(false);
}

void CGSSplash::Update() {
    if (!m_bNewsRequested) {
        m_bNewsRequested = 1;
        if (m_pGame->m_bNewsFeed) CRSSUtility::GetRSS(m_pGame->GetLanguageIndex(), 0);
    }
    CRSSUtility::UpdateNet();
    if (m_nRenderFrame == 1) m_pGame->GetSoundManager()->PlayMusic(MUSIC_SPLASH_MENU, true);
    if (m_nRenderFrame > SPLASH_FRAMES) m_pGame->SetGameState(CGameState::GS_MENU);
}
