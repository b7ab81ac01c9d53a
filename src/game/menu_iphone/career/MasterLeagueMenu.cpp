/*
 * Runs the club career's hub screen and the small panels that open over it. OnEnter takes a
 * snapshot of the career (week, season label, player lists, standings, ranking), and most of the
 * drawing reads that snapshot. A press reaches DoGoNext, which changes menu, opens a panel or
 * plays on through NextMatchDay. The panels share the hub's disabled row and its text id, so each
 * panel that alters them affects what the hub shows. Menus that serve several purposes learn
 * theirs from the factory's m_nPurpose, which is written before ChangeMenu.
 */
#include "game/menu_iphone/career/MasterLeagueMenu.h"
#include <cstdio>
#include "game/Game.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "game/ai/CupAndLeague/PlayerInfo.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupLeagueMainMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;
using H = CMasterLeagueMenu;
const unsigned kWhite = 0xFFFFFFFFu;

// Having no career counts as not being in the cup, so callers need no null check of their own.
bool InChampionsCup() {
    CMasterLeague* ml = CTournament::GetMasterLeague();
    return ml && ml->IsInChampionsCup();
}

}  // namespace

// The order follows the ROW_ constants, since a row's number is its index here; entry 4 must stay
// equal to TEXT_TRANSFERS.
const int CMasterLeagueMenu::kMasterLeagueMenuTextID[ITEMS] = {1864, 1200, 1417, 77, 1418, 125, 1376, 99};
const int CMLMyInfoMiniMenu::kMyInfoMinuMenuTextID[3] = {1831, 1832, 1848};
const int CMLLeagueInfoMiniMenu::kMLLeagueInfoMenuTextID[3] = {82, 69, 1871};
const int CMLRankMiniMenu::kMLRankMenuTextID[3] = {1338, 1339, 1329};
const int CMLTransferMiniMenu::kMLTransferMenuTextID[3] = {1418, 1425, 1386};

// ---- the panels ----

CMLMyInfoMiniMenu::CMLMyInfoMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory) : CMiniMenu(owner, factory) {
    m_ItemTextIds.assign(kMyInfoMinuMenuTextID, kMyInfoMinuMenuTextID + 3);
}

void CMLMyInfoMiniMenu::GoNext(int row) {
    static const int kMenus[3] = {H::SEASON_RECORDS, H::RECORDS, F::MENU_TROPHIES};
    // The range check keeps the row inside the three-entry table; any other row is ignored.
    if (row >= 0 && row < 3) m_pFactory->ChangeMenu(kMenus[row], 0, 0);
}

CMLLeagueInfoMiniMenu::CMLLeagueInfoMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory)
    : CMiniMenu(owner, factory), m_nSavedDisabledText(owner ? owner->m_nDisabledTextId : -1) {
    // The hub's disabled text id was saved in the initialiser list, before the lines below
    // overwrite it. Outside the champions cup they set row 2 and text 1871, the id of this panel's
    // third entry.
    m_ItemTextIds.assign(kMLLeagueInfoMenuTextID, kMLLeagueInfoMenuTextID + 3);
    if (!owner) return;
    const bool in = InChampionsCup();
    owner->m_nDisabledItem = in ? CComposeMainMenu::NO_DISABLED_ITEM : 2;
    owner->m_nDisabledTextId = in ? CComposeMainMenu::NO_DISABLED_TEXT : 1871;
}

CMLLeagueInfoMiniMenu::~CMLLeagueInfoMiniMenu() {
    // Gives the hub back the text id it had when the panel opened, for example 1418 while the
    // transfer window is closed.
    if (m_pOwner) m_pOwner->m_nDisabledTextId = m_nSavedDisabledText;
}

