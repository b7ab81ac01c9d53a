/*
 * Shows career squads as scrolling rows of players, either the user's own side season by season or
 * the clubs of a competition one after another. OnEnter picks the season or the club, and
 * LoadSeason or UpdatePlayerInfo then refills the list of figures and calls LoadPositions for the
 * matching squad. Left and right change the season or club and reload everything, while a drag or
 * up and down only move m_nFirstRow. Drawing joins the two sources by player id: the figures come
 * from the career or ruler, the position from the squad arrays. LoadPositions also sets m_nTeam,
 * which the name in the header is drawn from.
 */
#include "game/menu_iphone/career/SquadMenus.h"
#include <algorithm>
#include <cstdio>
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/BaLHeroStatistic.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupText.h"
#include "game/menu_iphone/lineup/LineUpMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
const unsigned kInk = 0xFF2A1A08u, kHeader = 0xFFFEC181u, kBand = 0xFFD2D2D2u;
const int kHeroPlayer = 5229;

// Without a tournament store the result is CL_NONE, so the career comparisons below can run
// without testing for the store themselves.
int CurType() {
    CTournament* store = CTournament::GetTournament();
    return store ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
}

// The database takes the team as a byte, so the range is tested before the cast: unchecked, 256
// would turn into 0 and -1 into 255. Ids outside 0 to 255 give an empty name.
const char* TeamName(int team) {
    return team >= 0 && team < 256 ? CDataBase::GetTeamName(static_cast<uint8_t>(team)) : "";
}

}  // namespace

// ---- the shared rows ----

int CCareerSquadMenu::StepFirstRow(int first, int step, int count, int visible) {
    // A list shorter than the view stays at its top.
    return std::max(0, std::min(first + step, count - visible));
}

// Fills m_SquadIds and m_Positions side by side, so the same index in both means the same player.
// A negative team leaves both empty and is the way to clear the squad; m_nTeam is set even then.
void CCareerSquadMenu::LoadPositions(int team) {
    m_nTeam = team;
    m_SquadIds.clear();
    m_Positions.clear();
    if (team < 0) return;
    CDataBase::GetTeamPlayIDs(team, m_SquadIds);
    // Slot 0 starts as 1 and the other ten as 0. These values stand if the formation can't be
    // reached because the game, the AI manager, its device or the formation itself is null.
    int slots[11] = {1};
    _TeamDataBase record = {};
    CTeam::LoadTeamInfo(team, &record);
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    const _TeamFormationInfo* formation =
        ai && ai->GetDevice() ? ai->GetDevice()->GetTeamFormationInfo(record.m_nFormation) : nullptr;
    if (formation) CTeamManager::GetPlyDetailPosFlagFromTeamFormation(slots, formation);
    for (size_t i = 0; i < m_SquadIds.size(); ++i) {
        // The first eleven ids take the formation's slots by index, so the order of the squad list
        // decides who gets which position. From index 11 on, each player's own flags are read from
        // his record.
        if (i < 11) {
            m_Positions.push_back(slots[i]);
            continue;
        }
        _PlayerDataBase p = {};
        CDataBase::LoadPlayerDataBase(m_SquadIds[i], &p);
        m_Positions.push_back(p.m_nPosFlags);
    }
}

