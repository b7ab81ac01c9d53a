/*
 * Polls an online ranking screen once a frame. Requests go out through the game's online profile,
 * their progress is read back from the static COnlineState fields, and the rows drawn come from
 * the league object. The board, the club list and the country list share one set of handlers,
 * which branch on m_nMode; a choice in a list changes a filter, rewinds to the first page and asks
 * again. Leaving takes two steps: GoBack starts a logout and Update finishes it through Leave.
 */
#include "game/menu_iphone/cup/KVLeagueRankingMenu.h"
#include <cstdio>
#include "Online/OnlineState.h"
#include "Online/OnlineUtility.h"
#include "QuillmarLive/QMLiveState/QMLiveState.h"
#include "game/Game.h"
#include "game/MyAchievement.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/trophies/TrophyDisplayMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {
const unsigned kWhite = 0xFFFFFFFFu, kGrey = 0xFFB0B0B0u, kPanel = 0xC0000000u, kLit = 0xE0306090u;
const int kRowY = 78, kRowH = 22;
}  // namespace

CKVLeagueRuler* CKVLeagueRankingMenu::League() const { return CTournament::GetKVLeague(); }

// A missing game or online state counts as logged out, so Update sends no first request and a
// pending logout ends at once.
bool CKVLeagueRankingMenu::LoggedIn() const {
    return m_pGame && m_pGame->m_pOnlineState && m_pGame->m_pOnlineState->IsLoggedIn();
}

bool CKVLeagueRankingMenu::Busy() { return COnlineState::m_nProcessState == COnlineState::PROCESS_BUSY; }

void CKVLeagueRankingMenu::Request() {
    // Without a profile nothing is sent, yet the callers have already changed m_nStart or the
    // filters, and those keep their new values.
    COnlineUtility* online = m_pGame ? m_pGame->GetOnlinePlayerProfile() : nullptr;
    if (online) online->GetKVLeageuRanking(m_nStart, m_nClub, QMLiveState::IndexToCountry(m_nCountry));
}

void CKVLeagueRankingMenu::SubmitScore() {
    COnlineUtility* online = m_pGame ? m_pGame->GetOnlinePlayerProfile() : nullptr;
    CKVLeagueRuler* league = League();
    if (!online || !league) return;
    const unsigned short team = league->GetMyTeamId();
    // The club name travels with the id; its text id is TEXT_CLUB_NAMES plus the team, so team 69
    // reads text 572.
    online->SubmitKVLeageuScore(team, StringInGame::GetText(TEXT_CLUB_NAMES + team), league->GetLeagueScore());
}

void CKVLeagueRankingMenu::Logout() { COnlineState::Logout(); }

void CKVLeagueRankingMenu::OnEnter() {
    SetupBackground();
    m_nMode = MODE_BOARD;
    m_nItemCount = BOARD_ITEMS;
    m_nCurItem = -1;
    m_nStart = 0;
    m_nClub = -1;
    m_nCountry = 0;
    // -1 is the "all" entry, so a list first opens with it on row 0 and entry 0 on row 1. OpenList
    // does not reset these, so a list reopens at the page it was left on.
    m_nListFirst[MODE_CLUBS] = m_nListFirst[MODE_COUNTRIES] = -1;
    m_bFetch = true;
    m_bLeaving = false;
    m_nLeaveFrames = 0;
    m_nTouchPage = 0;
}