void CMLLeagueInfoMiniMenu::GoNext(int row) {
    static const int kPurposes[3] = {H::PURPOSE_LEAGUE, H::PURPOSE_LEAGUE_CUP, H::PURPOSE_CHAMPIONS_CUP};
    if (row < 0 || row > 2) return;
    // Asks the career again instead of relying on the row being disabled, so a press that still
    // arrives does nothing.
    if (row == 2 && !InChampionsCup()) return;
    m_pFactory->m_nPurpose = static_cast<signed char>(kPurposes[row]);
    OpenSubMenu(new CMLRankMiniMenu(m_pOwner, m_pFactory, kPurposes[row]));
}

CMLRankMiniMenu::CMLRankMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory, int purpose)
    : CMiniMenu(owner, factory), m_nPurpose(purpose) {
    m_ItemTextIds.assign(kMLRankMenuTextID, kMLRankMenuTextID + 3);
    // The first id from the table, 1338, is replaced for every purpose: 1880 for the league cup,
    // 1882 for the champions cup, 1877 otherwise.
    m_ItemTextIds[0] = purpose == H::PURPOSE_LEAGUE_CUP ? 1880 : purpose == H::PURPOSE_CHAMPIONS_CUP ? 1882 : 1877;
    // Its rows are all live; the competitions' panel gets its disabled row back when this one closes.
    if (owner) owner->m_nDisabledItem = CComposeMainMenu::NO_DISABLED_ITEM;
}

void CMLRankMiniMenu::GoNext(int row) {
    switch (row) {
        case 0: {
            // The league shows standings and the league cup its tree. The champions cup starts
            // with standings and changes to the tree once the career reports its elimination
            // phase.
            int menu = H::STANDINGS;
            if (m_nPurpose == H::PURPOSE_LEAGUE_CUP) menu = H::TREE;
            if (m_nPurpose == H::PURPOSE_CHAMPIONS_CUP) {
                CMasterLeague* ml = CTournament::GetMasterLeague();
                if (ml && ml->IsElimination(CCalendar::CHAMPIONS_CUP)) menu = H::TREE;
            }
            // The panel keeps its own copy of the purpose and writes it back before leaving, so
            // the next menu gets this competition whatever the factory held meanwhile.
            m_pFactory->m_nPurpose = static_cast<signed char>(m_nPurpose);
            m_pFactory->ChangeMenu(menu, 0, 0);
            break;
        }
        case 1:
            m_pFactory->m_nPurpose = static_cast<signed char>(m_nPurpose);
            m_pFactory->ChangeMenu(H::TOP_PLAYERS, 0, 0);
            break;
        case 2:
            m_pFactory->m_nPurpose = static_cast<signed char>(m_nPurpose);
            m_pFactory->ChangeMenu(H::SQUADS, 0, 0);
            break;
        default: break;
    }
}

CMLTransferMiniMenu::CMLTransferMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory) : CMiniMenu(owner, factory) {
    m_ItemTextIds.assign(kMLTransferMenuTextID, kMLTransferMenuTextID + 3);
}

void CMLTransferMiniMenu::GoNext(int row) {
    switch (row) {
        case 0:
            m_pFactory->m_nPurpose = H::PURPOSE_BUY;
            m_pFactory->ChangeMenu(F::MENU_CUP_TEAM_SELECTION, 0, 0);
            break;
        case 1:
            m_pFactory->m_nPurpose = H::PURPOSE_RELEASE;
            m_pFactory->ChangeMenu(H::RELEASE, 0, 0);
            break;
        case 2: m_pFactory->ChangeMenu(H::PENDING, 0, 0); break;
        default: break;
    }
}

// ---- the hub ----

bool CMasterLeagueMenu::IsTransferWindowOpen(int week) {
    // Both ends of each range count: week 8 is open, week 9 closed. A negative week is closed.
    return (week >= 0 && week <= 8) || (week >= 25 && week <= 29) || (week >= 45 && week <= 47);
}

