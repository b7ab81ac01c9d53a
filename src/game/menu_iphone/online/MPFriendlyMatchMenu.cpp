/*
 * Shows the room after a partner has joined and lets its creator start the match or remove him.
 * GoNext and GoBack only start requests or clear failed ones; Update notices when a removal is
 * done and returns to the creation menu. While a request is busy or failed, its box takes the
 * place of the partner and both buttons.
 */
#include "game/menu_iphone/online/MPFriendlyMatchMenu.h"
#include <cstring>
#include "Online/PlayerProfile.h"
#include "Online/ProfileManager.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/online/MPNewCreateMatchMenu.h"
#include "game/menu_iphone/online/MPOnlineMainMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"

void CMPFriendlyMatchMenu::OnEnter() {
    SetupBackground();
    m_nItemCount = 2;
    m_nCurItem = ITEM_START;
    m_bShowBack = 1;
    m_bShowNext = 0;
}

void CMPFriendlyMatchMenu::Update() {
    if (UpdateLaunchWait()) {
        if (COnlineState::m_nState == COnlineState::STATE_KICK) {
            // The room stays open: the creation menu waits in it again.
            COnlineState::m_nState = COnlineState::STATE_CREATE;
            // The process state is still done, so the creation menu finds a finished STATE_CREATE
            // and turns it into the busy wait in the room.
            COnlineState::SetPartnerName("");
            m_pFactory->ChangeMenu(MENU_CREATE, 0, 0);
            return;
        }
    }
    CLobbyMenu::Update();
}

void CMPFriendlyMatchMenu::GoNext() {
    COnlineState* driver = Driver();
    if (!driver || IsBusy() || IsFailed()) return;
    if (m_nCurItem == ITEM_START) {
        SetBusy(COnlineState::STATE_WAIT_IN_ROOM);
        driver->StartMatch();
    } else {
        driver->KickOutPlayer(COnlineState::m_szPartnerName);
    }
}

void CMPFriendlyMatchMenu::GoBack() {
    COnlineState* driver = Driver();
    // With a partner present, back removes him first; the menu changes only when Update sees the
    // kick done.
    if (IsDone(CProfileManager::STATE_PROFILE_BY_NAME)) {
        if (driver) driver->KickOutPlayer(COnlineState::m_szPartnerName);
        return;
    }
    if (!IsFailed()) return;
    const int kind = COnlineState::m_nMatchState;
    ClearRequest();
    // Cleared before BackToOnlineMain, which picks its page by the match kind; kinds 1 and 2 keep
    // both kind and lobby client.
    if (kind >= 3 && kind <= 5) {
        COnlineState::m_nMatchState = 0;
        DeleteLobby();
    }
    BackToOnlineMain();
}

void CMPFriendlyMatchMenu::DrawItems(CGraphics* g) {
    if (IsBusy() || IsFailed()) {
        DrawRequestBox(g, CMPNewCreateMatchMenu::TEXT_WAITING_FOR_PLAYER);
        return;
    }
    // The partner: his name, rating and win rate (the name alone until his profile came).
    COnlineState* driver = Driver();
    CProfileManager* profiles = driver ? driver->GetProfileManager() : nullptr;
    PlayerProfileData* other = profiles ? profiles->GetOtherProfile() : nullptr;
    // The manager may still hold another player's profile, so the names must match.
    const bool known = other && std::strcmp(other->szName, COnlineState::m_szPartnerName) == 0;
    DrawProfile(g, known ? other : nullptr, 90, 60, 300);
    if (!known)
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, COnlineState::m_szPartnerName, 102, 76,
             ANCHOR_LEFT | ANCHOR_VCENTER);
    DrawButton(g, 90, 150, 140, 48, TEXT_REMOVE, Pressed(ITEM_REMOVE));
    DrawButton(g, 250, 150, 140, 48, TEXT_START, Pressed(ITEM_START));
}
