/*
 * Shows how a competition went, in two menus that gather their data on entry. The rankings menu
 * keeps three player lists, shows one at a time and turns finger movement into a scroll offset
 * that the drawing reads. The result menu takes the sorted table first, because the test for a won
 * league reads it, then looks for the user's players at the head of each ranking and works out how
 * far the page may scroll. It still asks the ruler for the user's matches and place while drawing.
 * In both menus the offset is 0 at the top and negative further down.
 */
#include "game/menu_iphone/cup/ResultScreens.h"
#include <cstdio>
#include <cstdlib>
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/TopPlayers.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/career/MasterLeagueMenu.h"
#include "game/menu_iphone/cup/CupHub.h"
#include "game/menu_iphone/hero/HeroHub.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
using Club = CMasterLeagueMenu;
using Hero = CBecomeLegendMenu;
const unsigned kGreen = 0xFF005000u, kBar = 0xFFD9D9D9u;
// DrawItems masks the orientation with 3, so the index stays within these four entries.
const int kOriginX[4] = {46, 16, 5, 74}, kOriginY[4] = {55, 36, 68, 36};

int PresentTeam(int player) { return TopPlayers::PresentTeam(player); }

// The database takes the id as one byte, so 256 would wrap to 0 and name another team; an id
// outside 0 to 255 gives an empty name instead.
const char* TeamName(int team) {
    return team >= 0 && team < 256 ? CDataBase::GetTeamName(static_cast<uint8_t>(team)) : "";
}

}  // namespace

// ---- the top players (29) ----

void CTopTenMenu::OnEnter() {
    SetupBackground();
    const int type = CTournament::GetTournament() ? static_cast<int>(CTournament::GetTournament()->GetCurTourType())
                                                  : static_cast<int>(CL_NONE);
    const TopPlayers top = TopPlayers::Of(Competition(type, m_pFactory ? m_pFactory->m_nPurpose : -1));
    m_Lists.assign(top.lists, top.lists + LISTS);
    // DrawItems takes the number of rows from these counts and indexes the lists without a check,
    // so a count must not exceed the length of its list.
    for (int kind = 0; kind < LISTS; ++kind) m_nCounts[kind] = top.counts[kind];
    m_nCurItem = 0;
    m_nItemCount = LISTS;
    m_nRow = 0;
    m_nScroll = 0;
    if (ASprite* common = Sprite(F::SPRITE_COMMON)) {
        // Animation 3 is the arrow above the list and 4 the one below; DrawItems paints and
        // advances them.
        common->SetCurrentAnimation(3, 18, true);
        common->SetCurrentAnimation(4, 19, true);
    }
    m_bShowBack = 1;
    m_bShowNext = 0;
}

CCalendar::MATCH_TYPE CTopTenMenu::Competition(int type, int purpose) {
    // The careers' rank panels name their competition by the purpose they set.
    static const struct {
        int type, purpose;
        CCalendar::MATCH_TYPE competition;
    } kCareerLists[] = {
        {CL_MASTER_LEAGUE, Club::PURPOSE_LEAGUE, CCalendar::LEAGUE},
        {CL_MASTER_LEAGUE, Club::PURPOSE_LEAGUE_CUP, CCalendar::LEAGUE_CUP},
        {CL_MASTER_LEAGUE, Club::PURPOSE_CHAMPIONS_CUP, CCalendar::CHAMPIONS_CUP},
        {CL_BECOME_LEGEND, Hero::PURPOSE_LEAGUE, CCalendar::LEAGUE},
        {CL_BECOME_LEGEND, Hero::PURPOSE_LEAGUE_CUP, CCalendar::LEAGUE_CUP},
        {CL_BECOME_LEGEND, Hero::PURPOSE_CHAMPIONS_CUP, CCalendar::CHAMPIONS_CUP},
        {CL_BECOME_LEGEND, Hero::PURPOSE_WORLD_CUP, CCalendar::CUP},
    };
    // Type and purpose are compared together, so a purpose set in one career cannot select a row
    // of the other.
    for (const auto& c : kCareerLists)
        if (c.type == type && c.purpose == purpose) return c.competition;
    return CCalendar::NO_MATCH;
}

