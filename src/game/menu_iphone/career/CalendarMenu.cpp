/*
 * Shows a career's season as a grid of weeks by match day, with a panel for the selected day.
 * OnEnter copies the calendar items and the current date from the career, and the drawing works
 * from those copies. Dragging moves only m_nFirstWeek, while the selection is kept as a date, so
 * it stays on its day when the grid scrolls. m_SelDate and m_SelItem describe the same day and
 * have to be changed together. Without a career the list is empty and the cells show dashes.
 */
#include "game/menu_iphone/career/CalendarMenu.h"
#include <algorithm>
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/career/MasterLeagueMenu.h"
#include "game/menu_iphone/cup/CupText.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
using C = CCalendar;
const unsigned kInk = 0xFF2A1A08u, kWhite = 0xFFFFFFFFu, kSelected = 0xFFFEC88Du;
// Cells are 84 by 26 with gaps of 2: the second column starts at 286 + 84 + 2 = 372, and the third
// row at 84 + 2 * 28 = 140. A day indexes kCellX directly, so a week can have no more than two
// days here.
const int kCellX[2] = {286, 372}, kCellW = 84, kCellH = 26, kCellY = 84, kCellStep = 28;

// The range is tested before the cast to 8 bits; a team of -1 would otherwise be looked up as 255.
const char* Abbr(int team) {
    return team >= 0 && team < 256 ? CDataBase::GetTeamAbbrName(static_cast<uint8_t>(team)) : "";
}

// The competition's name of a day: the league by grade, the cups, the friendlies.
int CompetitionText(int kind, bool gradeB) {
    switch (kind) {
        case C::LEAGUE: return gradeB ? 1854 : 1853;
        case C::LEAGUE_CUP: return 69;
        case C::CHAMPIONS_CUP: return 1871;
        case C::FRIENDLY: return 1610;
        case C::CUP: return 47;
        // DrawDetail takes -1 as no heading to draw.
        default: return -1;
    }
}

}  // namespace

// Items lie week after week, so with two days to a week, week 3 day 1 is item 7. Days past the end
// of the list give null. The pointer leads into m_Items and is good only until OnEnter replaces
// that list.
const CalendarItem* CMasterLeagueCalendarMenu::ItemAt(int week, int day) const {
    const size_t i = static_cast<size_t>(week * C::DAYS + day);
    return week >= 0 && i < m_Items.size() ? &m_Items[i] : nullptr;
}

void CMasterLeagueCalendarMenu::OnEnter() {
    SetupBackground();
    m_bShowNext = 0;
    m_bShowBack = 1;
    // No cell is stepped to yet, so the first OnItemMoveDown lands on cell 0, although the
    // selected date starts at the current day.
    m_nCurItem = -1;
    m_nItemCount = CELLS;
    m_nFrame = 0;
    m_Drag.Reset();
    m_pCareer = CTournament::GetComposeRuler();
    m_Items = m_pCareer ? m_pCareer->GetCalendarItems() : std::vector<CalendarItem>();
    m_CurDate = m_pCareer ? m_pCareer->GetCurDate() : MatchDate();
    m_SelDate = m_CurDate;
    // The grid opens with the current week in its top row. Near the season's end the start is held
    // at LAST_FIRST_WEEK and the current week sits in a lower row; a negative week starts at 0.
    m_nFirstWeek = std::min(m_CurDate.m_nWeek, static_cast<int32_t>(LAST_FIRST_WEEK));
    if (m_nFirstWeek < 0) m_nFirstWeek = 0;
    m_bGradeB = m_pCareer && m_pCareer->IsGradeB();
    m_nMyTeam = m_pCareer ? m_pCareer->GetMyTeamId() : -1;
    IMatchRuler* league = m_pCareer ? m_pCareer->GetTypeRuler(C::LEAGUE) : nullptr;
    // The team is tested before the cast to 16 bits, since -1 stands for no career. The ranking is
    // 0 when it cannot be asked for.
    m_nRanking = league && m_nMyTeam >= 0 ? league->GetRankingRound(static_cast<uint16_t>(m_nMyTeam)) : 0;
    const CalendarItem* it = ItemAt(m_SelDate.m_nWeek, m_SelDate.m_nDay);
    // Kept as a copy, with a default item for a day without an entry, so DrawDetail needs no null
    // test.
    m_SelItem = it ? *it : CalendarItem();
    m_Season = CMasterLeagueMenu::SeasonLabel(m_pCareer ? m_pCareer->GetSeason() : 0,
                                              m_pGame ? m_pGame->GetLanguageIndex() : 0);
    // Slots 1 and 2 are the two markers DrawItems paints above and below the grid, and have to be
    // set before it runs.
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 1, 18, true);
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 2, 19, true);
}

