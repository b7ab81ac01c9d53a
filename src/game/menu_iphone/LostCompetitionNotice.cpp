/*
 * Shows a modal list of the lost competitions for as long as the store's list is not empty. That
 * list is the whole visible state: Lost reads it for Showing, Update and Paint, and OK empties it,
 * which takes the notice down. m_nHeld just links the touch seen in Update to the pressed look in
 * Paint.
 */
#include "game/menu_iphone/LostCompetitionNotice.h"
#include <vector>
#include "game/Game.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {

// Null stands for no game, no store and an empty list alike, so callers test one pointer.
const std::vector<int>* Lost(const CGame* game) {
    const CTournament* store = game ? game->GetTournament() : nullptr;
    return store && !store->LostCompetitions().empty() ? &store->LostCompetitions() : nullptr;
}

}  // namespace

int CLostCompetitionNotice::NameText(int type) {
    if (type == CL_MASTER_LEAGUE) return 1491;
    if (type == CL_BECOME_LEGEND) return 1490;
    // The other types have consecutive texts, so type 3 gives text 50.
    return 47 + type;
}

bool CLostCompetitionNotice::Showing(const CGame* game) { return Lost(game) != nullptr; }

bool CLostCompetitionNotice::Update(CGame* game) {
    if (!Showing(game)) return false;
    const CButtonMenu::Button ok = GetOkButton();
    if (CButtonMenu::TouchedButton(&ok, 1, &m_nHeld) == 0) {
        game->GetTournament()->ForgetLostCompetitions();
        // Keeps a later notice from opening with OK drawn as pressed.
        m_nHeld = -1;
    }
    // True even on the frame that dismisses the notice, so the caller can keep that touch from the
    // menu below.
    return true;
}

void CLostCompetitionNotice::Paint(CGraphics* g, CGame* game) const {
    const std::vector<int>* lost = Lost(game);
    CFont* font = game ? game->GetFont(2) : nullptr;
    if (!lost || !g) return;
    g->BeginDraw2D(320, 480);
    g->m_nColor = 0xC0000000u;
    g->FillRect(0, 0, 480, 320);
    g->m_nColor = 0xFF0B2A4Au;
    g->FillRoundRect(50, 50, 380, 220);
    g->m_nColor = 0xFFFD8403u;
    g->DrawRect(50, 50, 380, 220);
    if (font) {
        font->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFFFFFFFFu;
        const int lines = font->InitPage(StringInGame::GetText(TEXT_HEADING), 340);
        font->DrawPage(g, StringInGame::GetText(TEXT_HEADING), 240, 66, ANCHOR_HCENTER | ANCHOR_TOP, 0);
        // Room for ten names in two columns under the heading; the log names every one.
        const int top = 66 + LINE_STEP * (lines < 3 ? lines : 3) + 10;
        const int shown =
            static_cast<int>(lost->size()) < ROWS * COLUMNS ? static_cast<int>(lost->size()) : ROWS * COLUMNS;
        for (int i = 0; i < shown; ++i) {
            // Up to five names stand in one centred column. With six, names 0 to 4 go to x = 150
            // and name 5 to x = 330.
            const int x = shown <= ROWS ? 240 : 150 + 180 * (i / ROWS);
            font->DrawString(g, NameText((*lost)[i]), x, top + LINE_STEP * (i % ROWS), ANCHOR_HCENTER | ANCHOR_TOP);
        }
    }
    CButtonMenu::PaintButton(g, GetOkButton(), m_nHeld == 0);
    g->EndDraw2D(false);
}
