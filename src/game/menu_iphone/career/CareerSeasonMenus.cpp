/*
 * Shows a page of rules text between two menus, and an end-of-season page listing four clubs that
 * change grade. On entry the second page copies the season number, the user's team and the four
 * rows from the club career, and it draws from those copies. The career moves on only in GoNext,
 * whose outcome picks the next menu. Without a club career the page shows its headings and GoNext
 * does nothing.
 */
#include "game/menu_iphone/career/CareerSeasonMenus.h"
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupText.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
const unsigned kInk = 0xFF1E3A0Au, kHeading = 0xFF5C1F01u, kWhite = 0xFFFFFFFFu;

}  // namespace

// ---- the rules (84) ----

void CMasterLeagueRulesMenu::OnEnter() {
    SetupBackground();
    m_nCurItem = -1;
    m_bShowNext = m_bShowBack = 1;
    m_nNextLabel = NEXT_LABEL;
}

void CMasterLeagueRulesMenu::GoNext() { m_pFactory->ChangeMenu(PICKER, 0, 0); }

void CMasterLeagueRulesMenu::GoBack() { m_pFactory->ChangeMenu(SETTINGS, 0, 0); }

void CMasterLeagueRulesMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, 86, 70, 40);
    g->SetClip(75, 47, 332, 189);
    Page(g, 1, CFont::COLOR_KEEP, kInk, StringInGame::GetText(TEXT_RULES), PAGE_W, 90, 65, ANCHOR_LEFT | ANCHOR_TOP);
    g->ResetClip();
}

// ---- promotion and relegation (119) ----

void CUpDownGradeMenu::OnEnter() {
    SetupBackground();
    m_nCurItem = 0;
    m_nItemCount = 4;
    m_bShowNext = 1;
    m_bShowBack = 0;
    m_Drag.Reset();
    // Emptied before the career is looked up, so that without one no rows from an earlier visit
    // remain.
    m_Items.clear();
    CMasterLeague* ml = CTournament::GetMasterLeague();
    m_nMyTeam = ml ? ml->GetMyTeamId() : -1;
    m_nSeason = ml ? ml->GetSeason() : 0;
    if (ml) m_Items = ml->GetUpDownGradeItems();
}

void CUpDownGradeMenu::GoNext() {
    CMasterLeague* ml = CTournament::GetMasterLeague();
    if (!ml) return;
    // This call advances the career itself, so it must run once per departure; its result then
    // chooses between the end screen and the hub.
    const int outcome = ml->EnterNextSeason();
    m_pFactory->ChangeMenu(outcome == CMasterLeague::RANKED_OVER ? GAME_OVER : HUB, 0, 0);
}

void CUpDownGradeMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    // The drag area is the whole 480 by 320 screen, and the sound plays only when a step was made.
    const int step = m_Drag.Update(tp, 0, 0, 480, 320);
    if (step < 0) OnItemMoveUp();
    if (step > 0) OnItemMoveDown();
    if (step != 0) PlaySfx(783);
}

void CUpDownGradeMenu::DrawGradeRow(CGraphics* g, int place, const CMasterLeague::GradeItem& item, int barFrame,
                                    int y) {
    Frame(g, F::SPRITE_CAREER, barFrame, 294, y);
    char line[48];
    CupText::TextAndNumber(m_pGame, line, sizeof line, 120, place);
    const unsigned ink = item.m_nTeamID == m_nMyTeam ? 0xFFFD8403u : kInk;
    Text(g, 1, CFont::COLOR_KEEP, ink, line, 60, y + 12, ANCHOR_LEFT | ANCHOR_VCENTER);
    g->BeginScale(0.8f, 0.8f, 120, y);
    m_pFactory->DrawFlag(g, item.m_nTeamID, 120, y);
    g->EndScale();
    // The name lookup takes a byte, so an id of 256 would wrap to team 0; such ids get an empty
    // name.
    Text(g, 1, CFont::COLOR_KEEP, ink,
         item.m_nTeamID < 256 ? CDataBase::GetTeamName(static_cast<uint8_t>(item.m_nTeamID)) : "", 162, y + 12,
         ANCHOR_LEFT | ANCHOR_VCENTER);
    CupText::NumberAndText(m_pGame, line, sizeof line, item.m_nPoints, 88);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, line, 364, y + 12, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CUpDownGradeMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    char season[32];
    // Season 0 reads "2009 - 2010" and season 3 "2012 - 2013"; language 2 puts a slash between the
    // years.
    std::snprintf(season, sizeof season, m_pGame && m_pGame->GetLanguageIndex() == 2 ? "%d / %d" : "%d - %d",
                  2009 + m_nSeason, 2010 + m_nSeason);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, season, 240, 52, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Text(g, 2, CFont::COLOR_KEEP, kHeading, 1853, 240, 76, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Text(g, 2, CFont::COLOR_KEEP, kHeading, 1854, 240, 162, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (m_Items.size() < 4) return;
    // The places are fixed, not computed, so m_Items must arrive in this order: 19th and 20th
    // under the upper heading, then 1st and 2nd under the lower.
    static const int kPlaces[4] = {19, 20, 1, 2};
    static const int kBars[4] = {125, 125, 124, 124};
    static const int kRowY[4] = {96, 126, 188, 218};
    for (int i = 0; i < 4; ++i) DrawGradeRow(g, kPlaces[i], m_Items[static_cast<size_t>(i)], kBars[i], kRowY[i]);
}