// Moves the window one week later, stopping where the last weeks fill the grid. UpdateTouchpad
// calls it for a negative drag step.
void CMasterLeagueCalendarMenu::OnItemMoveUp() {
    m_nFirstWeek = std::min(m_nFirstWeek + 1, static_cast<int>(LAST_FIRST_WEEK));
}

// Moves the window one week earlier and stops at week 0; it is the counterpart of OnItemMoveUp and
// selects nothing.
void CMasterLeagueCalendarMenu::OnItemPressed() { m_nFirstWeek = std::max(m_nFirstWeek - 1, 0); }

void CMasterLeagueCalendarMenu::OnItemMoveDown() {
    // Steps through the cells on show and stays on the last one; the window does not scroll along.
    m_nCurItem = std::max(0, std::min(m_nCurItem + 1, CELLS - 1));
    SelectCell(m_nCurItem);
}

void CMasterLeagueCalendarMenu::SelectCell(int cell) {
    if (cell < 0 || cell >= CELLS) return;
    // Cells count across the days, then down the weeks: with two days to a week and week 10 on
    // top, cell 5 is week 12, day 1. The week is held at LAST_WEEK.
    m_SelDate = MatchDate(std::min(m_nFirstWeek + cell / C::DAYS, static_cast<int>(LAST_WEEK)), cell % C::DAYS);
    const CalendarItem* it = ItemAt(m_SelDate.m_nWeek, m_SelDate.m_nDay);
    m_SelItem = it ? *it : CalendarItem();
}

// The calendar serves two career modes and returns to the menu of the one being played. For
// another type, or without a tournament store, no menu change is made.
void CMasterLeagueCalendarMenu::GoBack() {
    CTournament* store = CTournament::GetTournament();
    const int type = store ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
    if (type == CL_MASTER_LEAGUE) m_pFactory->ChangeMenu(F::MENU_MASTER_LEAGUE, 0, 0);
    if (type == CL_BECOME_LEGEND) m_pFactory->ChangeMenu(F::MENU_BECOME_LEGEND, 0, 0);
}

void CMasterLeagueCalendarMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    const int step = m_Drag.Update(tp, GRID_X, GRID_Y, GRID_W + 1, GRID_H + 1);
    // Only the sign of the step counts, so one call scrolls by a single week however far the drag
    // went.
    if (step < 0) OnItemMoveUp();
    if (step > 0) OnItemPressed();
    if (step != 0) PlaySfx(783);
}

void CMasterLeagueCalendarMenu::DrawBG(CGraphics* g) {
    CMenu::DrawBG(g);
    // Counts drawn frames, which is the clock for the blinking cell in DrawCell.
    ++m_nFrame;
    Frame(g, F::SPRITE_CAREER, 121, 20, 46);
    Frame(g, F::SPRITE_CAREER, 106, 195, 220);
    Frame(g, F::SPRITE_CAREER, 107, 195, 46);
}

