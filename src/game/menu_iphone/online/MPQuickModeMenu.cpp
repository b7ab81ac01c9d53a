/*
 * Waits for the automatic match: Update leaves for the online main menu once the cancel has ended,
 * and GoBack asks for that cancel or clears a failed request.
 */
#include "game/menu_iphone/online/MPQuickModeMenu.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/online/MPOnlineMainMenu.h"

void CMPQuickModeMenu::OnEnter() {
    SetupBackground();
    m_nItemCount = 1;
    m_nCurItem = 0;
    m_bShowBack = 1;
    m_bShowNext = 0;
}

void CMPQuickModeMenu::Update() {
    if (UpdateLaunchWait()) {
        if (COnlineState::m_nState == COnlineState::STATE_END_AUTO_MATCH) {
            ClearRequest();
            COnlineState::m_nCurrentPlayerType = 0;
            BackToOnlineMain();
            return;
        }
    }
    CLobbyMenu::Update();
}

void CMPQuickModeMenu::GoBack() {
    if (IsFailed()) {
        const bool lost = IsConnectionFailure();
        ClearRequest();
        if (lost) DeleteLobby();
        BackToOnlineMain();
        return;
    }
    // A cancel already under way is not sent again; Update leaves the menu when it ends.
    if (COnlineState::m_nState == COnlineState::STATE_END_AUTO_MATCH) return;
    if (COnlineState* driver = Driver()) driver->EndAutoMatch();
}