// The row's y is its top, and every text is centred 9 pixels below it. The figures sit at fixed
// screen columns 308, 358 and 408, under the icons both menus draw there, so x moves only the
// place, position and name.
void CCareerSquadMenu::DrawBestPlayerLine(int row, CGraphics* g, int x, int y, PlayerGoalAssist& line) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", row + 1);
    Text(g, 0, CFont::COLOR_KEEP, kInk, text, x + 6, y + 9, ANCHOR_LEFT | ANCHOR_VCENTER);
    int flag = 0;
    // The figures carry no position, so the player is looked up by id in the loaded squad. One who
    // has figures but is not in that squad keeps flag 0.
    for (size_t i = 0; i < m_SquadIds.size() && i < m_Positions.size(); ++i)
        if (m_SquadIds[i] == line.m_nPlayerID) flag = m_Positions[i];
    // A negative index means there is no position text for the flag, and that column is left
    // blank.
    const int pos = CTeamManager::GetPosTextIndex(flag, 1);
    if (pos >= 0)
        Text(g, 0, CFont::COLOR_KEEP, CLineUpMenu::PositionColour(flag), pos, x + 30, y + 9,
             ANCHOR_LEFT | ANCHOR_VCENTER);
    // In the single-player career the id kHeroPlayer stands for the user's hero, whose name is
    // kept by the career and not taken from the player database. In other modes the same id is an
    // ordinary player.
    CBecomeLegend* legend = CurType() == CL_BECOME_LEGEND ? CTournament::GetBecomeLegend() : nullptr;
    const char* name = legend && line.m_nPlayerID == kHeroPlayer ? legend->GetHero().GetName()
                                                                 : CDataBase::GetPlayerName(line.m_nPlayerID);
    Text(g, 0, CFont::COLOR_KEEP, kInk, name ? name : "", x + 62, y + 9, ANCHOR_LEFT | ANCHOR_VCENTER);
    std::snprintf(text, sizeof text, "%d", line.m_nGoals);
    Text(g, 0, CFont::COLOR_KEEP, kInk, text, 308, y + 9, ANCHOR_HCENTER | ANCHOR_VCENTER);
    std::snprintf(text, sizeof text, "%d", line.m_nAssists);
    Text(g, 0, CFont::COLOR_KEEP, kInk, text, 358, y + 9, ANCHOR_HCENTER | ANCHOR_VCENTER);
    const int rating = line.GetRealScore();
    CupText::Rating(m_pGame, text, sizeof text, rating);
    Text(g, 0, CFont::COLOR_KEEP, kInk, text, 408, y + 9, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CCareerSquadMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    // A finger moving up gives -1 and calls OnItemMoveUp, which in both menus raises m_nFirstRow,
    // so the rows follow the finger. The sound plays for each step, also when the list is already
    // at its end.
    const int step = m_Drag.Update(tp, LIST_X, LIST_Y, LIST_W, LIST_H);
    if (step < 0) OnItemMoveUp();
    if (step > 0) OnItemMoveDown();
    if (step != 0) PlaySfx(783);
}

// ---- the club's records (78) ----

void CMasterLeagueMyTeamInfoMenu::LoadSeason(int season) {
    // The view is reset and the records cleared before the early returns, so a missing career
    // leaves an empty list and not the rows of the season shown before.
    m_nSeason = season;
    m_nCurItem = 0;
    m_nFirstRow = 0;
    m_Records.clear();
    if (CurType() == CL_BECOME_LEGEND) {
        CBecomeLegend* legend = CTournament::GetBecomeLegend();
        if (!legend) return;
        // Purpose 26 selects the national side's records and squad; any other value selects the
        // club's.
        if (m_pFactory->m_nPurpose == 26) {
            m_Records = legend->GetPlayerYearRecordNational(season);
            LoadPositions(legend->GetMyNationalTeamId());
        } else {
            m_Records = legend->GetPlayerYearRecordClub(season);
            // The club is taken from the hero's record of that season, as it may differ from his
            // present one. With no record, or an empty one, the present club is used.
            const BaLHeroStatistic* hero = legend->GetYearHeroRecrodsClub(season);
            LoadPositions(hero && !hero->IsEmpty() ? hero->GetClubTeamID() : legend->GetMyTeamId());
        }
        return;
    }
    CMasterLeague* ml = CTournament::GetMasterLeague();
    if (!ml) return;
    m_Records = ml->GetPlayerYearRecord(season);
    LoadPositions(ml->GetMyTeamId());
}

void CMasterLeagueMyTeamInfoMenu::OnEnter() {
    SetupBackground();
    m_bShowNext = 0;
    m_bShowBack = 1;
    m_Drag.Reset();
    CComposeMatchRuler* career = CTournament::GetComposeRuler();
    // Seasons count from 0 and m_nSeasons is the index of the latest, not a number of seasons. The
    // menu opens on that latest season, and at 0 there is nothing to switch to, hence the other
    // touch page.
    m_nSeasons = career ? career->GetSeason() : 0;
    LoadSeason(m_nSeasons);
    m_nTouchPage = m_nSeasons == 0 ? TOUCH_FIRST_SEASON : TOUCH_SEASONS;
}

// Stops at season 0 without wrapping. At the limit the season is still loaded again, which takes
// the list back to its first row.
void CMasterLeagueMyTeamInfoMenu::OnItemMoveLeft() {
    if (m_nSeasons > 0) LoadSeason(std::max(m_nSeason - 1, 0));
}

void CMasterLeagueMyTeamInfoMenu::OnItemMoveRight() {
    if (m_nSeasons > 0) LoadSeason(std::min(m_nSeason + 1, m_nSeasons));
}

// Moves the view one row further down the list. With 10 records and 6 rows shown the first row
// stops at 4, so the last view is full; with 4 records the limit is -2, which StepFirstRow raises
// to 0.
void CMasterLeagueMyTeamInfoMenu::OnItemMoveUp() {
    m_nFirstRow = StepFirstRow(m_nFirstRow, 1, static_cast<int>(m_Records.size()), ROWS_SHOWN);
}

