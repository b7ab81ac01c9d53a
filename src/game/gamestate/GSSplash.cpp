#include "game/gamestate/GSSplash.h"
#include <GLES/gl.h>
#include "Online/RSSUtility.h"
#include "game/Game.h"
#include "system/SoundManager.h"

CGSSplash::~CGSSplash() {}

int CGSSplash::InitiaMatrix() {
    return 1;
}

int CGSSplash::InitiaOthers() {
    return 1;
}

void CGSSplash::Render() {
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m_nRenderFrame++;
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
