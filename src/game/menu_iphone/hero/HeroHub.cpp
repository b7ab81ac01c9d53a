/*
 * Runs the single-player career's hub: a pressed row either changes the menu or opens a panel, and
 * a panel row does the same one level deeper. What a target screen should show travels as the
 * purpose held by the factory, so it is set before the menu changes and stays while panels follow
 * one another. OnEnter reads the career from the tournament store and fills the lists and labels
 * that the drawing methods use later. The call-up state is checked twice, once to dim a panel row
 * and again when that row is pressed.
 */
#include "game/menu_iphone/hero/HeroHub.h"
#include "game/Game.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/career/MasterLeagueMenu.h"
#include "game/menu_iphone/cup/CupLeagueMainMenu.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;
using H = CBecomeLegendMenu;

// The purpose is stored first, so it is in place when the menu change is asked for. It is kept as
// a signed char, so a value above 127 would not survive the cast.
void Open(CMenuFactory* f, int menu, int purpose) {
    f->m_nPurpose = static_cast<signed char>(purpose);
    f->ChangeMenu(menu, 0, 0);
}

// A panel's rows; its national-team row (if any) is dim and silent while the hero is not called up.
template <size_t N>
void Rows(CMiniMenu* panel, const int (&texts)[N], int nationalRow = -1) {
    // The panel gets its own copy of the ids, which lets CBaLRankMiniMenu replace its first row
    // without touching the shared table.
    panel->m_ItemTextIds.assign(texts, texts + N);
    CComposeMainMenu* owner = panel->m_pOwner;
    if (!owner) return;
    const bool dim = nationalRow >= 0 && owner->m_nDisabledTextId == H::TEXT_NATIONAL;
    // Written for every panel that has an owner: one without a national-team row clears the mark
    // that the panel before it left behind.
    owner->m_nDisabledItem = dim ? nationalRow : static_cast<int>(CComposeMainMenu::NO_DISABLED_ITEM);
}

}  // namespace

// The order must match the ROW_ values, since DoGoNext acts on the row's index and not on its
// text.
const int CBecomeLegendMenu::becomeLegendMenuItem[ITEMS] = {1864, 1200, 119, 1329, 77, 125, 1376, 99};
const int CBalPlayerInfoMiniMenu::BalPlayerInfoMenuTextID[5] = {1893, 1842, 1833, 1409, 1410};
// In this and the other panel tables, the place of 1337 (TEXT_NATIONAL) must equal the row passed
// to Rows: index 1 here and in the teams panel, index 3 in the competitions panel.
const int CBaLIndividualMiniMenu::BaLIndividualMenuTextID[2] = {1416, 1337};
const int CBalTeamInfoMiniMenu::BalTeamInfoMenuTextID[2] = {1416, 1337};
const int CBaLClubInfoMiniMenu::BaLClubInfoMenuTextID[2] = {1831, 1832};
const int CBaLLeagueInfoMiniMenu::BaLLeagueInfoMenuTextID[4] = {82, 69, 1871, 1337};
const int CBaLRankMiniMenu::BaLRankMenuTextID[2] = {1877, 1339};

// ---- the panels ----

CBalPlayerInfoMiniMenu::CBalPlayerInfoMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory)
    : CMiniMenu(owner, factory) {
    Rows(this, BalPlayerInfoMenuTextID);
}

// Only the card sets a purpose; the other rows leave the factory's value as it was.
void CBalPlayerInfoMiniMenu::GoNext(int item) {
    switch (item) {
        case 0: Open(m_pFactory, H::HERO_CARD, H::PURPOSE_CARD); break;
        case 1: m_pFactory->ChangeMenu(H::CLUB_HISTORY, 0, 0); break;
        case 2: OpenSubMenu(new CBaLIndividualMiniMenu(m_pOwner, m_pFactory)); break;
        case 3: m_pFactory->ChangeMenu(H::TROPHIES, 0, 0); break;
        case 4: m_pFactory->ChangeMenu(H::GROWTH, 0, 0); break;
        default: break;
    }
}