void CTopTenMenu::OnItemMoveLeft() {
    // Adding LISTS - 1 instead of subtracting 1 keeps the dividend from going negative: list 0
    // gives 2 % 3 = 2, the last list.
    m_nCurItem = (m_nCurItem + LISTS - 1) % LISTS;
    // The lists can differ in length, so an offset kept from the old one might lie past the end of
    // the new one.
    m_nRow = m_nScroll = 0;
}

void CTopTenMenu::OnItemMoveRight() {
    m_nCurItem = (m_nCurItem + 1) % LISTS;
    m_nRow = m_nScroll = 0;
}

void CTopTenMenu::OnItemMoveUp() {
    // The count is tested first because an empty list would mean a division by zero.
    if (Count() > 0) m_nRow = (m_nRow + Count() - 1) % Count();
}

void CTopTenMenu::OnItemMoveDown() {
    if (Count() > 0) m_nRow = (m_nRow + 1) % Count();
}

void CTopTenMenu::GoBack() { m_pFactory->ChangeMenu(CupHub::Menu(), 0, 0); }

// The lowest offset puts the last row at the bottom of the view: 20 players give 152 - 19 * 20 =
// -228, while 5 give 57, which is cut to 0. Dragging and flinging both go through here, so neither
// can leave that range.
void CTopTenMenu::OnListScroll(int delta) {
    m_nScroll += delta;
    // A list shorter than the view has nowhere to go.
    int lowest = VIEW - ROW * Count();
    if (lowest > 0) lowest = 0;
    if (m_nScroll > 0) m_nScroll = 0;
    if (m_nScroll < lowest) m_nScroll = lowest;
}

void CTopTenMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    const int x = tp->m_nX, y = tp->m_nY, dy = y - tp->m_nPrevY;
    if (tp->IsClicked()) {
        // A new touch stops a list that is still running.
        m_fFlingSpeed = 0.0f;
        m_bTouching = 1;
    } else if (tp->IsUp()) {
        OnListScroll(dy);
        // A movement of 3 pixels or less at release ends the drag without a fling.
        if (std::abs(dy) > 3) {
            m_nFlingDir = dy > 0 ? 1 : -1;
            // The 180 gives even a short flick a good start: dy = 10 gives 190 * 6.5 / 183, about
            // 6.75 pixels per update, and dy = 4 still about 6.5. The sign follows the direction.
            m_fFlingSpeed = static_cast<float>(dy + 180 * m_nFlingDir) * 6.5f / 183.0f;
        }
        m_bTouching = 0;
    } else if (tp->m_bDown) {
        if (x >= 46 && x <= 435 && y >= 87 && y <= 246) OnListScroll(dy);
    } else if (m_fFlingSpeed > 3.0f || m_fFlingSpeed < -3.0f) {
        // The cast drops the fraction, so a speed of 6.75 moves the list 6 pixels. The speed then
        // loses 0.1 towards zero, whichever way the list runs, and the fling ends once it is no
        // larger than 3, here after about 38 updates.
        OnListScroll(static_cast<int>(m_fFlingSpeed));
        m_fFlingSpeed -= static_cast<float>(m_nFlingDir) * 0.1f;
        m_bFlinging = 1;
    } else {
        m_bFlinging = 0;
    }
}

void CTopTenMenu::DrawBG(CGraphics* g) {
    CMenu::DrawBG(g);
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    Frame(g, F::SPRITE_INTERFACE, 44, 40, 64);
    Frame(g, F::SPRITE_INTERFACE, 42, 82, 45);
    Frame(g, F::SPRITE_INTERFACE, 43, 380, 45);
}

