/*
 * Runs the choice of one competition from a turning list of icons. Entry takes the cups or the
 * leagues by the factory's purpose and fixes the first type and the item count. The selection is
 * then an offset in that list, and first type plus offset picks the row of the three tables and
 * the icon frame. Moves go through one step method that wraps the selection. Going on enters the
 * chosen type in the tournament store before the menu changes, and going back leaves it.
 */
#include "game/menu_iphone/cup/CupLeagueModeMenu.h"
#include <cstdio>
#include <cstring>
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupText.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;
// Adding n after the first remainder brings negative values back into range: Wrap(-1, 6) is (-1 +
// 6) % 6 = 5. A count of zero gives 0 and never reaches the division.
int Wrap(int v, int n) { return n > 0 ? ((v % n) + n) % n : 0; }

}  // namespace

// clang-format off
const int CCupLeagueModeMenu::nTeamQuantity[TYPES] = {32, 32, 16, 8, 8, 8, 20, 20, 20, 20, 18, 16, 20, 20, 20};
// From entry 6 on, the figure is twice the number of opponents: 20 teams give 2 * 19 = 38, 18 give
// 34 and 16 give 30. A changed team count needs its partner here changed too.
const int CCupLeagueModeMenu::nTotalGames[TYPES] = {7, 13, 7, 3, 3, 3, 38, 38, 38, 38, 34, 30, 38, 38, 38};
const int CCupLeagueModeMenu::nTextIDs[TYPES] = {47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61};
// clang-format on

void CCupLeagueModeMenu::OnEnter() {
    // On return from this menu the list, the selection and the zoom stay as they were.
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    m_Wheel.Reset();
    const bool leagues = m_pFactory->m_nPurpose == F::PURPOSE_LEAGUE;
    m_nItemCount = leagues ? LEAGUES : CUPS;
    m_nTitleText = leagues ? TEXT_LEAGUES : TEXT_CUPS;
    m_nTouchPage = leagues ? 1 : 0;
    // The leagues follow the six cups in the type order, so item 2 is type 2 among the cups and
    // type 8 among the leagues.
    m_nFirstType = leagues ? FIRST_LEAGUE : 0;
    m_nCurItem = 0;
    m_nZoom = ZOOM;
    SetupBackground();
}

// The zoom flag restarts the name's zoom; left and right leave it running as it is.
void CCupLeagueModeMenu::Step(int d, bool zoom) {
    m_nCurItem = Wrap(m_nCurItem + d, m_nItemCount);
    if (zoom) m_nZoom = ZOOM;
}

void CCupLeagueModeMenu::OnItemMoveUp() { Step(-1, true); }
void CCupLeagueModeMenu::OnItemMoveDown() { Step(1, true); }
void CCupLeagueModeMenu::OnItemMoveLeft() { Step(-1, false); }
void CCupLeagueModeMenu::OnItemMoveRight() { Step(1, false); }

void CCupLeagueModeMenu::OnItemPageUp() {
    Step(1, true);
    PlaySfx(782);
}

void CCupLeagueModeMenu::OnItemPageDown() {
    Step(-1, true);
    PlaySfx(782);
}

void CCupLeagueModeMenu::GoNext() {
    // The type is entered before the menu changes, because the menus that follow ask the store for
    // the current type.
    if (CTournament* store = CTournament::GetTournament()) store->EnterTournament(static_cast<CL_TYPE>(CurrentType()));
    m_pFactory->ChangeMenu(F::MENU_LOAD_ARCHIVE, 0, 0);
}

void CCupLeagueModeMenu::GoBack() {
    if (CTournament* store = CTournament::GetTournament()) store->ExitTournament();
    m_pFactory->ChangeMenu(F::MENU_GAME_MODE, 0, 0);
}

void CCupLeagueModeMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    // The wheel takes touches only while m_nClickCount is negative.
    if (tp && m_nClickCount < 0) m_Wheel.UpdateTouch(*tp, *this);
}