CBaLIndividualMiniMenu::CBaLIndividualMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory)
    : CMiniMenu(owner, factory) {
    Rows(this, BaLIndividualMenuTextID, 1);
}

void CBaLIndividualMiniMenu::GoNext(int item) {
    if (item == 0) Open(m_pFactory, H::HERO_RECORDS, H::PURPOSE_CLUB_RECORDS);
    // Dimming is only a mark on the owner, so the press is refused here too; before the call-up
    // this row does nothing.
    if (item == 1 && H::NationalMember()) Open(m_pFactory, H::HERO_RECORDS, H::PURPOSE_NATIONAL_RECORDS);
}

CBalTeamInfoMiniMenu::CBalTeamInfoMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory) : CMiniMenu(owner, factory) {
    Rows(this, BalTeamInfoMenuTextID, 1);
}

void CBalTeamInfoMiniMenu::GoNext(int item) {
    if (item != 0 && !(item == 1 && H::NationalMember())) return;
    // Stored now because the next panel changes the menu without setting a purpose of its own.
    m_pFactory->m_nPurpose = static_cast<signed char>(item == 0 ? H::PURPOSE_CLUB : H::PURPOSE_NATIONAL);
    OpenSubMenu(new CBaLClubInfoMiniMenu(m_pOwner, m_pFactory));
}

CBaLClubInfoMiniMenu::CBaLClubInfoMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory) : CMiniMenu(owner, factory) {
    Rows(this, BaLClubInfoMenuTextID);
}

void CBaLClubInfoMiniMenu::GoNext(int item) {
    // The purpose chosen in the panel before (club or national team) stays for the screen.
    if (item == 0) m_pFactory->ChangeMenu(H::SEASON_RECORDS, 0, 0);
    if (item == 1) m_pFactory->ChangeMenu(H::RECORDS, 0, 0);
}

CBaLLeagueInfoMiniMenu::CBaLLeagueInfoMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory)
    : CMiniMenu(owner, factory) {
    Rows(this, BaLLeagueInfoMenuTextID, 3);
}

void CBaLLeagueInfoMiniMenu::GoNext(int item) {
    // Indexed by row, in the order of BaLLeagueInfoMenuTextID: row 2, text 1871, gives purpose 29.
    static const int kPurposes[4] = {H::PURPOSE_LEAGUE, H::PURPOSE_LEAGUE_CUP, H::PURPOSE_CHAMPIONS_CUP,
                                     H::PURPOSE_WORLD_CUP};
    // The range test comes before the table is indexed, and the last row also needs the call-up.
    if (item < 0 || item > 3 || (item == 3 && !H::NationalMember())) return;
    m_pFactory->m_nPurpose = static_cast<signed char>(kPurposes[item]);
    OpenSubMenu(new CBaLRankMiniMenu(m_pOwner, m_pFactory, kPurposes[item]));
}

CBaLRankMiniMenu::CBaLRankMiniMenu(CComposeMainMenu* owner, CMenuFactory* factory, int purpose)
    : CMiniMenu(owner, factory), m_nPurpose(purpose) {
    Rows(this, BaLRankMenuTextID);
    // The first row's text follows the competition: 1877 for the league, 1880 for the league cup,
    // 1882 for the other two.
    if (purpose == H::PURPOSE_LEAGUE_CUP) m_ItemTextIds[0] = 1880;
    if (purpose == H::PURPOSE_CHAMPIONS_CUP || purpose == H::PURPOSE_WORLD_CUP) m_ItemTextIds[0] = 1882;
}

void CBaLRankMiniMenu::GoNext(int item) {
    if (item == 1) {
        Open(m_pFactory, H::TOP_PLAYERS, m_nPurpose);
        return;
    }
    if (item != 0) return;
    // The league shows standings and the league cup a tree. The other two start from standings and
    // switch to the tree only if their ruler exists and is in elimination: purpose 29 opens menu
    // 82 until then, and menu 30 afterwards.
    int menu = m_nPurpose == H::PURPOSE_LEAGUE_CUP ? static_cast<int>(H::TREE) : static_cast<int>(H::STANDINGS);
    if (m_nPurpose == H::PURPOSE_CHAMPIONS_CUP || m_nPurpose == H::PURPOSE_WORLD_CUP) {
        CBecomeLegend* career = CTournament::GetBecomeLegend();
        const CCalendar::MATCH_TYPE kind =
            m_nPurpose == H::PURPOSE_CHAMPIONS_CUP ? CCalendar::CHAMPIONS_CUP : CCalendar::CUP;
        IMatchRuler* sub = career ? career->GetTypeRuler(kind) : nullptr;
        if (sub && sub->IsElimination()) menu = H::TREE;
    }
    Open(m_pFactory, menu, m_nPurpose);
}