void CKVLeagueRankingMenu::Update() {
    if (m_bLeaving) {
        // The logout's end: the service says so, or the user is no longer logged in, or it took too long.
        ++m_nLeaveFrames;
        // The counter is raised before this test, so a logout that stays busy ends on the 150th
        // update.
        if (!Busy() || !LoggedIn() || m_nLeaveFrames >= LOGOUT_WAIT_FRAMES) Leave();
        return;
    }
    // The first page without filters, once the user is logged in (entry leaves both filters at all).
    if (m_bFetch && LoggedIn()) {
        // Cleared before the request, or a new one would go out on each frame until the reply.
        m_bFetch = false;
        Request();
    }
    if (COnlineState::m_nState == STATE_SCORE_ACCEPTED && COnlineState::m_nProcessState == COnlineState::PROCESS_DONE) {
        CKVLeagueRuler* league = League();
        // The points go to the achievements before SetLeagueScore clears them; in the other order
        // zero would be submitted.
        if (m_pGame && m_pGame->m_pAchievement && league)
            m_pGame->m_pAchievement->SubmitKVLeagueScore(league->GetLeagueScore());
        if (league) league->SetLeagueScore(0);
        // Without this reset the next frame could take the same acceptance again. The new request
        // then refreshes the board with the submitted score.
        COnlineState::m_nState = 0;
        Request();
    } else if (COnlineState::m_nState == STATE_LOGGED_OUT &&
               COnlineState::m_nProcessState != COnlineState::PROCESS_BUSY) {
        // m_bLeaving is false here, so this logout was not started by GoBack and there is nothing
        // to wait for.
        Leave();
        return;
    }
    CMenu::Update();
}

void CKVLeagueRankingMenu::UpdateTouchpad() {
    // Keeps a touch from opening a list or turning a page while a request is running.
    if (Busy()) return;
    CMenu::UpdateTouchpad();
}

bool CKVLeagueRankingMenu::ListEntry(int row, int& entry) const {
    if (m_nMode == MODE_BOARD || row < 0 || row >= LIST_ROWS - 1) return false;
    // The club list's last page starts at 174: rows 0 to 2 give 174 to 176, and row 3 gives 177,
    // which is refused.
    entry = m_nListFirst[m_nMode] + row;
    return entry >= -1 && entry < ListCount();
}

void CKVLeagueRankingMenu::OpenList(int mode) {
    m_nMode = mode;
    m_nItemCount = LIST_ROWS;
    // Drops the board button just chosen, whose number would otherwise light up as a list row.
    m_nCurItem = -1;
    m_nTouchPage = 1;
}

void CKVLeagueRankingMenu::CloseList() {
    m_nMode = MODE_BOARD;
    m_nItemCount = BOARD_ITEMS;
    m_nCurItem = -1;
    m_nTouchPage = 0;
}

void CKVLeagueRankingMenu::OnItemMoveDown() {
    if (m_nMode == MODE_BOARD) {
        CMenu::OnItemMoveDown();
        return;
    }
    // The touch layout sets the item before the wanted one and then calls this move, so the chosen
    // row is one further on.
    const int row = m_nCurItem + 1;
    if (row == LIST_ROWS - 1) return CloseList();
    int entry = 0;
    if (!ListEntry(row, entry)) return;  // past the list: it stays open
    // Clubs are kept as team ids, so entry 0 is team 69 and entry 176 is team 245. Countries are
    // shifted by one because index 0 means all.
    if (m_nMode == MODE_CLUBS)
        m_nClub = entry < 0 ? -1 : FIRST_CLUB + entry;
    else
        m_nCountry = entry < 0 ? 0 : entry + 1;
    // The old offset belongs to the previous filter's ranking, so it is rewound before Request
    // reads it.
    m_nStart = 0;
    Request();
    CloseList();
}

void CKVLeagueRankingMenu::OnItemPageUp() {
    if (m_nMode != MODE_BOARD) {
        int& first = m_nListFirst[m_nMode];
        // Stops when the next page would start past the last entry: 174 + 7 is over 176 for clubs,
        // 76 + 7 is over 82 for countries.
        if (first + LIST_STEP > ListCount() - 1) return;
        first += LIST_STEP;
        PlaySfx(SFX_PAGE);
        return;
    }
    // Row 0 of the league's rows is the user's own, so the seventh row of the page is at index 7.
    CKVLeagueRuler* league = League();
    // The reply asks for ten rows: a seventh means there is more.
    if (!league || league->GetRankRows()[1 + BOARD_ROWS].rank == 0) return;
    m_nStart += BOARD_STEP;
    PlaySfx(SFX_PAGE);
    Request();
}

