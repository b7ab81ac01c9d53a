/*
 * Gives the online lobby screens their common parts: waiting on a request, stepping and drawing
 * rows of values, and drawing buttons, message boxes and profiles. The request's state, start time
 * and lobby are static members of COnlineState, so a timeout or a deleted lobby here affects every
 * screen that reads them. Drawing and touch share one numbering of items, which Pressed uses to
 * light a button.
 */
#include "game/menu_iphone/online/LobbyMenu.h"
#include <cstdio>
#include "Online/PlayerProfile.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/online/MPOnlineMainMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {

const unsigned kBox = 0xC0000000u, kLit = 0xE0FF8000u, kWhite = 0xFFFFFFFFu, kGrey = 0xFFB0B0B0u;

}  // namespace

unsigned CLobbyMenu::Now() const { return XP_API_GET_TIME(); }

void CLobbyMenu::UpdateTouchpad() {
    // Clearing the mask matters because Pressed reads it: a button touched just before input was
    // refused would otherwise stay lit.
    if (!AcceptsInput()) {
        m_nTouchMask = 0;
        return;
    }
    CMenu::UpdateTouchpad();
}

// Arrow items come in pairs, even for back and odd for forward, so item 3 steps row 1 forward.
// DrawValueRows numbers its buttons the same way.
void CLobbyMenu::StepValue(const ValueRow* rows, int* values, int arrowItem) {
    const int row = arrowItem / 2;
    if (row < 0 || row >= ROW_COUNT || rows[row].count <= 0) return;
    // Stepping back adds count - 1 instead of subtracting 1, so the remainder is never taken of a
    // negative number: with 4 values, 0 goes back to (0 + 3) % 4 = 3.
    const int step = arrowItem % 2 ? 1 : rows[row].count - 1;
    values[row] = (values[row] + step) % rows[row].count;
}

void CLobbyMenu::DrawValueRows(CGraphics* g, const ValueRow* rows, const int* values) {
    for (int row = 0; row < ROW_COUNT; ++row) {
        const int y = 80 + 70 * row;
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, rows[row].label, 240, y, ANCHOR_HCENTER | ANCHOR_VCENTER);
        DrawButton(g, 90, y + 14, 50, 40, "", Pressed(2 * row));
        CMenuFactory::FillRoundRect(g, 146, y + 14, 188, 40, kBox);
        Text(g, 1, CFont::COLOR_KEEP, kWhite, rows[row].values[values[row]], 240, y + 34,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
        DrawButton(g, 340, y + 14, 50, 40, "", Pressed(2 * row + 1));
        g->m_nColor = kWhite;
        g->FillTriangle(124, y + 24, 124, y + 44, 106, y + 34);
        g->FillTriangle(356, y + 24, 356, y + 44, 374, y + 34);
    }
}

COnlineState* CLobbyMenu::Driver() const { return m_pGame ? m_pGame->m_pOnlineState : nullptr; }

void CLobbyMenu::DeleteLobby() {
    delete COnlineState::m_pLobby;
    COnlineState::m_pLobby = nullptr;
}

// The list of states ends with 0, so 0 itself cannot be waited on. Returns true only in the call
// that ends the wait.
bool CLobbyMenu::CheckWaitTimeOut(const int* states) {
    if (!IsBusy()) return false;
    bool waiting = false;
    for (const int* s = states; *s; ++s) waiting = waiting || COnlineState::m_nState == *s;
    if (!waiting || Now() - COnlineState::m_lTime <= static_cast<unsigned>(WAIT_LIMIT_MS)) return false;
    // A timeout leaves the request failed and also drops the chosen lobby, the lobby count and the
    // lobby object, so no result of the abandoned request remains.
    SetFailed(-2);
    COnlineState::m_iJoinLobby = -1;
    COnlineState::m_nLobbyCount = 0;
    DeleteLobby();
    return true;
}