void CCupLeagueModeMenu::Update() {
    CMenu::Update();
    m_Wheel.UpdateFlying(*this);
}

// ---- drawing ----

void CCupLeagueModeMenu::DrawTeamFlag(CGraphics* g, int type, int x, int y, float scale) {
    // The test matches the one before EndScale, so a scale is closed just when one was opened.
    if (scale != 1.0f) g->BeginScale(scale, scale, x, y);
    Frame(g, F::SPRITE_CUPS, type, x, y);
    if (scale != 1.0f) g->EndScale();
}

void CCupLeagueModeMenu::DrawCupPage(CGraphics* g) {
    // Three icons on an arc: the one before above, the selection in the middle, the one after below.
    const int offset = m_Wheel.m_nOffset;
    // At rest dy is -100, 0 and 100: the outer icons stand at x = 150 - 10000 / 250 = 110 with
    // scale 0.6, the middle one at 150 in full size. The wheel's offset shifts all three along the
    // same curve.
    for (int k = -1; k <= 1; ++k) {
        const int item = Wrap(m_nCurItem + k, m_nItemCount);
        const int dy = 100 * k + offset;
        const int y = 170 + dy;
        const int x = 150 - dy * dy / 250;
        float scale = 1.0f - static_cast<float>(dy < 0 ? -dy : dy) / 250.0f;
        // The floor is reached 150 pixels from the middle; without it the scale would turn
        // negative beyond 250.
        if (scale < 0.4f) scale = 0.4f;
        DrawTeamFlag(g, m_nFirstType + item, x, y, scale);
    }
}

void CCupLeagueModeMenu::DrawItems(CGraphics* g) {
    CMenu::DrawTitle(g, m_nTitleText);
    DrawCupPage(g);
    const int type = CurrentType();
    const int language = m_pGame ? m_pGame->GetLanguageIndex() : 0;
    const bool leagues = m_nFirstType == FIRST_LEAGUE;
    // The name zooms in from (n + 1) times its size, tilted.
    int nameText = nTextIDs[type], x = 87, y = 61;
    if (language == 1 && ((!leagues && m_nCurItem == 4) || (leagues && m_nCurItem == 7))) x = 96;
    if (language == 2 && leagues && m_nCurItem == 2) {
        x = 94;
        nameText = nTextIDs[m_nFirstType + 2];
    }
    // A counter of 4 gives sizes 5, 4, 3 and 2 in four drawings, then the name stays at its own
    // size.
    const float zoom = 1.0f + static_cast<float>(m_nZoom);
    g->BeginTransform(zoom, zoom, 351.0f, x, y);
    if (language == 0 && !leagues && m_nCurItem == 2)
        Page(g, 2, CFont::COLOR_KEEP, 0xFFFD8403u, StringInGame::GetText(nameText), 160, 89, 73,
             ANCHOR_LEFT | ANCHOR_VCENTER);
    else
        Text(g, 2, CFont::COLOR_KEEP, 0xFFFD8403u, nameText, x, y, ANCHOR_LEFT | ANCHOR_VCENTER);
    g->EndScale();
    if (m_nZoom > 0) --m_nZoom;
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_TEAMS, 270, 115, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_MATCHES, 270, 190, ANCHOR_LEFT | ANCHOR_VCENTER);
    char line[64];
    CupText::NumberAndText(m_pGame, line, sizeof line, nTeamQuantity[type], 1623);
    Text(g, 2, CFont::COLOR_KEEP, 0xFFFD8403u, line, 344, 145, ANCHOR_LEFT | ANCHOR_VCENTER);
    // Leagues put the text before the number, cups the number before the text.
    if (leagues)
        CupText::TextAndNumber(m_pGame, line, sizeof line, 1625, nTotalGames[type]);
    else
        CupText::NumberAndText(m_pGame, line, sizeof line, nTotalGames[type], 1624);
    Text(g, 2, CFont::COLOR_KEEP, 0xFFFD8403u, line, 344, 220, ANCHOR_LEFT | ANCHOR_VCENTER);
}