void CKVLeagueRankingMenu::OnItemPageDown() {
    if (m_nMode != MODE_BOARD) {
        int& first = m_nListFirst[m_nMode];
        if (first <= -1) return;
        first = first - LIST_STEP < -1 ? -1 : first - LIST_STEP;
        PlaySfx(SFX_PAGE);
        return;
    }
    // Pages start at 0, 6, 12 and so on; a step back from the first one would make the offset
    // negative.
    if (m_nStart <= 5) return;
    m_nStart -= BOARD_STEP;
    PlaySfx(SFX_PAGE);
    Request();
}

void CKVLeagueRankingMenu::GoNext() {
    // In a list the choice is made by OnItemMoveDown, so OK has nothing to do there.
    if (m_nMode != MODE_BOARD) return;
    switch (m_nCurItem) {
        case 0: SubmitScore(); return;
        case 1:
            if (COnlineState::m_nProcessState == COnlineState::PROCESS_DONE) OpenList(MODE_COUNTRIES);
            return;
        case 2:
            if (COnlineState::m_nProcessState == COnlineState::PROCESS_DONE) OpenList(MODE_CLUBS);
            return;
        default: return;
    }
}

void CKVLeagueRankingMenu::GoBack() {
    // A second press must not restart the frame count or log out twice.
    if (m_bLeaving) return;
    // Both fields are set before Logout, so its own report is not overwritten and Update does not
    // take an old "done" for the end of the logout.
    COnlineState::m_nState = STATE_LOGGED_OUT;
    COnlineState::m_nProcessState = COnlineState::PROCESS_BUSY;
    m_bLeaving = true;
    m_nLeaveFrames = 0;
    Logout();
}

void CKVLeagueRankingMenu::Leave() {
    m_bLeaving = false;
    // These fields are static and outlive the menu; a logged-out state left here would make the
    // next visit leave on its first update.
    COnlineState::m_nState = 0;
    COnlineState::m_nProcessState = 0;
    // The hub is passed on as the menu to go to after the trophies; the direct change is made only
    // when none are shown.
    if (!CTrophyDisplayMenu::ShowNewAchievements(HUB_MENU)) m_pFactory->ChangeMenu(HUB_MENU, 0, 0);
    if (m_pGame) m_pGame->UnInitializeQuillmarLive(false);
}