void CMasterLeagueMyTeamInfoMenu::OnItemMoveDown() {
    m_nFirstRow = StepFirstRow(m_nFirstRow, -1, static_cast<int>(m_Records.size()), ROWS_SHOWN);
}

void CMasterLeagueMyTeamInfoMenu::GoBack() {
    m_pFactory->ChangeMenu(CurType() == CL_BECOME_LEGEND ? F::MENU_BECOME_LEGEND : F::MENU_MASTER_LEAGUE, 0, 0);
}

void CMasterLeagueMyTeamInfoMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    Text(g, 2, CFont::COLOR_KEEP, kInk, TeamName(m_nTeam), 120, 80, ANCHOR_LEFT | ANCHOR_VCENTER);
    m_pFactory->DrawFlag(g, m_nTeam, 60, 74);
    char season[32];
    // A season is written as its two years: season 0 gives 2009 and 2010, season 3 gives 2012 and
    // 2013. Language index 2 gets a slash between them, the others a dash.
    std::snprintf(season, sizeof season, m_pGame && m_pGame->GetLanguageIndex() == 2 ? "%d / %d" : "%d - %d",
                  2009 + m_nSeason, 2010 + m_nSeason);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, season, 400, 55, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (m_nSeasons > 0) {
        // Each arrow appears only while there is a season on its side, matching the limits in
        // OnItemMoveLeft and OnItemMoveRight.
        if (m_nSeason > 0) Frame(g, F::SPRITE_CAREER, 53, 150, 42);
        if (m_nSeason < m_nSeasons) Frame(g, F::SPRITE_CAREER, 54, 318, 42);
    }
    Frame(g, F::SPRITE_CAREER, 90, 308, 92);
    Frame(g, F::SPRITE_CAREER, 91, 358, 92);
    Frame(g, F::SPRITE_CAREER, 92, 408, 92);
    for (int i = 0; i < ROWS_SHOWN; ++i) {
        const int row = m_nFirstRow + i;
        if (row >= static_cast<int>(m_Records.size())) break;
        // ROW_Y is the middle of a row in this menu, while DrawBestPlayerLine expects the top and
        // adds 9, so 9 is taken off here. The first row's text is centred at 122 and the second's
        // at 141.
        DrawBestPlayerLine(row, g, 46, ROW_Y + ROW_STEP * i - 9, m_Records[static_cast<size_t>(row)]);
    }
    if (m_nFirstRow > 0) Frame(g, F::SPRITE_COMMON, 40, 440, 108);
    if (m_nFirstRow + ROWS_SHOWN < static_cast<int>(m_Records.size())) Frame(g, F::SPRITE_COMMON, 41, 440, 230);
}

// ---- other clubs' squads (114) ----

IMatchRuler* CMasterLeagueTeamInfoMenu::RulerOf(int type, int purpose) {
    CComposeMatchRuler* career = CTournament::GetComposeRuler();
    // Purposes 16 to 18 become match types 0 to 2 by subtraction, so this depends on the order of
    // the values in MATCH_TYPE. Changing that enum would open the wrong competition.
    if (career && type == CL_MASTER_LEAGUE && purpose >= 16 && purpose <= 18)
        return career->GetTypeRuler(static_cast<CCalendar::MATCH_TYPE>(purpose - 16));
    if (career && type == CL_BECOME_LEGEND && purpose >= 27 && purpose <= 30) {
        // The single-player career's purposes go through a table: 27 reads entry 0, the league,
        // and 30 reads entry 3, the cup. Adding a purpose needs both a new entry and a wider range
        // test.
        static const CCalendar::MATCH_TYPE kTypes[4] = {CCalendar::LEAGUE, CCalendar::LEAGUE_CUP,
                                                        CCalendar::CHAMPIONS_CUP, CCalendar::CUP};
        return career->GetTypeRuler(kTypes[purpose - 27]);
    }
    return CTournament::GetCurTournament();
}

void CMasterLeagueTeamInfoMenu::OnEnter() {
    SetupBackground();
    m_bShowNext = 0;
    m_bShowBack = 1;
    m_Drag.Reset();
    m_pRuler = RulerOf(CurType(), m_pFactory->m_nPurpose);
    m_Standings = m_pRuler ? m_pRuler->GetTeamSorted() : std::vector<TeamSortItem>();
    // Takes the smaller of the ruler's team count and the rows received, so that m_nClub stays a
    // valid index into m_Standings even if the two differ.
    m_nClubs = std::min(m_pRuler ? m_pRuler->GetTeamCount() : 0, static_cast<int>(m_Standings.size()));
    const int ranking = m_pRuler ? m_pRuler->GetTeamRanking(m_pRuler->GetMyTeamId()) : -1;
    // Opens on the user's own club; if it has no place in this table the first club is shown.
    m_nClub = ranking < 0 || ranking >= m_nClubs ? 0 : ranking;
    UpdatePlayerInfo();
}

