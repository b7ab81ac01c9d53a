#include "game/menu_iphone/LoadingMenu.h"
#include "game/Game.h"
#include "game/Global.h"
#include "system/Display.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"

void CLoadingMenu::OnEnter() {
    m_nProgress = 0;
    m_nFrame = 0;
}

void CLoadingMenu::OnExit() {
    CGame* game = GameApp();
    if (!game || game->GetCurrenGameState() != CGameState::GS_MATCH) return;
    game->GetSoundManager()->SetMusicVolume(static_cast<unsigned>(musicVol), -1);
    game->GetSoundManager()->SetSfxVolume(static_cast<unsigned>(sfxVol));
}

void CLoadingMenu::Paint(CGraphics* g) {
    g->BeginDraw2D(320, 480);
    DrawBG(g);
    DrawTitle(g);
    DrawItems(g);
    g->EndDraw2D(false);
}

void CLoadingMenu::DrawBG(CGraphics* g) { PaintBackground(g, -1, nullptr); }

void CLoadingMenu::DrawTitle(CGraphics* g) {
    CGame* game = GameApp();
    CFont* font = game ? game->GetFont(3) : nullptr;
    if (!font) return;
    font->SetFontColor(CFont::COLOR_KEEP);
    g->m_nColor = 0xFFFFFFFFu;
    font->DrawString(g, 0, SCREEN_WIDTH / 2, 42, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CLoadingMenu::DrawItems(CGraphics* g) {
    // A bar that fills as the counters grow, and a ball of dots that turns while it waits.
    const int x = 90, y = 200, w = SCREEN_WIDTH - 180, h = 14;
    int done = m_nProgress < EXPECTED_PROGRESS ? m_nProgress : EXPECTED_PROGRESS;
    g->m_nColor = 0xFF000000u;
    g->FillRect(x - 2, y - 2, w + 4, h + 4);
    g->m_nColor = 0xFFFD8403u;
    g->FillRect(x, y, w * done / EXPECTED_PROGRESS, h);
    for (int i = 0; i < 8; ++i) {
        static const int kDot[8][2] = {{0, -12}, {8, -8}, {12, 0}, {8, 8}, {0, 12}, {-8, 8}, {-12, 0}, {-8, -8}};
        g->m_nColor = i == (m_nFrame / 2) % 8 ? 0xFFFFFFFFu : 0xFF5A6B80u;
        g->FillCircle(SCREEN_WIDTH / 2 + kDot[i][0], 140 + kDot[i][1], 3);
    }
}
