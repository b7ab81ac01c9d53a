#include "game/menu_iphone/SelectReplayMenu.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Display.h"
#include "system/Font.h"
#include "system/Graphics.h"

void CSelectReplayMenu::Update() {
    Button back = GetBackButton();
    if (TouchedButton(&back, 1, &m_nHeld) == 0) GoBack();
}

void CSelectReplayMenu::GoBack() {
    CGame* game = GameApp();
    if (!game) return;
    if (game->GetCurrenGameState() == CGameState::GS_MATCH) {
        // The replay goes on where it was stopped.
        if (CGameState* state = game->GetCurrenState()) state->m_nRunState = CGameState::RS_RUNNING;
        return;
    }
    if (m_pFactory) m_pFactory->ChangeMenu(CMenuFactory::MENU_NEW_MAIN, 0, 0);
}

// Not built yet: the slots of the replay file, storing into the first free one and watching one; the
// replay-file work.
void CSelectReplayMenu::Paint(CGraphics* g) {
    g->BeginDraw2D(320, 480);
    PaintBackground(g, 1494, nullptr);
    CGame* game = GameApp();
    if (CFont* font = game ? game->GetFont(2) : nullptr) {
        font->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFFFFFFFFu;
        font->DrawString(g, 1293, SCREEN_WIDTH / 2, 150, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    PaintButton(g, GetBackButton(), m_nHeld == 0);
    g->EndDraw2D(false);
}