// The third list holds tenths, so 75 is split into 75 / 10 and 75 % 10 and shown as 7.5. The
// decimal sign comes from the text table, except in Japanese, where it is a fixed point. The team
// is looked up from the player at drawing time, not read from the line.
void CTopTenMenu::DrawBestPlayerLine(CGraphics* g, int x, int y, const _OnePlayerScore* line) {
    char value[24];
    const int v = static_cast<int16_t>(line->m_nValue);
    const bool japanese = m_pGame && m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE;
    if (m_nCurItem != 2)
        std::snprintf(value, sizeof value, "%d", v);
    else if (japanese)
        std::snprintf(value, sizeof value, "%d%c%d", v / 10, '.', v % 10);
    else
        std::snprintf(value, sizeof value, "%d%s%d", v / 10, StringInGame::GetText(1661), v % 10);
    Text(g, 1, CFont::COLOR_KEEP, kGreen, value, x + 355, y, ANCHOR_HCENTER | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kGreen, CDataBase::GetPlayerName(line->m_nPlayerID), x + 125, y,
         ANCHOR_HCENTER | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kGreen, TeamName(PresentTeam(line->m_nPlayerID)), x + 260, y,
         ANCHOR_HCENTER | ANCHOR_TOP);
}

void CTopTenMenu::DrawItems(CGraphics* g) {
    const int o = GetOrientation(), X = kOriginX[o & 3], Y = kOriginY[o & 3];
    static const int kValueHead[LISTS] = {274, 275, 123};
    Text(g, 1, CFont::COLOR_KEEP, kGreen, 120, X + 35, Y + 16, ANCHOR_HCENTER | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kGreen, 121, X + 125, Y + 16, ANCHOR_HCENTER | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kGreen, 122, X + 260, Y + 16, ANCHOR_HCENTER | ANCHOR_TOP);
    Text(g, 1, CFont::COLOR_KEEP, kGreen, kValueHead[m_nCurItem % LISTS], X + 355, Y + 16, ANCHOR_HCENTER | ANCHOR_TOP);
    g->SetClip(46, 88, 391, 150);
    const int count = Count();
    // Eight rows of 19 pixels fill the view of 152. A shorter list gets empty bars first so that
    // the panel looks full, and its players are drawn over them.
    if (count < 8)
        for (int i = 0; i < 8; ++i) F::FillRoundRect(g, X, Y + 32 + ROW * i, 391, 18, kBar);
    for (int i = 0; i < count; ++i) {
        const int band = ROW * i + m_nScroll + ROW;
        // Rows outside the view are skipped. At offset 0, rows 0 to 8 pass with bands from 19 to
        // 171, one more than the view holds, and the clip cuts what sticks out.
        if (band < 0 || band > 171) continue;
        // While m_bFlinging is set the list moves by the pixel; otherwise the offset is cut to
        // whole rows, so -30 is drawn as -30 / 19 * 19 = -19.
        int off = m_bFlinging ? m_nScroll : m_nScroll / ROW * ROW;
        if (count < 8) off = 0;
        const int y = Y + ROW * i + off;
        F::FillRoundRect(g, X, y + 32, 391, 18, kBar);
        char rank[12];
        std::snprintf(rank, sizeof rank, "%d", i + 1);
        Text(g, 1, CFont::COLOR_KEEP, kGreen, rank, X + 35, y + 36, ANCHOR_HCENTER | ANCHOR_TOP);
        DrawBestPlayerLine(g, X, y + 36, &m_Lists[static_cast<size_t>(m_nCurItem)][static_cast<size_t>(i)]);
    }
    g->ResetClip();
    Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, 271 + m_nCurItem % LISTS, 243, 45, ANCHOR_HCENTER | ANCHOR_TOP);
    if (ASprite* common = Sprite(F::SPRITE_COMMON)) {
        CKeepColor keep(g);
        g->m_nColor = m_bTouching || m_bFlinging ? 0xFFFFFFFFu : 0x88FFFFFFu;
        // The upper arrow needs a full row hidden above, the lower one shows while rows remain
        // below. With 10 players the offset can reach 152 - 190 = -38, and the lower arrow goes
        // out exactly there.
        if (-m_nScroll >= ROW) common->PaintAndUpdateCurrentAnimation(g, 3, 232, 80, 0, 0, 0);
        if (-m_nScroll < ROW * count - VIEW) common->PaintAndUpdateCurrentAnimation(g, 4, 232, 234, 0, 0, 0);
    }
}