std::string CMasterLeagueMenu::SeasonLabel(int season, int language) {
    // Seasons count from 0, so season 3 gives "2012-2013". The 24 bytes just hold two ints of 11
    // characters, the separator and the terminator.
    char label[24];
    std::snprintf(label, sizeof label, language == 2 ? "%d/%d" : "%d-%d", 2009 + season, 2010 + season);
    return label;
}

void CMasterLeagueMenu::OnEnter() {
    CComposeMainMenu::OnEnter();
    SetupBackground();
    m_bShowNext = m_bShowBack = 0;
    m_nCurItem = -1;
    m_nItemCount = ITEMS;
    for (int i = 0; i < ITEMS; ++i) m_nItemTextIds[i] = kMasterLeagueMenuTextID[i];
    // Fetched again on every entry, because the career may have been left or replaced since the
    // last visit.
    m_pCareer = CTournament::GetMasterLeague();
    m_nWeek = m_pCareer ? m_pCareer->GetCurDate().m_nWeek : 0;
    // While a panel is open the disabled row and text are the panel's, so the hub sets its own
    // only when there is none.
    if (!m_pMiniMenu) {
        const bool open = IsTransferWindowOpen(m_nWeek);
        m_nDisabledItem = open ? static_cast<int>(NO_DISABLED_ITEM) : static_cast<int>(ROW_TRANSFERS);
        m_nDisabledTextId = open ? static_cast<int>(NO_DISABLED_TEXT) : static_cast<int>(TEXT_TRANSFERS);
    }
    m_nItemCount = RowsShown();
    m_nZoneScroll = ZONE_START;
    m_nZonePage %= PAGES;
    // Emptied before the early return below, so that without a career nothing from an earlier
    // visit is drawn.
    for (std::vector<_OnePlayerScore>& list : m_Players) list.clear();
    m_Standings.clear();
    m_Season = SeasonLabel(m_pCareer ? m_pCareer->GetSeason() : 0, m_pGame ? m_pGame->GetLanguageIndex() : 0);
    m_nRanking = 0;
    if (!m_pCareer) return;
    // The kind is both the list's index and its sort order; the Draw...Info methods at the end
    // rely on the same numbers.
    for (int kind = 0; kind < 3; ++kind) m_pCareer->GetPlayerSorted(m_Players[kind], static_cast<SORT_TYPE>(kind));
    m_Standings = m_pCareer->GetTeamSorted(CCalendar::LEAGUE);
    m_nRanking = m_pCareer->GetRankingRound(m_pCareer->GetMyTeamId());
    if (CTournament* store = CTournament::GetTournament()) store->AutoSaveTournament();
    GetNextMatch();
}

void CMasterLeagueMenu::OnExit() {
    CComposeMainMenu::OnExit();
    // The next visit opens the information zone on the following page, wrapping from the last to
    // the first.
    m_nZonePage = (m_nZonePage + 1) % PAGES;
}

void CMasterLeagueMenu::GoBack() {
    if (CTournament* store = CTournament::GetTournament()) store->ExitTournament();
    m_pFactory->ChangeMenu(GAME_MODES, 0, 0);
}

void CMasterLeagueMenu::OnItemMoveLeft() {
    if (CCupLeagueMainMenu::DebugEntries()) m_pFactory->ChangeMenu(DEBUG_MENU, 0, 0);
}

// Pending purchases lead to their results whatever the day returns. Otherwise true means a day to
// play or pass, and false means the season is over.
void CMasterLeagueMenu::NextMatchDay() {
    CMasterLeague* ml = m_pCareer;
    if (!ml) return;
    // This has to be tested before the day advances, since advancing carries the purchases out.
    if (!ml->GetTodoTransfers().empty()) {
        // The day carries the purchases out; their outcomes come first, then the day itself.
        ml->GoToNextMatchDay();
        m_pFactory->ChangeMenu(TRANSFER_RESULTS, 0, 0);
        return;
    }
    if (ml->GoToNextMatchDay()) {
        if (ml->HasMatch() && ml->HasMyMatch()) {
            InitNewMatchInfo();
            m_pFactory->ChangeMenu(KITS, 0, 0);
            return;
        }
        // The computer's matches are completed before the confirmation appears; a day without
        // matches skips this step.
        if (ml->HasMatch()) ml->GotoNextRound();
        m_pFactory->m_nPurpose = F::PURPOSE_CLUB_DAY;
        m_pFactory->ChangeMenu(F::MENU_CONFIRM, 0, 0);
        return;
    }
    // With no results to present, the trophies screen is passed over and the summary comes at
    // once.
    m_pFactory->ChangeMenu(ml->GetResultInfos().empty() ? SUMMARY : SEASON_TROPHIES, 0, 0);
}

