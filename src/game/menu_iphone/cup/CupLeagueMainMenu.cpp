/*
 * Runs the hub of a cup or league: six rows on the left, the next match at the top right and a
 * self-scrolling information panel below it. OnEnter takes the current ruler and copies standings,
 * player lists and the finished state from it; drawing reads those copies and asks the ruler for
 * the rest. Each draw of the panel also moves its scroll, which UpdateTouchpad shifts during a
 * drag. OnExit drops the ruler, so OnEnter must run before the screen is used again. GoNext turns
 * the selected row into a menu change.
 */
#include "game/menu_iphone/cup/CupLeagueMainMenu.h"
#include <cstdio>
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/PlayerInfo.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupText.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
const int kTitleCup = 1628, kStandingsMenu = 82, kScorersMenu = 29, kTreeMenu = 30, kNextMatchMenu = 18;
const int kDebugMenu = 118;
// The panel box: clipped here, its lines enter at the bottom and leave at the top.
const int kPanelX = 201, kPanelY = 147, kPanelW = 254, kPanelH = 126;
// kBand: words on the cream title band.
const unsigned kWhite = 0xFFFFFFFFu, kOrange = 0xFFFD8403u, kBand = 0xFF5C1F01u;

// Team numbers taken from a packed match can reach 65535, so the range is tested before the cast;
// without the test 256 would wrap to team 0.
const char* Abbr(int team) {
    return team >= 0 && team < 256 ? CDataBase::GetTeamAbbrName(static_cast<uint8_t>(team)) : "";
}

}  // namespace

// Both tables are indexed by row number and must keep the order of the ROW_ values. They differ
// only in the second entry, the tables row.
const int CCupLeagueMainMenu::kCupRowText[ROWS] = {112, 1880, 1339, 125, 1376, 99};
const int CCupLeagueMainMenu::kLeagueRowText[ROWS] = {112, 1877, 1339, 125, 1376, 99};

// Fixed at build time; it gates both ways into the debug menu, the left key and the touch corner.
bool CCupLeagueMainMenu::DebugEntries() {
#ifdef KAVRIN_DEBUG_MENU
    return true;
#else
    return false;
#endif
}

// Fills the device's match record from the pairing and the ruler. The stadium is the home team's,
// so swapping home and away changes the ground too. Without a device or a ruler nothing is
// written.
void CCupLeagueMainMenu::SetUpMatch(CGame* game, IMatchRuler* r, int home, int away, bool fresh) {
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    if (!device || !r) return;
    // The reset has to come before the fields below, or it would wipe them. With fresh false,
    // whatever else the record holds is kept.
    if (fresh) device->InitializeNewMatchInfo(nullptr);
    _NewMatchInfo& m = device->m_NewMatchInfo;
    m.nTeamID[0] = static_cast<uint16_t>(home);
    m.nTeamID[1] = static_cast<uint16_t>(away);
    m.nStadium = static_cast<uint16_t>(CDataBase::GetTeamHomeStadium(static_cast<uint16_t>(home)));
    m.nWeather = static_cast<uint8_t>(r->GetWeather());
    m.nDayNight = static_cast<uint8_t>(r->GetDayNight());
    if (CTournament* store = CTournament::GetTournament()) m.nBallType = static_cast<uint16_t>(store->GetBallType());
}

bool CCupLeagueMainMenu::IsLeague() const {
    CTournament* store = CTournament::GetTournament();
    return store && store->IsLeague();
}

// True for a league, and for a cup while its group stage lasts; a knockout round has no table to
// show.
bool CCupLeagueMainMenu::ShowsStandings() const {
    return m_pRuler && (IsLeague() || (!m_pRuler->IsElimination() && m_pRuler->IsGrouped()));
}