// ---- the final result (120) ----

bool CGameResultsMenu::IsWin() const {
    IMatchRuler* r = CTournament::GetCurTournament();
    CTournament* store = CTournament::GetTournament();
    if (!r) return false;
    // In the last round of a league the user wins by standing first in m_Table; in every other
    // case the ruler's own answer counts.
    if (store && store->IsLeague() && r->GetCurRound() == r->GetTotalRound())
        return !m_Table.empty() && m_Table[0].m_nTeamID == r->GetMyTeamId();
    return r->IsWin();
}

void CGameResultsMenu::OnEnter() {
    // Coming back from the feed menu keeps the offset, the table and the awards as they were.
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    SetupBackground();
    m_bShowBack = 0;
    m_bShowNext = 1;
    m_nTopScorer = m_nTopAssist = m_nTopRated = 0;
    m_nScroll = 0;
    IMatchRuler* r = CTournament::GetCurTournament();
    CTournament* store = CTournament::GetTournament();
    // This must come before the call of IsWin, which would otherwise judge a league by the table
    // of an earlier visit.
    m_Table = r ? r->GetTeamSorted() : std::vector<TeamSortItem>();
    m_bWin = IsWin() ? 1 : 0;
    if (!r) return;
    // Ranking kinds 0 to 2 fill these fields in this order, and only when the first player of the
    // ranking is in the user's team. A 0 means no award, and DrawItems skips it.
    int* award[3] = {&m_nTopScorer, &m_nTopAssist, &m_nTopRated};
    int awards = 0;
    for (int kind = 0; kind < 3; ++kind) {
        std::vector<_OnePlayerScore> list;
        r->GetPlayerSorted(list, static_cast<SORT_TYPE>(kind));
        if (list.empty()) continue;
        if (PresentTeam(list[0].m_nPlayerID) == r->GetMyTeamId()) {
            *award[kind] = list[0].m_nPlayerID;
            ++awards;
        }
    }
    const bool league = store && store->IsLeague();
    // The page grows by 30 pixels for each table row or 32 for each match, the same steps
    // DrawItems uses, and by 20 for each award line. A league of 20 teams with two awards gives 40
    // - 600 - 40 = -600.
    m_nScrollMin =
        league ? 40 - 30 * static_cast<int>(m_Table.size()) : 40 - 32 * static_cast<int>(r->GetMyResults().size());
    m_nScrollMin -= 20 * awards;
}

void CGameResultsMenu::GoNext() {
    IMatchRuler* r = CTournament::GetCurTournament();
    // Without a ruler there is nothing to have lost, so that case goes to MENU_CUP_LEAGUE_MAIN as
    // well.
    const int next =
        r && r->IsGameOver() && !r->IsWin() ? static_cast<int>(GAME_OVER) : static_cast<int>(F::MENU_CUP_LEAGUE_MAIN);
    m_pFactory->ChangeMenu(next, 0, 0);
}

void CGameResultsMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp || !tp->IsMoving()) return;
    if (tp->m_nX < 46 || tp->m_nX > 435 || tp->m_nY < 114 || tp->m_nY > 233) return;
    m_nScroll += tp->m_nY - tp->m_nPrevY;
    if (m_nScroll > 0) m_nScroll = 0;
    if (m_nScroll < m_nScrollMin) m_nScroll = m_nScrollMin;
}

void CGameResultsMenu::DrawBG(CGraphics* g) {
    CMenu::DrawBG(g);
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
}