void CKVLeagueRankingMenu::DrawItems(CGraphics* g) {
    if (Busy() || m_bLeaving) {
        DrawWaiting(g, true);
        return;
    }
    if (m_nMode != MODE_BOARD) {
        CMenuFactory::FillRoundRect(g, 120, 40, 240, LIST_ROWS * 26 + 8, kPanel);
        for (int row = 0; row < LIST_ROWS; ++row) {
            const int y = 44 + 26 * row;
            if (row == m_nCurItem) CMenuFactory::FillRoundRect(g, 124, y, 232, 24, kLit);
            int entry = 0;
            if (row == LIST_ROWS - 1)
                Text(g, 1, CFont::COLOR_KEEP, kGrey, TEXT_CLOSE, 240, y + 12, ANCHOR_HCENTER | ANCHOR_VCENTER);
            else if (!ListEntry(row, entry))
                continue;
            else if (entry < 0)
                Text(g, 1, CFont::COLOR_KEEP, kWhite, TEXT_ALL, 240, y + 12, ANCHOR_HCENTER | ANCHOR_VCENTER);
            else if (m_nMode == MODE_CLUBS)
                Text(g, 1, CFont::COLOR_KEEP, kWhite, TEXT_CLUB_NAMES + FIRST_CLUB + entry, 240, y + 12,
                     ANCHOR_HCENTER | ANCHOR_VCENTER);
            else
                Text(g, 1, CFont::COLOR_KEEP, kWhite, QMLiveState::IndexToCountry(entry + 1), 240, y + 12,
                     ANCHOR_HCENTER | ANCHOR_VCENTER);
        }
        return;
    }
    CKVLeagueRuler* league = League();
    Text(g, 1, CFont::COLOR_KEEP, kWhite, TEXT_HEADER, 30, 48, ANCHOR_LEFT | ANCHOR_VCENTER);
    char text[32];
    std::snprintf(text, sizeof text, "%d", league ? league->GetLeagueScore() : 0);
    Text(g, 1, CFont::COLOR_KEEP, kGrey, TEXT_POINTS, 250, 48, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, text, 290, 48, ANCHOR_LEFT | ANCHOR_VCENTER);
    CMenuFactory::FillRoundRect(g, 24, 60, 320, kRowH * (BOARD_ROWS + 2) + 8, kPanel);
    const int columns[3] = {TEXT_RANK, TEXT_PLAYER, TEXT_CLUB};
    const int columnX[3] = {34, 80, 200};
    for (int c = 0; c < 3; ++c)
        Text(g, 0, CFont::COLOR_KEEP, kGrey, columns[c], columnX[c], 68, ANCHOR_LEFT | ANCHOR_VCENTER);
    const CKVLeagueRuler::RankRow* rows = league ? league->GetRankRows() : nullptr;
    // Six rows of the page, then the user's own.
    for (int i = 0; rows && i <= BOARD_ROWS; ++i) {
        // Passes 0 to 5 show rows 1 to 6; the last pass shows row 0.
        const CKVLeagueRuler::RankRow& r = i < BOARD_ROWS ? rows[1 + i] : rows[0];
        if (r.rank <= 0) continue;
        // The page's rows are centred at 90 to 200 in steps of 22; the user's own sits at 228, six
        // pixels further down than the step alone would give.
        const int y = kRowY + 12 + kRowH * i + (i == BOARD_ROWS ? 6 : 0);
        std::snprintf(text, sizeof text, "%d", r.rank);
        Text(g, 0, CFont::COLOR_KEEP, kWhite, text, columnX[0], y, ANCHOR_LEFT | ANCHOR_VCENTER);
        // Cuts a long name at x 185, short of the club column at 200; the clip is lifted again
        // before the club is drawn.
        g->SetClip(columnX[1], y - kRowH / 2, 105, kRowH);
        Text(g, 0, CFont::COLOR_KEEP, kWhite, r.name, columnX[1], y, ANCHOR_LEFT | ANCHOR_VCENTER);
        g->ResetClip();
        if (r.team >= 0 && r.team < 256)
            Text(g, 0, CFont::COLOR_KEEP, kWhite, TEXT_CLUB_NAMES + r.team, columnX[2], y,
                 ANCHOR_LEFT | ANCHOR_VCENTER);
    }
    // The submit button and the two filters (the items 0, 1, 2).
    const int itemY[3] = {70, 130, 190};
    for (int i = 0; i < BOARD_ITEMS; ++i)
        CMenuFactory::FillRoundRect(g, 356, itemY[i], 110, 44, i == m_nCurItem ? kLit : kPanel);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, TEXT_SUBMIT, 411, itemY[0] + 22, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (m_nCountry > 0)
        Text(g, 1, CFont::COLOR_KEEP, kWhite, QMLiveState::IndexToCountry(m_nCountry), 411, itemY[1] + 22,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
    else
        Text(g, 1, CFont::COLOR_KEEP, kWhite, TEXT_ALL, 411, itemY[1] + 22, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (m_nClub >= 0)
        Text(g, 0, CFont::COLOR_KEEP, kWhite, TEXT_CLUB_NAMES + m_nClub, 411, itemY[2] + 22,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
    else
        Text(g, 1, CFont::COLOR_KEEP, kWhite, TEXT_ALL, 411, itemY[2] + 22, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