void CCupLeagueMainMenu::OnEnter() {
    m_pRuler = CTournament::GetCurTournament();
    m_nTitleText = kTitleCup + (IsLeague() ? 1 : 0);
    m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, 0, 15, false);
    SetupBackground();
    m_nCurItem = -1;
    m_nItemCount = ROWS;
    m_bShowNext = m_bShowBack = 0;
    // The panel number survives between visits, so it is brought into range here rather than
    // reset.
    m_nPanel %= PANELS;
    m_nScroll = SCROLL_START;
    m_bDragging = false;
    // The copies are emptied before the ruler test, so that without a ruler no results of an
    // earlier visit remain.
    m_Standings.clear();
    for (std::vector<_OnePlayerScore>& list : m_Players) list.clear();
    m_bOver = false;
    m_nRankingRound = 0;
    if (!m_pRuler) return;
    m_Standings = m_pRuler->GetTeamSorted();
    // The index is also the sort type, so DrawPlayers must use the same 0 to 2 for its kinds.
    for (int kind = 0; kind < 3; ++kind) m_pRuler->GetPlayerSorted(m_Players[kind], static_cast<SORT_TYPE>(kind));
    m_bOver = m_pRuler->IsWin() || m_pRuler->IsGameOver();
    m_nRankingRound = m_pRuler->GetRankingRound(m_pRuler->GetMyTeamId());
}

void CCupLeagueMainMenu::OnExit() {
    m_pRuler = nullptr;
    // The next visit opens on the following panel; after the last one it wraps to 0.
    m_nPanel = (m_nPanel + 1) % PANELS;
}

void CCupLeagueMainMenu::Update() {
    CMenu::Update();
    // Done after the base update, so a cursor that has landed on the next-match row is taken off
    // in the same frame. -1 matches no row in GoNext.
    if (m_bOver && m_nCurItem == ROW_NEXT) m_nCurItem = -1;
}

void CCupLeagueMainMenu::OnItemMoveLeft() {
    if (DebugEntries()) m_pFactory->ChangeMenu(kDebugMenu, 0, 0);
}

void CCupLeagueMainMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    if (!tp) return;
    const int x = tp->m_nX, y = tp->m_nY;
    // The debug corner reacts to the finger's release, and the return keeps that same touch from
    // reaching the drag code.
    if (tp->IsUp() && DebugEntries() && x >= CORNER && x < CORNER + CORNER_SIZE && y >= 0 && y < CORNER_SIZE) {
        m_pFactory->ChangeMenu(kDebugMenu, 0, 0);
        return;
    }
    // Only the start of a touch is tested against the zone. A drag begun inside goes on when the
    // finger leaves it, and one begun outside never moves the panel.
    const bool inZone = x >= ZONE_X && x < ZONE_X + ZONE_W && y >= ZONE_Y && y < ZONE_Y + ZONE_H;
    if (tp->IsClicked()) {
        m_bDragging = inZone;
        m_nDragY = y;
    } else if (tp->m_bDown && m_bDragging) {
        // Adds the movement since the last frame: a finger going from y 200 to 190 moves the lines
        // up by 10.
        m_nScroll += y - m_nDragY;
        if (m_nScroll > SCROLL_START) m_nScroll = 260;
        m_nDragY = y;
        // Held still, the finger holds the panel against its own scrolling.
        ++m_nScroll;
    } else if (!tp->m_bDown) {
        m_bDragging = false;
    }
}

void CCupLeagueMainMenu::GoNext() {
    // Sounds before the row is looked at, so it is heard even when no row is selected or the next
    // match is refused.
    PlaySfx(784);
    CMenuFactory* f = m_pFactory;
    switch (m_nCurItem) {
        case ROW_NEXT: {
            // Set before the refusals below, so even a press that leads nowhere puts the panel
            // back to the first one.
            m_nPanel = 0;
            if (!m_pRuler || m_pRuler->IsWin()) return;
            // A league is won when the current round equals the total and the user's team heads
            // the standings copied on entry; no further match is started then.
            const bool leagueWon = IsLeague() && m_pRuler->GetCurRound() == m_pRuler->GetTotalRound() &&
                                   !m_Standings.empty() && m_Standings[0].m_nTeamID == m_pRuler->GetMyTeamId();
            if (leagueWon) return;
            const int match = m_pRuler->GetCurMatch();
            // -1 means no match and must be caught before unpacking, which would make 65535 of
            // both teams.
            if (match == -1) return;
            // The home team is in the low 16 bits and the away team in the high 16: 0x00050003 is
            // team 3 at home to team 5.
            const int home = match & 0xFFFF, away = (match >> 16) & 0xFFFF;
            f->SetMatchInfo(home, away);
            SetUpMatch(m_pGame, m_pRuler, home, away, false);
            f->ChangeMenu(kNextMatchMenu, 0, 0);
            break;
        }
        case ROW_TABLES:
            // A league, or a cup still in its groups, opens the standings; a knockout stage, the
            // final round or a missing ruler opens the tree.
            if (IsLeague() ||
                (m_pRuler && m_pRuler->GetCurRound() != m_pRuler->GetTotalRound() && !m_pRuler->IsElimination()))
                f->ChangeMenu(kStandingsMenu, 0, 0);
            else
                f->ChangeMenu(kTreeMenu, 0, 0);
            break;
        case ROW_SCORERS: f->ChangeMenu(kScorersMenu, 0, 0); break;
        case ROW_SETTINGS: f->ChangeMenu(F::MENU_CUP_LEAGUE_SETTINGS, 0, 0); break;
        // Saving and quitting open the same confirmation screen and differ only in the purpose set
        // on the factory.
        case ROW_SAVE:
            f->m_nPurpose = 0;
            f->ChangeMenu(F::MENU_CONFIRM, 0, 0);
            break;
        case ROW_QUIT:
            f->m_nPurpose = F::PURPOSE_NONE;
            f->ChangeMenu(F::MENU_CONFIRM, 0, 0);
            break;
        default: break;
    }
}