// Draws one table row, or the headings when row is negative. Both use the same column offsets, so
// kHead, values and kColumn must keep one common order.
void CGameResultsMenu::DrawTeamDetail(CGraphics* g, int row, int x, int y, int layout, int rank) {
    static const int kColumn[2][8] = {{110, 150, 180, 210, 240, 270, 310, 350},
                                      {60, 100, 140, 180, 220, 220, 220, 260}};
    const int* col = kColumn[layout ? 1 : 0];
    if (row < 0) {
        static const int kHead[8] = {95, 88, 89, 90, 91, 92, 93, 94};
        for (int i = 0; i < 8; ++i)
            Text(g, 1, CFont::COLOR_KEEP, kGreen, kHead[i], x + col[i], y + 2, ANCHOR_HCENTER | ANCHOR_TOP);
        return;
    }
    // DrawItems counts rows by the ruler's team count, while the table was taken on entry, so a
    // row past its end is left out.
    if (row >= static_cast<int>(m_Table.size())) return;
    const TeamSortItem& t = m_Table[static_cast<size_t>(row)];
    m_pFactory->DrawFlag(g, t.m_nTeamID, x, y - 3);
    Text(g, 1, CFont::COLOR_KEEP, kGreen, CDataBase::GetTeamAbbrName(static_cast<uint8_t>(t.m_nTeamID)), x + 70, y + 5,
         ANCHOR_HCENTER | ANCHOR_TOP);
    const int values[8] = {rank,      t.m_nPoints, t.m_nWin,       t.m_nDraw,
                           t.m_nLose, t.m_nGoals,  t.m_nLoseGoals, static_cast<int16_t>(t.m_nGoals - t.m_nLoseGoals)};
    for (int i = 0; i < 8; ++i) {
        char v[16];
        std::snprintf(v, sizeof v, "%d", values[i]);
        Text(g, 1, CFont::COLOR_KEEP, kGreen, v, x + col[i], y + 5, ANCHOR_HCENTER | ANCHOR_TOP);
    }
}