void CMasterLeagueMenu::DoGoNext() {
    // The row is copied and the selection cleared first, so the hub has nothing selected when
    // another menu or panel takes over.
    const int row = m_nCurItem;
    m_nCurItem = -1;
    switch (row) {
        case ROW_NEXT_DAY: NextMatchDay(); break;
        case ROW_CALENDAR: m_pFactory->ChangeMenu(CALENDAR, 0, 0); break;
        case ROW_CLUB: SetMiniMenu(new CMLMyInfoMiniMenu(this, m_pFactory)); break;
        case ROW_COMPETITIONS: SetMiniMenu(new CMLLeagueInfoMiniMenu(this, m_pFactory)); break;
        case ROW_TRANSFERS:
            if (IsTransferWindowOpen(m_nWeek)) SetMiniMenu(new CMLTransferMiniMenu(this, m_pFactory));
            break;
        case ROW_SETTINGS: m_pFactory->ChangeMenu(SETTINGS, 0, 0); break;
        case ROW_SAVE:
            m_pFactory->m_nPurpose = F::PURPOSE_SAVE_CLUB;
            m_pFactory->ChangeMenu(F::MENU_CONFIRM, 0, 0);
            break;
        case ROW_QUIT:
            m_pFactory->m_nPurpose = F::PURPOSE_CLUB_CAREER;
            m_pFactory->ChangeMenu(F::MENU_CONFIRM, 0, 0);
            break;
        default: break;
    }
    // Counted again because a panel may have been opened above.
    m_nItemCount = RowsShown();
}

// ---- drawing ----

void CMasterLeagueMenu::DoDrawItems(CGraphics* g) {
    DrawHubPanel(g, 1829, m_nRanking, m_Season, m_nWeek, m_pCareer != nullptr);
    const bool japanese = m_pGame && m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE;
    Frame(g, F::SPRITE_CAREER, 132, 420, japanese ? 128 : 127);
    char line[32];
    std::snprintf(line, sizeof line, "%d", m_pCareer ? m_pCareer->GetBudget() : 0);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, line, 416, 130, ANCHOR_RIGHT | ANCHOR_TOP);
}

void CMasterLeagueMenu::DrawScoreInfo(CGraphics* g) {
    DrawTableZone(g, m_Standings, m_pCareer ? m_pCareer->GetMyTeamId() : -1);
}

void CMasterLeagueMenu::DrawNextMatchInfo(CGraphics* g) {
    // Read from the career at each draw, unlike the lists and standings, which are kept from
    // OnEnter.
    DrawRoundZone(g, m_pCareer ? m_pCareer->GetCurRoundMatchResults() : IMatchRuler::Round());
}

void CMasterLeagueMenu::DrawPlayers(CGraphics* g, int kind, int heading) {
    DrawPlayersZone(g, m_Players[kind], kind, heading, 10);
}

void CMasterLeagueMenu::DrawStrikersInfo(CGraphics* g) { DrawPlayers(g, 0, 271); }
void CMasterLeagueMenu::DrawAssistsInfo(CGraphics* g) { DrawPlayers(g, 1, 272); }
void CMasterLeagueMenu::DrawBestplayersInfo(CGraphics* g) { DrawPlayers(g, 2, 273); }