// ---- drawing ----

void CCupLeagueMainMenu::DrawNextMatch(CGraphics* g) {
    // A missing ruler is treated like a missing match, so one text covers both cases and a
    // finished competition.
    const int match = m_pRuler ? m_pRuler->GetCurMatch() : -1;
    if (match == -1 || m_bOver) {
        Text(g, 1, CFont::COLOR_KEEP, kWhite, 1402, 327, 85, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    const int home = match & 0xFFFF, away = (match >> 16) & 0xFFFF;
    m_pFactory->DrawFlag(g, home, 205, 70);
    m_pFactory->DrawFlag(g, away, 404, 70);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, Abbr(home), 300, 85, ANCHOR_RIGHT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, "-", 310, 85, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, kWhite,
         away >= 0 && away < 256 ? CDataBase::GetTeamName(static_cast<uint8_t>(away)) : "", 320, 85,
         ANCHOR_LEFT | ANCHOR_VCENTER);
}

void CCupLeagueMainMenu::PanelLine(CGraphics* g, int line, const char* left, const char* right, unsigned colour) {
    const int y = m_nScroll + LINE * line;
    // Lines are counted before the visibility test, because DrawInfoZone needs the full height,
    // including lines not drawn, to know when to start again.
    if (line + 1 > m_nPanelLines) m_nPanelLines = line + 1;
    // A line partly over an edge is still drawn and the clip cuts it, so lines slide in and out
    // smoothly.
    if (y < kPanelY - LINE || y > kPanelY + kPanelH) return;
    Text(g, 0, CFont::COLOR_KEEP, colour, left, kPanelX + 6, y + 10, ANCHOR_LEFT | ANCHOR_VCENTER);
    if (right)
        Text(g, 0, CFont::COLOR_KEEP, colour, right, kPanelX + kPanelW - 6, y + 10, ANCHOR_RIGHT | ANCHOR_VCENTER);
}

// Uses the ruler without a test, as the next two panels do; DrawInfoZone returns early when there
// is none.
void CCupLeagueMainMenu::DrawScoreInfo(CGraphics* g) {
    int line = 0;
    PanelLine(g, line++, StringInGame::GetText(98), nullptr, kOrange);
    const bool groups = !IsLeague();
    for (size_t i = 0; i < m_Standings.size(); ++i) {
        // Outside a league the standings are read as consecutive groups of four. Index 5 falls
        // under heading B, since 5 / 4 is 1, and shows place 2, since 5 % 4 + 1 is 2.
        if (groups && i % 4 == 0) {
            char head[48];
            std::snprintf(head, sizeof head, "%s %c", StringInGame::GetText(103), static_cast<char>('A' + i / 4));
            PanelLine(g, line++, head, nullptr, kOrange);
        }
        char left[48], right[16];
        const TeamSortItem& t = m_Standings[i];
        std::snprintf(left, sizeof left, "%d  %s", static_cast<int>(groups ? i % 4 : i) + 1, Abbr(t.m_nTeamID));
        std::snprintf(right, sizeof right, "%d", t.m_nPoints);
        PanelLine(g, line++, left, right, t.m_nTeamID == m_pRuler->GetMyTeamId() ? kOrange : kWhite);
    }
}

void CCupLeagueMainMenu::DrawNextMatchInfo(CGraphics* g) {
    int line = 0;
    PanelLine(g, line++, StringInGame::GetText(1827), nullptr, kOrange);
    const IMatchRuler::Round round = m_pRuler->GetCurRoundMatchResults();
    const bool grouped = m_pRuler->IsGrouped() && !IsLeague();
    for (size_t i = 0; i < round.size(); ++i) {
        // A group of four plays two matches a round, so a heading comes before every second match:
        // index 2 starts group B.
        if (grouped && i % 2 == 0) {
            char head[48];
            std::snprintf(head, sizeof head, "%s %c", StringInGame::GetText(103), static_cast<char>('A' + i / 2));
            PanelLine(g, line++, head, nullptr, kOrange);
        }
        char text[64];
        std::snprintf(text, sizeof text, "%s - %s", Abbr(round[i].m_nHomeTeam), Abbr(round[i].m_nAwayTeam));
        PanelLine(g, line++, text, nullptr, kWhite);
    }
}

void CCupLeagueMainMenu::DrawLastResultInfo(CGraphics* g) {
    int line = 0;
    PanelLine(g, line++, StringInGame::GetText(127), nullptr, kOrange);
    const IMatchRuler::Round mine = m_pRuler->GetMyResults();
    int shown = 0;
    for (const MatchResult& r : mine) {
        // Matches not yet played carry UNSET as their score and are skipped; if that leaves none,
        // a single text line takes their place.
        if (r.m_nHomeScore == MatchResult::UNSET) continue;
        char text[64], score[16];
        std::snprintf(text, sizeof text, "%s - %s", Abbr(r.m_nHomeTeam), Abbr(r.m_nAwayTeam));
        std::snprintf(score, sizeof score, "%d:%d", r.m_nHomeScore, r.m_nAwayScore);
        PanelLine(g, line++, text, score, kWhite);
        ++shown;
    }
    if (shown == 0) PanelLine(g, line++, StringInGame::GetText(1283), nullptr, kWhite);
}

void CCupLeagueMainMenu::DrawPlayers(CGraphics* g, int kind, int heading) {
    int line = 0;
    PanelLine(g, line++, StringInGame::GetText(heading), nullptr, kOrange);
    for (const _OnePlayerScore& p : m_Players[kind]) {
        if (line > 10) break;
        char left[64], right[24];
        CupText::TopPlayerLine(m_pGame, p, kind, left, sizeof left, right, sizeof right);
        PanelLine(g, line++, left, right, kWhite);
    }
}

void CCupLeagueMainMenu::DrawStrikersInfo(CGraphics* g) { DrawPlayers(g, 0, 271); }
void CCupLeagueMainMenu::DrawAssistsInfo(CGraphics* g) { DrawPlayers(g, 1, 272); }
void CCupLeagueMainMenu::DrawBestplayersInfo(CGraphics* g) { DrawPlayers(g, 2, 273); }

void CCupLeagueMainMenu::DrawInfoZone(CGraphics* g) {
    if (!m_pRuler) return;
    // Writes the member itself, so a cup without a table moves on from panel 1 at the next exit
    // and does not show panel 1 twice.
    if (m_nPanel == 0 && !ShowsStandings()) m_nPanel = 1;
    F::FillRoundRect(g, kPanelX - 4, kPanelY - 4, kPanelW + 8, kPanelH + 8, 0xB0081828u);
    g->SetClip(kPanelX, kPanelY, kPanelW, kPanelH);
    // Reset for each frame; PanelLine raises it again while the chosen panel is drawn.
    m_nPanelLines = 0;
    switch (m_nPanel) {
        case 0: DrawScoreInfo(g); break;
        case 1: DrawNextMatchInfo(g); break;
        case 2: DrawLastResultInfo(g); break;
        case 3: DrawStrikersInfo(g); break;
        case 4: DrawAssistsInfo(g); break;
        default: DrawBestplayersInfo(g); break;
    }
    g->ResetClip();
    // Up a pixel a frame; round again once the last line has left the top.
    if (--m_nScroll + LINE * m_nPanelLines < kPanelY) m_nScroll = SCROLL_START;
}

void CCupLeagueMainMenu::DrawItems(CGraphics* g) {
    const int* rows = IsLeague() ? kLeagueRowText : kCupRowText;
    for (int i = 0; i < ROWS; ++i) {
        const int y = 50 + 36 * i;
        const bool lit = i == m_nCurItem || (m_nTouchMask & (1u << i)) != 0;
        // With the competition over the next-match row stays grey and unlit, even under a touch.
        const bool inert = i == ROW_NEXT && m_bOver;
        Frame(g, F::SPRITE_COMMON, lit && !inert ? 123 : 122, 2, y);
        Text(g, 2, CFont::COLOR_KEEP, inert ? 0xFF8A8A8Au : kOrange, rows[i], 98, y + 15,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    if (!m_pRuler) return;
    DrawNextMatch(g);
    const int total = m_pRuler->GetTotalRound(), cur = m_pRuler->GetCurRound();
    char line[96];
    // The current round counts from 0 and is shown from 1, capped at the total: 2 of 6 shows as
    // 3/6, and 6 of 6 stays 6/6.
    const int shownRound = cur + 1 < total ? cur + 1 : total;
    // The Japanese line goes through the global formatter and starts further left; without a
    // global object the plain format below serves instead.
    if (CGlobal* global = m_pGame && m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE ? GetGlobal() : nullptr) {
        Text(g, 1, CFont::COLOR_KEEP, kBand,
             reinterpret_cast<const char*>(global->FormatMultiLanguageStr("%s %d/%d", 1825, shownRound, total)), 345,
             25, ANCHOR_LEFT | ANCHOR_VCENTER);
    } else {
        std::snprintf(line, sizeof line, "%s %d/%d", StringInGame::GetText(1825), shownRound, total);
        Text(g, 1, CFont::COLOR_KEEP, kBand, line, 365, 25, ANCHOR_LEFT | ANCHOR_VCENTER);
    }
    const bool league = IsLeague();
    const int my = m_pRuler->GetMyTeamId();
    const int ranking = m_pRuler->GetTeamRanking(static_cast<uint16_t>(my));
    if (!league && m_pRuler->IsElimination()) {
        static const int kStage[4] = {1890, 1889, 1888, 1887};
        // Rounds left, counting the current one, choose the stage text: round 3 of 4 leaves 1 and
        // takes the first entry. With more than four left no stage is named.
        const int left = total - cur;
        if (left >= 1 && left <= 4)
            Text(g, 1, CFont::COLOR_KEEP, kOrange, kStage[left - 1], 440, 53, ANCHOR_RIGHT | ANCHOR_VCENTER);
    }
    if (league) {
        CupText::TextAndNumber(m_pGame, line, sizeof line, 1350, ranking);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, line, 210, 128, ANCHOR_LEFT | ANCHOR_VCENTER);
    } else if (!m_pRuler->IsElimination()) {
        // The ranking runs on through the groups, four places each: 6 becomes place 2 here and
        // group B below. A ranking of 0 gives place 0 and group A.
        CupText::TextAndNumber(m_pGame, line, sizeof line, 1350, ranking > 0 ? (ranking - 1) % 4 + 1 : 0);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, line, 210, 128, ANCHOR_LEFT | ANCHOR_VCENTER);
        std::snprintf(line, sizeof line, "%s %c", StringInGame::GetText(103),
                      static_cast<char>('A' + (ranking > 0 ? (ranking - 1) / 4 : 0)));
        Text(g, 1, CFont::COLOR_KEEP, kWhite, line, 440, 128, ANCHOR_RIGHT | ANCHOR_VCENTER);
    } else if (m_nRankingRound == m_pRuler->GroupEndRound()) {
        Text(g, 1, CFont::COLOR_KEEP, kWhite, 1872, 210, 128, ANCHOR_LEFT | ANCHOR_VCENTER);
    } else {
        // Each match of the user's ranking round has two teams, so four matches put the number 8
        // in the text.
        const int matches = static_cast<int>(m_pRuler->GetRoundMatchResults(m_nRankingRound).size());
        CupText::TextAndNumber(m_pGame, line, sizeof line, 1890, 2 * matches);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, line, 210, 128, ANCHOR_LEFT | ANCHOR_VCENTER);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, 1826, 440, 128, ANCHOR_RIGHT | ANCHOR_VCENTER);
    }
    DrawInfoZone(g);
}
