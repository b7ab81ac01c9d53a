/*
 * Runs the screens of one league: the crawling rules, a hub whose items depend on the round, the
 * user's fixture list and a yes/no question. The hub asks League() for the ruler again at each
 * use, while the fixture list works on a copy taken on entry; both accept that there is no league.
 * Screens hand over through the factory's ChangeMenu, and where the next screen needs to know it
 * serves this league, m_nPurpose is set just before the change. Scroll positions live in the menus
 * and are moved by touch or by a pixel a frame.
 */
#include "game/menu_iphone/cup/KVLeagueMenus.h"
#include <cstdio>
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupLeagueMainMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
const unsigned kGreen = 0xFF1E5A2Au, kWhite = 0xFFFFFFFFu, kOrange = 0xFFFD8403u;
const signed char kPurposeKVLeague = 10;

// Null unless the current competition is of this league's type and really exists, so the league
// ruler is not used while another competition runs.
CKVLeagueRuler* League() {
    CTournament* store = CTournament::GetTournament();
    if (!store || store->GetCurTourType() != CL_KV_LEAGUE || !CTournament::GetCurTournament()) return nullptr;
    return CTournament::GetKVLeague();
}

// The range is tested before the cast, since 256 would wrap to 0 and name another team. Halves of
// a packed match can reach 65535, so such values can arrive here.
const char* Abbr(int team) {
    return team >= 0 && team < 256 ? CDataBase::GetTeamAbbrName(static_cast<uint8_t>(team)) : "";
}

void RoundLine(char* out, size_t size, int round) {
    std::snprintf(out, size, "%s %d", StringInGame::GetText(1246), round);
}

void Score(char* out, size_t size, const MatchResult& m) {
    // The home score alone tells whether the match has been played; the away score is not looked
    // at.
    if (m.m_nHomeScore == MatchResult::UNSET)
        std::snprintf(out, size, "-");
    else
        std::snprintf(out, size, "%d : %d", m.m_nHomeScore, m.m_nAwayScore);
}

}  // namespace

// ---- the rules (42) ----

void CKVRuleMenu::OnEnter() {
    SetupBackground();
    m_nOffset = START;
    m_bShowNext = m_bShowBack = 1;
    CFont* font = Font(1);
    // Laying the text out here gives the line count that sets the length of the crawl. DrawItems
    // must show the same text, or the two copies would no longer join.
    m_nLines = font ? font->InitPage(StringInGame::GetText(TEXT_RULES), LAYOUT_W) : 1;
    // At least one line, so that the wrap distance counts some text even when the layout finds
    // none.
    if (m_nLines < 1) m_nLines = 1;
}

void CKVRuleMenu::Crawl() {
    --m_nOffset;
    // The jump equals the distance between the two copies. With 10 lines that is 160 + 128 = 288:
    // at -161 the offset becomes 127, just where the second copy stood, so nothing moves on the
    // screen.
    if (m_nOffset < -LINE * m_nLines) m_nOffset += LINE * m_nLines + GAP;
}

void CKVRuleMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    // The crawl waits during frames in which the touch scroll reports that it handled the finger.
    if (!m_Touch.Touch(m_pGame, m_nOffset)) Crawl();
}

void CKVRuleMenu::GoNext() {
    m_pFactory->m_nPurpose = kPurposeKVLeague;
    m_pFactory->ChangeMenu(F::MENU_CUP_TEAM_SELECTION, 0, 0);
}

void CKVRuleMenu::GoBack() {
    // Leaving the league drops the purpose, so it does not carry over into the next mode chosen.
    m_pFactory->m_nPurpose = F::PURPOSE_NONE;
    m_pFactory->ChangeMenu(F::MENU_GAME_MODE, 0, 0);
}

void CKVRuleMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    // Offset 0 puts the first line at the window's top, y 76; the START offset of 150 lets the
    // text enter at 226, in the lower part.
    g->SetClip(60, 76, 360, 196);
    const char* rules = StringInGame::GetText(TEXT_RULES);
    // Two copies, the second following the first, so the crawl never shows a gap.
    for (int copy = 0; copy < 2; ++copy)
        Page(g, 1, CFont::COLOR_KEEP, kGreen, rules, DRAW_W, 240, 76 + m_nOffset + copy * (LINE * m_nLines + GAP),
             ANCHOR_HCENTER | ANCHOR_TOP);
    g->ResetClip();
}

// ---- the hub (35) ----

const int CKVLeagueMainMenu::kItemText[ITEMS] = {112, 1200, 1208, 1201, 99};

// Round 0 has to be caught first, because 0 % 5 is 0 and would otherwise offer the change of club
// before a match. Rounds 5 and 10 give five items, round 7 gives four.
std::vector<int> CKVLeagueMainMenu::Items(int round) {
    if (round <= 0) return {ITEM_PLAY, ITEM_CALENDAR, ITEM_QUIT};
    if (round % 5 == 0) return {ITEM_PLAY, ITEM_CALENDAR, ITEM_STATISTICS, ITEM_CHANGE, ITEM_QUIT};
    return {ITEM_PLAY, ITEM_CALENDAR, ITEM_STATISTICS, ITEM_QUIT};
}

int CKVLeagueMainMenu::Round() const {
    CKVLeagueRuler* r = League();
    // Without a league the round counts as 0, which gives the shortest item list.
    return r ? r->GetCurRound() : 0;
}

// Rows and item numbers differ when an item is left out: in round 3, row 3 is ITEM_QUIT (4), as
// ITEM_CHANGE is missing. Rows outside the list, such as the -1 set on entry, give -1, which
// GoNext ignores.
int CKVLeagueMainMenu::ItemOfRow(int row) const {
    const std::vector<int> items = Items(Round());
    return row >= 0 && row < static_cast<int>(items.size()) ? items[static_cast<size_t>(row)] : -1;
}