void CMasterLeagueTeamInfoMenu::UpdatePlayerInfo() {
    m_nCurItem = 0;
    m_nFirstRow = 0;
    m_Players.clear();
    if (!m_pRuler || m_nClubs <= 0) {
        // Passing -1 empties the squad and sets m_nTeam to -1, so the header shows no name left
        // over from an earlier club.
        LoadPositions(-1);
        return;
    }
    const uint16_t club = m_Standings[static_cast<size_t>(m_nClub)].m_nTeamID;
    m_Players = m_pRuler->GetTeamPlayerInfo(club);
    LoadPositions(club);
}

// Clubs go round, unlike the seasons. Adding m_nClubs before the remainder keeps the result from
// going negative: from club 0 of 20 it is 19 % 20, the last one.
void CMasterLeagueTeamInfoMenu::OnItemMoveLeft() {
    if (m_nClubs <= 0) return;
    m_nClub = (m_nClub + m_nClubs - 1) % m_nClubs;
    UpdatePlayerInfo();
}

void CMasterLeagueTeamInfoMenu::OnItemMoveRight() {
    if (m_nClubs <= 0) return;
    m_nClub = (m_nClub + 1) % m_nClubs;
    UpdatePlayerInfo();
}

void CMasterLeagueTeamInfoMenu::OnItemMoveUp() {
    m_nFirstRow = StepFirstRow(m_nFirstRow, 1, static_cast<int>(m_Players.size()), ROWS_SHOWN);
}

void CMasterLeagueTeamInfoMenu::OnItemMoveDown() {
    m_nFirstRow = StepFirstRow(m_nFirstRow, -1, static_cast<int>(m_Players.size()), ROWS_SHOWN);
}

void CMasterLeagueTeamInfoMenu::GoBack() { m_pFactory->ChangeMenu(F::MENU_MASTER_LEAGUE, 0, 0); }

void CMasterLeagueTeamInfoMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    {
        CKeepColor keep(g);
        g->m_nColor = kHeader;
        g->FillRect(46, 65, 391, 20);
        g->FillRect(46, 105, 391, 20);
        g->m_nColor = kBand;
        g->FillRect(46, 85, 391, 20);
        // Each band is 2 pixels shorter than the row step, 17 of 19, which leaves a gap between
        // rows. All the bands are drawn, even those with no player.
        for (int i = 0; i < ROWS_SHOWN; ++i) g->FillRect(46, ROW_Y + ROW_STEP * i, 391, ROW_STEP - 2);
    }
    Frame(g, F::SPRITE_CAREER, 53, 60, 67);
    Frame(g, F::SPRITE_CAREER, 54, 410, 67);
    Text(g, 1, CFont::COLOR_KEEP, kInk, TeamName(m_nTeam), 240, 75, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (m_nClubs > 0) {
        const TeamSortItem& t = m_Standings[static_cast<size_t>(m_nClub)];
        char line[64];
        // Standings are in table order, so the club's place is its index plus one.
        CupText::TextAndNumber(m_pGame, line, sizeof line, 120, m_nClub + 1);
        Text(g, 1, CFont::COLOR_KEEP, kInk, line, 230, 95, ANCHOR_RIGHT | ANCHOR_VCENTER);
        CupText::NumberAndText(m_pGame, line, sizeof line, t.m_nPoints, 88);
        Text(g, 1, CFont::COLOR_KEEP, kInk, line, 250, 95, ANCHOR_LEFT | ANCHOR_VCENTER);
    }
    Frame(g, F::SPRITE_CAREER, 90, 308, 108);
    Frame(g, F::SPRITE_CAREER, 91, 358, 108);
    Frame(g, F::SPRITE_CAREER, 92, 408, 108);
    for (int i = 0; i < ROWS_SHOWN; ++i) {
        const int row = m_nFirstRow + i;
        if (row >= static_cast<int>(m_Players.size())) break;
        // Here ROW_Y is the top of the band, so no 9 is taken off; the text's centre, 9 pixels
        // down, falls in the middle of the 17-pixel band.
        DrawBestPlayerLine(row, g, 46, ROW_Y + ROW_STEP * i, m_Players[static_cast<size_t>(row)]);
    }
}