void CMasterLeagueCalendarMenu::DrawCell(CGraphics* g, int cell) {
    const int week = m_nFirstWeek + cell / C::DAYS, day = cell % C::DAYS;
    const int x = kCellX[day], y = kCellY + kCellStep * (cell / C::DAYS);
    const bool selected = week == m_SelDate.m_nWeek && day == m_SelDate.m_nDay;
    // Painted before the blink test below, so a selected current day keeps its highlight while its
    // content is hidden. The content shows for frames 0 to 10 of every 20 and is left out for 11
    // to 19.
    if (selected) {
        CKeepColor keep(g);
        g->m_nColor = kSelected;
        g->FillRect(x, y, kCellW, kCellH);
    }
    // Today's cell blinks.
    if (week == m_CurDate.m_nWeek && day == m_CurDate.m_nDay && m_nFrame % 20 > 10) return;
    const CalendarItem* it = ItemAt(week, day);
    // A missing item counts as a day without a match and ends in the default case, so the league
    // case can use the item pointer untested.
    const int kind = it ? static_cast<int>(it->m_nType) : static_cast<int>(C::NO_MATCH);
    const int cx = x + kCellW / 2, cy = y + kCellH / 2;
    switch (kind) {
        case C::LEAGUE:
            // The scale is centred on the point the flag is drawn at, so the flag shrinks without
            // moving away from it.
            g->BeginScale(0.8f, 0.8f, cx - 18, y + 1);
            m_pFactory->DrawFlag(g, it->m_nOpponent, cx - 18, y + 1);
            g->EndScale();
            break;
        case C::LEAGUE_CUP: Frame(g, F::SPRITE_CAREER, 172, cx, cy); break;
        case C::CHAMPIONS_CUP: Frame(g, F::SPRITE_CAREER, 171, cx, cy); break;
        case C::FRIENDLY: Frame(g, F::SPRITE_CAREER, 170, cx, cy); break;
        case C::CUP: Frame(g, F::SPRITE_CAREER, 169, cx, cy); break;
        default: Text(g, 1, CFont::COLOR_KEEP, kWhite, "--", cx, cy, ANCHOR_HCENTER | ANCHOR_VCENTER); break;
    }
}