// ---- the hub ----

bool CBecomeLegendMenu::NationalMember() {
    CBecomeLegend* career = CTournament::GetBecomeLegend();
    return career && career->GetHero().m_bNationalMember;
}

void CBecomeLegendMenu::OnEnter() {
    CComposeMainMenu::OnEnter();
    SetupBackground();
    m_bShowNext = m_bShowBack = 0;
    m_nCurItem = -1;
    for (int i = 0; i < ITEMS; ++i) m_nItemTextIds[i] = becomeLegendMenuItem[i];
    // A call-up on the growth screen comes back here with the player's panel still open: the
    // national-team rows of the panels opened next must see it.
    m_nDisabledTextId = NationalMember() ? static_cast<int>(NO_DISABLED_TEXT) : static_cast<int>(TEXT_NATIONAL);
    // An open panel keeps its dim row across the visit; without a panel, a leftover mark would
    // fall on one of the hub's own rows.
    if (!m_pMiniMenu) m_nDisabledItem = NO_DISABLED_ITEM;
    m_nItemCount = RowsShown();
    m_pCareer = CTournament::GetBecomeLegend();
    m_nWeek = m_pCareer ? m_pCareer->GetCurDate().m_nWeek : 0;
    m_nZoneScroll = ZONE_START;
    m_nZonePage %= PAGES;
    // Cleared before the early return below, so that entering without a career leaves no players
    // from an earlier visit.
    for (std::vector<_OnePlayerScore>& list : m_Players) list.clear();
    m_Season = CMasterLeagueMenu::SeasonLabel(m_pCareer ? m_pCareer->GetSeason() : 0,
                                              m_pGame ? m_pGame->GetLanguageIndex() : 0);
    m_nRanking = 0;
    if (!m_pCareer) return;
    // The index is both the list's slot and the sort type, and DrawPlayers picks its list by the
    // same number.
    for (int kind = 0; kind < 3; ++kind)
        m_pCareer->GetPlayerSorted(m_Players[kind], CCalendar::LEAGUE, static_cast<SORT_TYPE>(kind));
    m_nRanking = m_pCareer->GetRankingRound(m_pCareer->GetMyTeamId());
    if (CTournament* store = CTournament::GetTournament()) store->AutoSaveTournament();
    GetNextMatch();
    // Matches show the hero by the name the user gave him; the table keeps its own copy.
    StringInGame::SetHeroName(m_pCareer->GetHero().GetName());
}

void CBecomeLegendMenu::OnExit() {
    CComposeMainMenu::OnExit();
    // Each visit starts on the page after the one last shown, with the last page followed by page
    // 0.
    m_nZonePage = (m_nZonePage + 1) % PAGES;
}

void CBecomeLegendMenu::GoBack() {
    if (CTournament* store = CTournament::GetTournament()) store->ExitTournament();
    // The drawing methods and PlayOn test this pointer, so clearing it keeps them off the career
    // once the tournament has been left.
    m_pCareer = nullptr;
    m_pFactory->ChangeMenu(GAME_MODES, 0, 0);
}

void CBecomeLegendMenu::OnItemMoveLeft() {
    if (CCupLeagueMainMenu::DebugEntries()) m_pFactory->ChangeMenu(DEBUG_MENU, 0, 0);
}

