/*
 * Lets the player set two values, creates a room with them and waits there until someone joins.
 * The shared request state selects the phase: without a request the settings are shown and can be
 * changed, and otherwise a box covers them. Update moves a finished creation on to the wait, then
 * fetches the partner's profile and opens the room menu.
 */
#include "game/menu_iphone/online/MPNewCreateMatchMenu.h"
#include "Online/ProfileManager.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/online/MPOnlineMainMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"

// Row 0 has its label at index 0 and values at 1 to 4, row 1 its label at 5 and values at 6 to 8.
// A text added to the first row must move the second row's start.
const CMPNewCreateMatchMenu::ItemData CMPNewCreateMatchMenu::kMPCreateMenuData[ROW_COUNT] = {{0, 4}, {5, 3}};
// The match length and its four values, then the teams and their three.
const int CMPNewCreateMatchMenu::kCreateTexts[9] = {1764, 22, 23, 24, 25, 1767, 1520, 1521, 1754};
// Indices into a row's values, not text ids: row 0 starts on 22 and row 1 on its third value,
// 1754.
const int CMPNewCreateMatchMenu::kStartValue[ROW_COUNT] = {0, 2};

void CMPNewCreateMatchMenu::OnEnter() {
    SetupBackground();
    for (int i = 0; i < ROW_COUNT; ++i) {
        const ItemData& d = kMPCreateMenuData[i];
        m_rows[i] = {kCreateTexts[d.first], &kCreateTexts[d.first + 1], d.count};
        m_nValue[i] = kStartValue[i];
    }
    m_nItemCount = ROW_ITEMS;
    m_nCurItem = 0;
    m_bShowBack = 1;
    m_bShowNext = COnlineState::m_nState == COnlineState::STATE_NONE;
}

bool CMPNewCreateMatchMenu::AcceptsInput() const {
    // Waiting in the room, or for a reconnection, the back button leaves.
    return CLobbyMenu::AcceptsInput() || COnlineState::m_nState == COnlineState::STATE_WAIT_IN_ROOM ||
           COnlineState::GetSecondConnecting();
}

void CMPNewCreateMatchMenu::Update() {
    m_bShowNext = COnlineState::m_nState == COnlineState::STATE_NONE;
    COnlineState* driver = Driver();
    if (driver && COnlineState::m_nProcessState == COnlineState::PROCESS_DONE) {
        switch (COnlineState::m_nState) {
            case COnlineState::STATE_CREATE: SetBusy(COnlineState::STATE_WAIT_IN_ROOM); break;
            case COnlineState::STATE_LEAVE:
                ClearRequest();
                BackToOnlineMain();
                return;
            case COnlineState::STATE_WAIT_IN_ROOM: {
                CProfileManager* profiles = driver->GetProfileManager();
                // A sent request keeps this menu open until the profile is done. Otherwise the
                // state is set by hand, because the room menu's back button removes the partner
                // only in that state.
                if (profiles && profiles->SendGetProfileByName(COnlineState::m_szPartnerName)) break;
                // No profile to show: the room menu opens with the name alone.
                COnlineState::m_nState = CProfileManager::STATE_PROFILE_BY_NAME;
                m_pFactory->ChangeMenu(MENU_ROOM, 0, 0);
                return;
            }
            case CProfileManager::STATE_PROFILE_BY_NAME: m_pFactory->ChangeMenu(MENU_ROOM, 0, 0); return;
            default: break;
        }
    }
    CLobbyMenu::Update();
}

void CMPNewCreateMatchMenu::GoNext() {
    COnlineState* driver = Driver();
    if (!driver || COnlineState::m_nState != COnlineState::STATE_NONE || IsBusy()) return;
    if (m_nCurItem != ITEM_ROW_NEXT) return StepValue(m_rows, m_nValue, m_nCurItem);
    char text[1] = {0};
    // Items 0 to 3 were arrows and returned above. The indices are sent, so untouched settings
    // give 0 and 2.
    driver->CreateMatch(m_nValue[0], 0, 0, m_nValue[1], 0, text, COnlineState::m_nMatchState);
}

void CMPNewCreateMatchMenu::GoBack() {
    const int kind = COnlineState::m_nMatchState;
    if (kind == 3 || kind == 4) COnlineState::m_nMatchState = 0;
    COnlineState* driver = Driver();
    // Leaving is a request of its own: the menu stays until Update finds STATE_LEAVE done.
    if (COnlineState::m_nState == COnlineState::STATE_WAIT_IN_ROOM && IsBusy()) {
        if (driver) driver->ExitMatch();
        return;
    }
    // Giving up a reconnection becomes a failure with -2, the code of a timed-out wait; the next
    // back press leaves the menu.
    if (COnlineState::GetSecondConnecting()) {
        COnlineState::SetSecondConnecting(false);
        SetFailed(-2);
        DeleteLobby();
        return;
    }
    if (IsBusy()) return;
    // Without a connection the lobby client is useless, so the main page opens; a refusal keeps
    // the client and returns to the page of the match kind.
    if (IsConnectionFailure()) {
        ClearRequest();
        DeleteLobby();
        CMPOnlineMainMenu::Open(m_pFactory, CMPOnlineMainMenu::PAGE_MAIN);
        return;
    }
    ClearRequest();
    BackToOnlineMain();
}

void CMPNewCreateMatchMenu::DrawItems(CGraphics* g) {
    const int state = COnlineState::m_nState;
    if (state == COnlineState::STATE_NONE) {
        DrawValueRows(g, m_rows, m_nValue);
        return;
    }
    if (state == COnlineState::STATE_WAIT_IN_ROOM && IsBusy()) {
        CMenuFactory::FillRoundRect(g, 90, 110, 300, 90, 0xC0000000u);
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, TEXT_ROOM_CREATED, 240, 136, ANCHOR_HCENTER | ANCHOR_VCENTER);
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_WAITING_FOR_PLAYER, 240, 170, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    DrawRequestBox(
        g, state == COnlineState::STATE_LEAVE ? static_cast<int>(TEXT_LEAVING) : static_cast<int>(TEXT_PLEASE_WAIT));
}