void CKVLeagueMainMenu::OnEnter() {
    // Coming back from the feed keeps the selected row and the scroll position as they were.
    if (m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    SetupBackground();
    m_pFactory->m_nPurpose = F::PURPOSE_NONE;
    m_nCurItem = -1;
    m_nItemCount = static_cast<int>(Items(Round()).size());
    m_nZone = 0;
    m_nScroll = SCROLL_START;
    m_bShowNext = m_bShowBack = 0;
}

void CKVLeagueMainMenu::GoBack() { m_pFactory->ChangeMenu(F::MENU_CONFIRM, 0, 0); }

void CKVLeagueMainMenu::GoNext() {
    PlaySfx(784);
    CKVLeagueRuler* r = League();
    switch (ItemOfRow(m_nCurItem)) {
        case ITEM_PLAY: {
            if (!r) return;
            const int match = r->GetCurMatch();
            // -1 means there is no match to play. It must be tested before unpacking, which would
            // turn it into team 65535 on both sides.
            if (match == -1) return;
            // The home team is in the low 16 bits and the away team in the high 16: 0x00070003 is
            // team 3 at home to team 7.
            const int home = match & 0xFFFF, away = (match >> 16) & 0xFFFF;
            CCupLeagueMainMenu::SetUpMatch(m_pGame, r, home, away, true);
            m_pFactory->SetMatchInfo(home, away);
            m_pFactory->m_nPurpose = kPurposeKVLeague;
            m_pFactory->ChangeMenu(KITS, 0, 0);
            break;
        }
        case ITEM_CALENDAR: m_pFactory->ChangeMenu(CALENDAR, 0, 0); break;
        case ITEM_STATISTICS:
            m_pFactory->m_nPurpose = kPurposeKVLeague;
            m_pFactory->ChangeMenu(STATISTICS, 0, 0);
            break;
        case ITEM_CHANGE:
            m_pFactory->m_nPurpose = kPurposeKVLeague;
            m_pFactory->ChangeMenu(F::MENU_CUP_TEAM_SELECTION, 0, 0);
            break;
        case ITEM_QUIT: GoBack(); break;
        default: break;
    }
}

void CKVLeagueMainMenu::UpdateTouchpad() { CMenu::UpdateTouchpad(); }

void CKVLeagueMainMenu::DrawItems(CGraphics* g) {
    const std::vector<int> items = Items(Round());
    for (size_t i = 0; i < items.size(); ++i) {
        const int y = 50 + 40 * static_cast<int>(i);
        // Touch mask bits go by row, not by item number, so they are tested with the row index.
        const bool lit = static_cast<int>(i) == m_nCurItem || (m_nTouchMask & (1u << i)) != 0;
        Frame(g, F::SPRITE_COMMON, lit ? 123 : 122, 2, y);
        Text(g, 2, CFont::COLOR_KEEP, kOrange, kItemText[items[i]], 98, y + 15, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    CKVLeagueRuler* r = League();
    if (!r) return;
    const int my = r->GetMyTeamId();
    m_pFactory->DrawBigFlag(g, my, 210, 60, 0);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, CDataBase::GetTeamName(static_cast<uint8_t>(my)), 250, 70,
         ANCHOR_LEFT | ANCHOR_VCENTER);
    char line[96];
    // The ruler counts from 0 and the screen from 1: round 0 is shown as 1.
    RoundLine(line, sizeof line, r->GetCurRound() + 1);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, line, 210, 100, ANCHOR_LEFT | ANCHOR_VCENTER);
    std::snprintf(line, sizeof line, "%s %d", StringInGame::GetText(123), r->GetLeagueScore());
    Text(g, 1, CFont::COLOR_KEEP, kOrange, line, 440, 100, ANCHOR_RIGHT | ANCHOR_VCENTER);
    const int match = r->GetCurMatch();
    if (match != -1) {
        std::snprintf(line, sizeof line, "%s - %s", Abbr(match & 0xFFFF), Abbr((match >> 16) & 0xFFFF));
        Text(g, 1, CFont::COLOR_KEEP, kWhite, line, 327, 125, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    // The user's fixtures crawl up the zone and start again once passed.
    F::FillRoundRect(g, 197, 143, 262, 134, 0xB0081828u);
    g->SetClip(201, 147, 254, 126);
    const std::vector<MatchResult> fixtures = r->GetMatchResults();
    Text(g, 0, CFont::COLOR_KEEP, kOrange, 1827, 207, m_nScroll + 10, ANCHOR_LEFT | ANCHOR_VCENTER);
    for (size_t i = 0; i < fixtures.size(); ++i) {
        // The heading takes the line at m_nScroll, so fixture 0 starts one line, 20 px, below it.
        const int y = m_nScroll + LINE * static_cast<int>(i + 1);
        // A line above 127 ends above the clip's top at 147, and one below 280 starts past its
        // bottom at 273, so neither needs its text built.
        if (y < 127 || y > 280) continue;
        char text[64], score[16];
        std::snprintf(text, sizeof text, "%s - %s", Abbr(fixtures[i].m_nHomeTeam), Abbr(fixtures[i].m_nAwayTeam));
        Score(score, sizeof score, fixtures[i]);
        Text(g, 0, CFont::COLOR_KEEP, kWhite, text, 207, y + 10, ANCHOR_LEFT | ANCHOR_VCENTER);
        Text(g, 0, CFont::COLOR_KEEP, kWhite, score, 449, y + 10, ANCHOR_RIGHT | ANCHOR_VCENTER);
    }
    g->ResetClip();
    // Drawing itself moves the list. It restarts once the last line has left the top: with 38
    // fixtures the sum is the scroll plus 780, so it goes back to the start at -634.
    if (--m_nScroll + LINE * static_cast<int>(fixtures.size() + 1) < 147) m_nScroll = SCROLL_START;
}

// ---- the fixtures (36) ----

void CKVLeagueCalendarMenu::OnEnter() {
    SetupBackground();
    CKVLeagueRuler* r = League();
    // A copy, so the list stays the same while the screen is open; without a league it is empty
    // and no rows are drawn.
    m_Fixtures = r ? r->GetMatchResults() : std::vector<MatchResult>();
    // A return from the feed keeps the place in the list.
    if (m_pFactory->m_nPrevMenu != F::MENU_RSS_FEED) m_nScroll = TOP;
    m_bShowBack = 1;
    m_bShowNext = 0;
}

void CKVLeagueCalendarMenu::GoBack() { m_pFactory->ChangeMenu(F::MENU_KVLEAGUE_MAIN, 0, 0); }

void CKVLeagueCalendarMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    m_Touch.Touch(m_pGame, m_nScroll);
    // The limits are applied after the touch has moved the offset, so a drag past either end never
    // reaches the drawing.
    if (m_nScroll > TOP) m_nScroll = TOP;
    if (m_nScroll < BOTTOM) m_nScroll = BOTTOM;
}

void CKVLeagueCalendarMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    g->SetClip(44, 72, 392, 184);
    for (size_t i = 0; i < m_Fixtures.size(); ++i) {
        // At TOP the first row sits at 72, the clip's top. Each 34 px less brings up one row: a
        // scroll of 11 puts row 1 there.
        const int y = 72 + m_nScroll - TOP + ROW * static_cast<int>(i);
        if (y + ROW < 72 || y > 256) continue;
        const MatchResult& m = m_Fixtures[i];
        char round[48], score[16];
        // The round shown is the place in the list plus one, so the list must hold one match a
        // round, in round order.
        RoundLine(round, sizeof round, static_cast<int>(i) + 1);
        Score(score, sizeof score, m);
        Text(g, 1, CFont::COLOR_KEEP, kGreen, round, 56, y + ROW / 2, ANCHOR_LEFT | ANCHOR_VCENTER);
        m_pFactory->DrawFlag(g, m.m_nHomeTeam, 170, y + 1);
        Text(g, 1, CFont::COLOR_KEEP, kGreen, Abbr(m.m_nHomeTeam), 250, y + ROW / 2, ANCHOR_RIGHT | ANCHOR_VCENTER);
        Text(g, 1, CFont::COLOR_KEEP, 0xFF5C1F01u, score, 285, y + ROW / 2, ANCHOR_HCENTER | ANCHOR_VCENTER);
        Text(g, 1, CFont::COLOR_KEEP, kGreen, Abbr(m.m_nAwayTeam), 320, y + ROW / 2, ANCHOR_LEFT | ANCHOR_VCENTER);
        m_pFactory->DrawFlag(g, m.m_nAwayTeam, 370, y + 1);
    }
    g->ResetClip();
}

// ---- the question (43) ----

void CSubmitConfirmMenu::OnEnter() {
    SetupBackground();
    m_nItemCount = 2;
    m_nCurItem = ITEM_YES;
    // Back from a phone interruption, no is the safe answer.
    if (m_pGame && m_pGame->m_bPhoneEvent) {
        // The flag is used up here, so the next normal entry starts on yes again.
        m_pGame->m_bPhoneEvent = 0;
        m_nCurItem = ITEM_NO;
    }
    m_bShowNext = m_bShowBack = 0;
}

void CSubmitConfirmMenu::GoBack() { m_pFactory->ChangeMenu(F::MENU_KVLEAGUE_MAIN, 0, 0); }

void CSubmitConfirmMenu::DrawItems(CGraphics* g) {
    F::FillRoundRect(g, 30, 60, 420, 190, 0x90159C00u);
    Page(g, 1, CFont::COLOR_KEEP, kWhite, StringInGame::GetText(TEXT_QUESTION), 400, 240, 100,
         ANCHOR_HCENTER | ANCHOR_TOP);
    for (int i = 0; i < 2; ++i) {
        const bool lit = i == m_nCurItem;
        const int x = i == ITEM_YES ? 140 : 340;
        if (lit) g->BeginScale(1.2f, 1.2f, x, 205);
        Frame(g, F::SPRITE_INTERFACE, 11, x - 34, 183);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, i == ITEM_YES ? TEXT_YES : TEXT_NO, x, 205,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
        // Ends the enlargement under the same test that began it, so the other button keeps its
        // normal size.
        if (lit) g->EndScale();
    }
}