// Works through the cases from least to most known, each returning early: no match, out of the
// cup, teams not yet drawn, match not played, and last the score. The later steps rely on the
// earlier ones having ruled their cases out.
void CMasterLeagueCalendarMenu::DrawDetail(CGraphics* g) {
    const CalendarItem& it = m_SelItem;
    const int name = CompetitionText(it.m_nType, m_bGradeB);
    if (name >= 0) Text(g, 1, CFont::COLOR_KEEP, kWhite, name, 437, 230, ANCHOR_RIGHT | ANCHOR_TOP);
    if (it.m_nType == C::NO_MATCH) {
        Text(g, 1, CFont::COLOR_KEEP, kInk, 1402, 325, 258, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    const bool cup = it.m_nType == C::LEAGUE_CUP || it.m_nType == C::CHAMPIONS_CUP || it.m_nType == C::CUP;
    // Only the champions cup and the cup depend on the item's flag; for the other kinds the team
    // counts as taking part.
    const bool takesPart = it.m_nType != C::CHAMPIONS_CUP && it.m_nType != C::CUP ? true : it.m_bInChampionsCup != 0;
    if (cup && (!takesPart || it.m_bEliminated)) {
        // Not taking part outranks being eliminated: text 1847 appears only for a team that was in
        // the cup.
        Text(g, 1, CFont::COLOR_KEEP, kInk, takesPart ? 1847 : 1846, 325, 258, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    const MatchResult& m = it.m_Match;
    // Tested before the flags and names are drawn, so the UNSET marker is not used as a team
    // number.
    if (m.m_nHomeTeam == MatchResult::UNSET || m.m_nAwayTeam == MatchResult::UNSET) {
        Text(g, 1, CFont::COLOR_KEEP, kInk, "--", 325, 258, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    m_pFactory->DrawFlag(g, m.m_nHomeTeam, 214, 247);
    m_pFactory->DrawFlag(g, m.m_nAwayTeam, 400, 247);
    Text(g, 1, CFont::COLOR_KEEP, kInk, Abbr(m.m_nHomeTeam), 266, 260, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, kInk, Abbr(m.m_nAwayTeam), 396, 260, ANCHOR_RIGHT | ANCHOR_VCENTER);
    // The pairing is known but not played, so flags and names stay with dashes between them.
    if (!m.IsEnd()) {
        Text(g, 1, CFont::COLOR_KEEP, kInk, "--", 325, 258, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    char score[32];
    // Japanese gets a plain colon, as in 2:1; the other languages take their separator from text
    // 1283.
    if (m_pGame && m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE)
        std::snprintf(score, sizeof score, "%d%c%d", m.m_nHomeScore, ':', m.m_nAwayScore);
    else
        std::snprintf(score, sizeof score, "%d%s%d", m.m_nHomeScore, StringInGame::GetText(1283), m.m_nAwayScore);
    Text(g, 1, CFont::COLOR_KEEP, kInk, score, 332, 260, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CMasterLeagueCalendarMenu::DrawItems(CGraphics* g) {
    char line[64];
    // The club on the left.
    m_pFactory->DrawFlag(g, m_nMyTeam, 63, 72);
    m_pFactory->DrawScrollingName(
        g, m_nMyTeam >= 0 && m_nMyTeam < 256 ? CDataBase::GetTeamName(static_cast<uint8_t>(m_nMyTeam)) : "", 26, 107,
        126, 30, 1, kInk, ANCHOR_LEFT | ANCHOR_TOP, false, 0);
    // Weeks are stored from 0 and shown from 1, so week 0 reads as 1.
    CupText::TextAndNumber(m_pGame, line, sizeof line, 1246, m_CurDate.m_nWeek + 1);
    Text(g, 1, CFont::COLOR_KEEP, kInk, line, 33, 133, ANCHOR_LEFT | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kInk, 1400 + (m_bGradeB ? 1 : 0), 46, 156, ANCHOR_LEFT | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kInk, 82, 33, 180, ANCHOR_LEFT | ANCHOR_TOP);
    CupText::TextAndNumber(m_pGame, line, sizeof line, 120, m_nRanking);
    Text(g, 1, CFont::COLOR_KEEP, kInk, line, 46, 204, ANCHOR_LEFT | ANCHOR_TOP);
    // Headings and the season.
    Text(g, 1, CFont::COLOR_KEEP, kWhite, 1829, 40, 54, ANCHOR_LEFT | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, 1852, 214, 230, ANCHOR_LEFT | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, 1855, 325, 54, ANCHOR_HCENTER | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, 1856, 415, 54, ANCHOR_HCENTER | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, 0xFF3A1A05u, m_Season.c_str(), 373, 25, ANCHOR_HCENTER | ANCHOR_VCENTER);
    // The weeks shown.
    for (int row = 0; row < WEEKS_SHOWN; ++row) {
        // Held at the same last week as in SelectCell, so a row's label and the date picked from
        // it agree.
        CupText::TextAndNumber(m_pGame, line, sizeof line, 1246, std::min(m_nFirstWeek + row + 1, LAST_WEEK + 1));
        Text(g, 1, CFont::COLOR_KEEP, kWhite, line, 240, 94 + kCellStep * row, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    for (int cell = 0; cell < CELLS; ++cell) DrawCell(g, cell);
    if (ASprite* common = m_pFactory->GetCommonSprite()) {
        // Each marker shows only while the window can still move that way, matching the limits in
        // OnItemPressed and OnItemMoveUp.
        if (m_nFirstWeek > 0) common->PaintAndUpdateCurrentAnimation(g, 1, 320, 74, 0, 0, 0);
        if (m_nFirstWeek < LAST_FIRST_WEEK) common->PaintAndUpdateCurrentAnimation(g, 2, 320, 194, 0, 0, 0);
    }
    // Drawn from the stored selection, so the panel stays filled even when the selected week has
    // scrolled out of the grid.
    DrawDetail(g);
}
