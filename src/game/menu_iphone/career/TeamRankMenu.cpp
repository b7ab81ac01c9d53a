/*
 * Draws a standings table four rows at a time, either as one scrolling table or as groups that
 * each fill a page. OnEnter asks SourceOf which competition the type and purpose mean, fetches its
 * rows from the career or from the current tournament's ruler, and hands them to SetRows. From
 * then on m_nFirstRow alone decides which rows are drawn. An ungrouped table moves it by one row,
 * a grouped one sets it from the page, and each set of handlers ignores the other kind of table.
 */
#include "game/menu_iphone/career/TeamRankMenu.h"
#include <algorithm>
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupHub.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
using M = CMasterLeagueTeamRankMenu;
const unsigned kInk = 0xFF2A1A08u, kHeader = 0xFFFEC181u, kBand = 0xFFD2D2D2u, kMine = 0xFFFFE08Au;
// Columns after the club: place, points, wins, draws, losses, goals for, goals against, difference.
const int kColumnText[8] = {95, 88, 89, 90, 91, 92, 93, 94};
// Offsets from the left edge of the table. The header and DrawTeamDetail both add 14 to centre the
// text, and the order must match kColumnText and the values array in DrawTeamDetail.
const int kColumnX[8] = {100, 136, 172, 208, 244, 280, 316, 352};
const int kTableX = 46, kTableW = 391;

int CurType() {
    CTournament* store = CTournament::GetTournament();
    return store ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
}

}  // namespace

// Each result gives the competition, title, grouping and national flag in the order of Source.
// Unlisted purposes of a career fall back to its league; only purpose 30 of the single-player
// career marks the national side as the user's. Outside the careers, types 0 to 5 are grouped and
// the rest are plain tables.
M::Source M::SourceOf(int type, int purpose) {
    if (type == CL_MASTER_LEAGUE) {
        if (purpose == 17) return {CCalendar::LEAGUE_CUP, 1881, GROUPED_AS_RULER, false};
        if (purpose == 18) return {CCalendar::CHAMPIONS_CUP, 1883, GROUPED_AS_RULER, false};
        return {CCalendar::LEAGUE, 1878, GROUPED_AS_RULER, false};
    }
    if (type == CL_BECOME_LEGEND) {
        if (purpose == 28) return {CCalendar::LEAGUE_CUP, 1881, GROUPED_AS_RULER, false};
        if (purpose == 29) return {CCalendar::CHAMPIONS_CUP, 1883, GROUPED_AS_RULER, false};
        if (purpose == 30) return {CCalendar::CUP, 1883, GROUPED_AS_RULER, true};
        return {CCalendar::LEAGUE, 1878, GROUPED_AS_RULER, false};
    }
    if (type >= 0 && type <= 5) return {OWN_RULER, 1881, GROUPED_YES, false};
    return {OWN_RULER, 1878, GROUPED_NO, false};
}

void M::SetRows(const std::vector<TeamSortItem>& rows, int count, bool grouped) {
    m_Rows = rows;
    // The count is limited to the rows really held, and a negative one becomes 0, because the
    // drawing indexes m_Rows with any row below m_nTeamCount.
    m_nTeamCount = std::min(count, static_cast<int>(rows.size()));
    if (m_nTeamCount < 0) m_nTeamCount = 0;
    m_bGrouped = grouped;
    // Whole groups of four only: 32 teams make 8 pages. With fewer than 4 the result is 0, and the
    // page handlers test for that before taking a remainder by it.
    m_nPages = m_nTeamCount / ROWS_SHOWN;
    m_nPage = 0;
    m_nFirstRow = 0;
    m_nTouchPage = grouped ? TOUCH_GROUPED : TOUCH_TABLE;
}

void M::OnEnter() {
    SetupBackground();
    m_nCurItem = 0;
    m_bShowNext = 0;
    m_bShowBack = 1;
    m_Drag.Reset();
    const int type = CurType();
    const Source src = SourceOf(type, m_pFactory->m_nPurpose);
    m_nTitle = src.title;
    IMatchRuler* ruler = CTournament::GetCurTournament();
    CComposeMatchRuler* career = CTournament::GetComposeRuler();
    // With no ruler the user's team is -1 and the league type falls back to CL_LEAGUE_ENGLAND, so
    // the name built from m_nLeagueType still has a value.
    m_nMyTeam = ruler ? (src.national ? ruler->GetMyNationalTeamId() : ruler->GetMyTeamId()) : -1;
    m_nLeagueType = m_nMyTeam >= 0 ? GetLeagueTypeFromeId(static_cast<uint16_t>(m_nMyTeam)) : CL_LEAGUE_ENGLAND;
    // A career competition asks the career whether it is grouped. If the career is absent, the
    // current ruler's table is used instead, and GROUPED_AS_RULER then counts as ungrouped.
    if (src.competition != OWN_RULER && career) {
        const auto c = static_cast<CCalendar::MATCH_TYPE>(src.competition);
        SetRows(career->GetTeamSorted(c), career->GetTeamCount(c), career->IsGrouped(c));
    } else if (ruler) {
        SetRows(ruler->GetTeamSorted(), ruler->GetTeamCount(), src.grouped == GROUPED_YES);
    } else {
        SetRows({}, 0, false);
    }
}

void M::OnItemMoveUp() {
    if (m_bGrouped) return;
    // A table shorter than the view never moves.
    m_nFirstRow = std::max(0, std::min(m_nFirstRow + 1, m_nTeamCount - ROWS_SHOWN));
}

void M::OnItemMoveDown() {
    if (m_bGrouped) return;
    m_nFirstRow = std::max(m_nFirstRow - 1, 0);
}