// The order of the tests matters: first the season's end, then a day without matches, then the
// hero's own match, and what remains is a day with only other teams' matches.
void CBecomeLegendMenu::PlayOn() {
    CBecomeLegend* career = m_pCareer;
    if (!career) return;
    if (!career->GoToNextMatchDay()) {
        // With result infos at the season's end the trophies screen (121) comes up, otherwise the
        // summary (117).
        m_pFactory->ChangeMenu(
            career->GetResultInfos().empty() ? static_cast<int>(SUMMARY) : static_cast<int>(SEASON_TROPHIES), 0, 0);
        return;
    }
    if (!career->HasMatch()) {
        Open(m_pFactory, F::MENU_CONFIRM, F::PURPOSE_LEGEND_DAY);
        return;
    }
    if (career->HasMyMatch()) {
        // The match info is set up before the kits menu is asked for.
        InitNewMatchInfo();
        m_pFactory->ChangeMenu(KITS, 0, 0);
        return;
    }
    // The round is moved on before the question opens, so its answer does not decide whether these
    // matches are passed.
    career->GotoNextRound();
    Open(m_pFactory, F::MENU_CONFIRM, F::PURPOSE_LEGEND_DAY);
}

void CBecomeLegendMenu::DoGoNext() {
    const int row = m_nCurItem;
    // The selection is reset before acting, so a second call without a new press finds -1 and
    // falls to the default case.
    m_nCurItem = -1;
    switch (row) {
        case ROW_NEXT_DAY: PlayOn(); break;
        case ROW_CALENDAR: m_pFactory->ChangeMenu(CALENDAR, 0, 0); break;
        case ROW_PLAYER: SetMiniMenu(new CBalPlayerInfoMiniMenu(this, m_pFactory)); break;
        case ROW_TEAMS: SetMiniMenu(new CBalTeamInfoMiniMenu(this, m_pFactory)); break;
        case ROW_COMPETITIONS: SetMiniMenu(new CBaLLeagueInfoMiniMenu(this, m_pFactory)); break;
        case ROW_SETTINGS: m_pFactory->ChangeMenu(SETTINGS, 0, 0); break;
        case ROW_SAVE: Open(m_pFactory, F::MENU_CONFIRM, F::PURPOSE_SAVE_LEGEND); break;
        case ROW_QUIT: Open(m_pFactory, F::MENU_CONFIRM, F::PURPOSE_LEGEND_CAREER); break;
        default: break;
    }
    // Counted again because a panel may have just been opened.
    m_nItemCount = RowsShown();
}

// ---- drawing ----

void CBecomeLegendMenu::DoDrawItems(CGraphics* g) {
    DrawHubPanel(g, 112, m_nRanking, m_Season, m_nWeek, m_pCareer != nullptr);
}

void CBecomeLegendMenu::DrawScoreInfo(CGraphics* g) {
    if (m_pCareer) DrawTableZone(g, m_pCareer->GetTeamSorted(CCalendar::LEAGUE), m_pCareer->GetMyTeamId());
}

void CBecomeLegendMenu::DrawNextMatchInfo(CGraphics* g) {
    if (m_pCareer) DrawRoundZone(g, m_pCareer->GetCurRoundMatchResults(CCalendar::LEAGUE));
}

void CBecomeLegendMenu::DrawPlayers(CGraphics* g, int kind, int heading) {
    std::vector<_OnePlayerScore> shown;
    // Players with a zero figure are skipped and the sorted order is kept: figures 5, 3, 0 give
    // two lines.
    for (const _OnePlayerScore& p : m_Players[kind])
        if (p.m_nValue != 0 && shown.size() < ZONE_PLAYERS) shown.push_back(p);
    if (shown.empty()) {
        // Nothing to show: the next page takes this visit.
        m_nZonePage = (m_nZonePage + 1) % PAGES;
        return;
    }
    DrawPlayersZone(g, shown, kind, heading, ZONE_PLAYERS);
}

// The first number picks the list sorted in OnEnter, the second is the heading passed on to the
// zone.
void CBecomeLegendMenu::DrawStrikersInfo(CGraphics* g) { DrawPlayers(g, 0, 271); }
void CBecomeLegendMenu::DrawAssistsInfo(CGraphics* g) { DrawPlayers(g, 1, 272); }
void CBecomeLegendMenu::DrawBestplayersInfo(CGraphics* g) { DrawPlayers(g, 2, 273); }