void CGameResultsMenu::DrawItems(CGraphics* g) {
    IMatchRuler* r = CTournament::GetCurTournament();
    CTournament* store = CTournament::GetTournament();
    if (!r || !store) return;
    const int t = store->GetCurTourType(), x0 = (ScreenWidth() - 390) / 2;
    const uint16_t my = r->GetMyTeamId();
    // The competition names are consecutive texts in the order of the types, starting at 47.
    Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, 47 + t, 243, 45, ANCHOR_HCENTER | ANCHOR_TOP);
    Frame(g, F::SPRITE_INTERFACE, 44, x0 - 5, 63);
    g->BeginScale(0.65f, 0.65f, x0 + 150, 65);
    m_pFactory->DrawFlag(g, my, x0 + 150, 65);
    g->EndScale();
    Text(g, 1, CFont::COLOR_KEEP, kGreen, CDataBase::GetTeamAbbrName(static_cast<uint8_t>(my)), x0 + 190, 70,
         ANCHOR_LEFT | ANCHOR_TOP);
    g->SetClip(47, 87, 385, 155);
    // Everything below is placed from y, and each block adds its own height, so a missing award
    // leaves no gap.
    int y = m_nScroll + 100;
    char line[128];
    const char* name = StringInGame::GetText(47 + t);
    const bool league = store->IsLeague();
    // The first line tells how far the user got. A win is tested first; then come an exit at the
    // end of the groups, the size of the knock-out round reached, and in a league the place, which
    // counts from 0 and so needs + 1.
    if (m_bWin) {
        std::snprintf(line, sizeof line, "%s: %s", name, StringInGame::GetText(1403));
    } else if (!league && t <= CL_EUROPE_CUP && r->GetRankingRound(my) == r->GroupEndRound()) {
        std::snprintf(line, sizeof line, "%s : %s", name, StringInGame::GetText(1872));
    } else if (!league) {
        // Each match has two teams, so a round of 4 matches is shown as 8.
        const int teams = 2 * static_cast<int>(r->GetRoundMatchResults(r->GetRankingRound(my)).size());
        std::snprintf(line, sizeof line, "%s : %s %d", name, StringInGame::GetText(1873), teams);
    } else {
        std::snprintf(line, sizeof line, "%s: %s %d", name, StringInGame::GetText(120), r->GetTeamRanking(my) + 1);
    }
    Text(g, 1, CFont::COLOR_KEEP, kGreen, line, 55, y, ANCHOR_LEFT | ANCHOR_TOP);
    y += 22;
    const int awards[3][2] = {{63, m_nTopScorer}, {64, m_nTopAssist}, {65, m_nTopRated}};
    for (const auto& a : awards) {
        if (!a[1]) continue;
        std::snprintf(line, sizeof line, "%s : %s", StringInGame::GetText(a[0]),
                      CDataBase::GetPlayerName(static_cast<uint16_t>(a[1])));
        Text(g, 1, CFont::COLOR_KEEP, kGreen, line, 55, y, ANCHOR_LEFT | ANCHOR_TOP);
        y += 20;
    }
    if (league) {
        Text(g, 1, CFont::COLOR_KEEP, kGreen, 1350, 55, y, ANCHOR_LEFT | ANCHOR_TOP);
        DrawTeamDetail(g, -1, 55, y + 32, 0, 0);
        for (int i = 0; i < r->GetTeamCount(); ++i) DrawTeamDetail(g, i, 55, y + 60 + 30 * i, 0, i + 1);
    } else {
        std::snprintf(line, sizeof line, "%s:", StringInGame::GetText(t <= CL_EUROPE_CUP ? 1693 : 1826));
        Text(g, 1, CFont::COLOR_KEEP, kGreen, line, 55, y, ANCHOR_LEFT | ANCHOR_TOP);
        y += 32;
        const IMatchRuler::Round mine = r->GetMyResults();
        // The first 6 matches of the champions cup, or 3 of the other types up to CL_EUROPE_CUP,
        // stand under the first heading. The match with this index opens the knock-out part with a
        // second heading.
        const size_t knockOut = t == CL_CHAMPIONS_CUP ? 6 : 3;
        for (size_t i = 0; i < mine.size(); ++i) {
            if (t <= CL_EUROPE_CUP && i == knockOut) {
                std::snprintf(line, sizeof line, "%s :", StringInGame::GetText(1826));
                Text(g, 1, CFont::COLOR_KEEP, kGreen, line, 55, y + 10, ANCHOR_LEFT | ANCHOR_TOP);
                y += 32;
            }
            const MatchResult& m = mine[i];
            char goals[2][8];
            // A score that is not set is shown as 0, since UNSET would otherwise be printed as a
            // number.
            std::snprintf(goals[0], sizeof goals[0], "%d", m.m_nHomeScore == MatchResult::UNSET ? 0 : m.m_nHomeScore);
            std::snprintf(goals[1], sizeof goals[1], "%d", m.m_nAwayScore == MatchResult::UNSET ? 0 : m.m_nAwayScore);
            Text(g, 1, CFont::COLOR_KEEP, kGreen, CDataBase::GetTeamAbbrName(static_cast<uint8_t>(m.m_nHomeTeam)), 110,
                 y + 10, ANCHOR_HCENTER | ANCHOR_TOP);
            Text(g, 1, CFont::COLOR_KEEP, kGreen, goals[0], 217, y + 10, ANCHOR_HCENTER | ANCHOR_TOP);
            Text(g, 1, CFont::COLOR_KEEP, kGreen, 1283, 239, y + 10, ANCHOR_HCENTER | ANCHOR_TOP);
            Text(g, 1, CFont::COLOR_KEEP, kGreen, goals[1], 261, y + 10, ANCHOR_HCENTER | ANCHOR_TOP);
            Text(g, 1, CFont::COLOR_KEEP, kGreen, CDataBase::GetTeamAbbrName(static_cast<uint8_t>(m.m_nAwayTeam)), 349,
                 y + 10, ANCHOR_HCENTER | ANCHOR_TOP);
            m_pFactory->DrawFlag(g, m.m_nHomeTeam, 154, y + 1);
            m_pFactory->DrawFlag(g, m.m_nAwayTeam, 289, y + 1);
            y += 32;
        }
    }
    // These marks keep their place on the screen and show that there is more below or above.
    if (m_nScroll > m_nScrollMin) Frame(g, F::SPRITE_COMMON, 41, 232, 232);
    if (m_nScroll < 0) Frame(g, F::SPRITE_COMMON, 40, 232, 88);
    g->ResetClip();
}