void M::OnItemPageDown() {
    if (!m_bGrouped || m_nPages <= 0) return;
    // Goes round after the last group, and the first row follows from the page: page 2 starts at
    // row 8.
    m_nPage = (m_nPage + 1) % m_nPages;
    m_nFirstRow = ROWS_SHOWN * m_nPage;
}

void M::OnItemPageUp() {
    if (!m_bGrouped || m_nPages <= 0) return;
    // m_nPages is added first so that page 0 never gives a negative remainder: of 8 pages, 0 leads
    // to 7.
    m_nPage = (m_nPage + m_nPages - 1) % m_nPages;
    m_nFirstRow = ROWS_SHOWN * m_nPage;
}

void M::GoBack() {
    const int type = CurType();
    m_pFactory->ChangeMenu(type == CL_MASTER_LEAGUE   ? F::MENU_MASTER_LEAGUE
                           : type == CL_BECOME_LEGEND ? F::MENU_BECOME_LEGEND
                                                      : F::MENU_CUP_LEAGUE_MAIN,
                           0, 0);
}

void M::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    // The drag is followed for grouped tables too, but the move handlers return at once for them,
    // so the sound is also kept to the ungrouped table.
    const int step = m_Drag.Update(tp, 46, ROW_Y, 390, 120);
    if (step < 0) OnItemMoveUp();
    if (step > 0) OnItemMoveDown();
    if (step != 0)
        if (!m_bGrouped) PlaySfx(783);
}

// The caller must have checked row against m_nTeamCount. Place is passed in because it depends on
// the grouping, which is not looked at here.
void M::DrawTeamDetail(CGraphics* g, int row, int x, int y, int place) {
    const TeamSortItem& t = m_Rows[static_cast<size_t>(row)];
    g->BeginScale(0.8f, 0.8f, x + 4, y + 1);
    m_pFactory->DrawFlag(g, t.m_nTeamID, x + 4, y + 1);
    g->EndScale();
    Text(g, 1, CFont::COLOR_KEEP, kInk,
         t.m_nTeamID < 256 ? CDataBase::GetTeamAbbrName(static_cast<uint8_t>(t.m_nTeamID)) : "", x + 48, y + 14,
         ANCHOR_LEFT | ANCHOR_VCENTER);
    // Same order as kColumnText. The goals are cast to int before the subtraction so that 3 scored
    // and 5 conceded print as -2.
    const int values[8] = {
        place,     t.m_nPoints, t.m_nWin,       t.m_nDraw,
        t.m_nLose, t.m_nGoals,  t.m_nLoseGoals, static_cast<int>(t.m_nGoals) - static_cast<int>(t.m_nLoseGoals)};
    for (int c = 0; c < 8; ++c) {
        char n[16];
        std::snprintf(n, sizeof n, "%d", values[c]);
        Text(g, 1, CFont::COLOR_KEEP, kInk, n, x + kColumnX[c] + 14, y + 14, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}

void M::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    {
        CKeepColor keep(g);
        g->m_nColor = kHeader;
        g->FillRect(kTableX, 66, kTableW, 30);
    }
    for (int c = 0; c < 8; ++c)
        Text(g, 1, CFont::COLOR_KEEP, kInk, kColumnText[c], kTableX + kColumnX[c] + 14, 81,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
    for (int i = 0; i < ROWS_SHOWN; ++i) {
        const int row = m_nFirstRow + i;
        // The row is compared with m_nTeamCount before m_Rows is read, since a short table leaves
        // some of the four bands empty. Those bands are still drawn.
        const bool mine = row < m_nTeamCount && m_Rows[static_cast<size_t>(row)].m_nTeamID == m_nMyTeam;
        {
            CKeepColor keep(g);
            g->m_nColor = mine ? kMine : kBand;
            g->FillRect(kTableX, ROW_Y + ROW_STEP * i, kTableW, ROW_STEP - 2);
        }
        // In a group the place starts again on each page: row 9 is 9 % 4 + 1, second in its group.
        // In a plain table the same row is tenth.
        if (row < m_nTeamCount)
            DrawTeamDetail(g, row, kTableX, ROW_Y + ROW_STEP * i, m_bGrouped ? row % ROWS_SHOWN + 1 : row + 1);
    }
    if (m_bGrouped) {
        Frame(g, F::SPRITE_CAREER, 53, 88, 45);
        Frame(g, F::SPRITE_CAREER, 54, 368, 45);
        // The word and the letter apart: a text of the game is never copied into another.
        const char letter[2] = {static_cast<char>('A' + m_nPage), 0};
        // The word ends at 227 and the letter begins at 233, so they read as one title whatever
        // the word's length. Page 2 gives the letter C.
        Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, 103, 227, 46, ANCHOR_RIGHT | ANCHOR_TOP);
        Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, letter, 233, 46, ANCHOR_LEFT | ANCHOR_TOP);
        return;
    }
    // The club career's league is named by its division.
    const int name = m_nTitle == 1878 && CurType() == CL_MASTER_LEAGUE && CTournament::GetComposeRuler()
                         ? (CTournament::GetComposeRuler()->IsGradeB() ? 1854 : 1853)
                         : 47 + m_nLeagueType;
    // Outside that case the name is the text at 47 plus the league type, so those texts must stay
    // in the order of the league types.
    Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, name, 240, 50, ANCHOR_HCENTER | ANCHOR_TOP);
    if (m_nFirstRow > 0) Frame(g, F::SPRITE_COMMON, 40, 440, 100);
    if (m_nFirstRow + ROWS_SHOWN < m_nTeamCount) Frame(g, F::SPRITE_COMMON, 41, 440, 236);
}