// Runs two waits in turn. When the wait in the room is done, it starts the wait for the start with
// a fresh clock and still returns false; true comes once that second request is done. Only the
// second wait is in the timeout list, so this check does not limit the time spent in the room.
bool CLobbyMenu::UpdateLaunchWait() {
    static const int kLaunchWait[] = {COnlineState::STATE_WAIT_START, 0};
    if (CheckWaitTimeOut(kLaunchWait) || COnlineState::m_nProcessState != COnlineState::PROCESS_DONE) return false;
    if (COnlineState::m_nState != COnlineState::STATE_WAIT_IN_ROOM) return true;
    SetBusy(COnlineState::STATE_WAIT_START);
    StartWaitClock();
    return false;
}

void CLobbyMenu::BackToOnlineMain() {
    const int kind = COnlineState::m_nMatchState;
    // A match kind other than 1 or 2 opens the online menu with 0.
    CMPOnlineMainMenu::Open(m_pFactory, kind == 1 || kind == 2 ? kind : 0);
}

bool CLobbyMenu::Pressed(int item) const {
    // An item is lit by a running click on it or by its touch bit. The range test keeps the shift
    // within the 32 bits of the mask.
    return (m_nClickCount >= 0 && m_nCurItem == item && m_nPressed == PRESSED_NEXT) ||
           (item >= 0 && item < 32 && (m_nTouchMask & (1u << item)) != 0);
}

void CLobbyMenu::DrawButton(CGraphics* g, int x, int y, int w, int h, int textId, bool pressed) {
    DrawButton(g, x, y, w, h, StringInGame::GetText(textId), pressed);
}

void CLobbyMenu::DrawButton(CGraphics* g, int x, int y, int w, int h, const char* text, bool pressed) {
    CMenuFactory::FillRoundRect(g, x, y, w, h, pressed ? kLit : kBox);
    Text(g, 1, CFont::COLOR_KEEP, kWhite, text, x + w / 2, y + h / 2, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CLobbyMenu::DrawRequestBox(CGraphics* g, int busyText) {
    // The caller's busy text shows until the request fails; a function error then reads as a
    // refusal, and other failures as a lost connection.
    const int text = !IsFailed()                       ? busyText
                     : COnlineState::IsFunctionError() ? static_cast<int>(TEXT_REFUSED)
                                                       : static_cast<int>(TEXT_CONNECTION_FAILED);
    CMenuFactory::FillRoundRect(g, 90, 110, 300, 90, kBox);
    Page(g, 1, CFont::COLOR_KEEP, kWhite, StringInGame::GetText(text), 270, 240, 140, ANCHOR_HCENTER | ANCHOR_TOP);
}

void CLobbyMenu::DrawProfile(CGraphics* g, const PlayerProfileData* p, int x, int y, int w) {
    CMenuFactory::FillRoundRect(g, x, y, w, 54, kBox);
    // Without a profile the empty box is still drawn, which keeps the layout steady.
    if (!p) return;
    Text(g, 1, CFont::COLOR_KEEP, kWhite, p->szName, x + 12, y + 16, ANCHOR_LEFT | ANCHOR_VCENTER);
    char text[64];
    // The stored rating is an offset from 1000: 25 is shown as 1025, and -40 as 960.
    std::snprintf(text, sizeof text, "%s %d", StringInGame::GetText(TEXT_RATING), p->nRating + 1000);
    Text(g, 0, CFont::COLOR_KEEP, kGrey, text, x + 12, y + 38, ANCHOR_LEFT | ANCHOR_VCENTER);
    // The rate comes from the last group of the profile; a negative result means there is none to
    // show and is written as "--%".
    const int rate = CPlayerProfile::WinPercent(*p, PlayerProfileData::GROUPS - 1);
    char percent[16];
    if (rate < 0)
        std::snprintf(percent, sizeof percent, "--%%");
    else
        std::snprintf(percent, sizeof percent, "%d%%", rate);
    std::snprintf(text, sizeof text, "%s %s", StringInGame::GetText(TEXT_WIN_RATE), percent);
    Text(g, 0, CFont::COLOR_KEEP, kGrey, text, x + w - 12, y + 38, ANCHOR_RIGHT | ANCHOR_VCENTER);
}
