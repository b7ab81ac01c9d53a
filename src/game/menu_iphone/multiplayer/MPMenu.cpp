/*
 * Runs the multiplayer menu as one object with three levels, whose rows EnterLevel sets up.
 * Entering the menu deletes the game's session manager, so a session cannot outlive a return here;
 * GoNext has the game initialize a manager just before it opens one of the lists. GoBack climbs to
 * the main level first and leaves for the main menu only from there.
 */
#include "game/menu_iphone/multiplayer/MPMenu.h"
#include "Online/OnlineState.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;

}  // namespace

void CMPMenu::OnEnter() {
    if (m_pGame) {
        // Deleting null does nothing, so a first visit needs no test; the pointer is then cleared
        // because other menus test it before they use the session.
        delete m_pGame->m_pMultiPlayerManager;
        m_pGame->m_pMultiPlayerManager = nullptr;
    }
    const bool bluetooth = m_pFactory && m_pFactory->m_nPurpose == kPurposeBluetooth;
    EnterLevel(bluetooth ? LEVEL_BLUETOOTH : LEVEL_MAIN);
}

void CMPMenu::EnterLevel(int level) {
    m_nLevel = level;
    m_nTouchPage = level;
    m_nFrame = 0;
    // No row is current until one is picked: with -1, GoNext does nothing on the main and
    // Bluetooth levels.
    m_nCurItem = -1;
    m_bShowBack = 1;
    const bool main = level == LEVEL_MAIN;
    m_nItemCount = level == LEVEL_NOTICE ? 1 : main && !g_bSupportBT ? 2 : main ? 3 : 2;
    m_nItemTextIds[0] = main ? 1308 : 242;
    m_nItemTextIds[1] = main ? 1309 : 1301;
    m_nItemTextIds[2] = main ? 1613 : 0;
}

void CMPMenu::GoNext() {
    if (!m_pGame || !m_pFactory) return;
    const int item = m_nCurItem;
    // The notice moves on whatever the current item is, so the -1 set by EnterLevel is no obstacle
    // here.
    if (m_nLevel == LEVEL_NOTICE) {
        EnterLevel(LEVEL_BLUETOOTH);
        return;
    }
    if (m_nLevel == LEVEL_BLUETOOTH) {
        // This host has no Bluetooth transport: the level is only reached where one exists, and its
        // rows then lead to the same lists as the local match.
        if (item != 0 && item != 1) return;
        m_pGame->InitializeMultiPlayerManager();
        m_pFactory->ChangeMenu(item == 0 ? F::MENU_MP_PLAYER_LIST : F::MENU_MP_GROUP_LIST, 0, 0);
        return;
    }
    switch (item) {
        case ITEM_ONLINE:
            if (m_pGame->m_pOnlineState && m_pGame->m_pOnlineState->IsLoggedIn()) return;
            // The music stops only once a login is really due; a user already logged in has
            // returned above.
            if (CSoundManager* sound = m_pGame->GetSoundManager()) sound->StopBGM();
            m_pGame->EnterQuillmarLiveLogin();
            return;
        case ITEM_LOCAL:
            m_pGame->InitializeMultiPlayerManager();
            m_pFactory->ChangeMenu(F::MENU_MP_GROUP_LIST, 0, 0);
            return;
        case ITEM_BLUETOOTH:
            if (g_bSupportBT) EnterLevel(LEVEL_NOTICE);
            return;
        default: return;
    }
}

void CMPMenu::GoBack() {
    if (m_nLevel != LEVEL_MAIN) {
        EnterLevel(LEVEL_MAIN);
        return;
    }
    if (m_pFactory) m_pFactory->ChangeMenu(F::MENU_NEW_MAIN, 0, 0);
}

void CMPMenu::LeaveSession(CMenuFactory* factory) {
    if (!factory) return;
    // The purpose must be cleared before the change: OnEnter reads it, and a leftover
    // kPurposeBluetooth would open the Bluetooth level instead of the main one.
    factory->m_nPurpose = F::PURPOSE_NONE;
    factory->ChangeMenu(F::MENU_MP, 0, 0);
}

void CMPMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

void CMPMenu::DrawItems(CGraphics* g) {
    m_nFrame++;
    if (m_nLevel == LEVEL_NOTICE) {
        Frame(g, F::SPRITE_INTERFACE, 40, 100, 70);
        Page(g, 2, CFont::COLOR_KEEP, 0xFF006000u, StringInGame::GetText(TEXT_NOTICE), 260, ScreenWidth() / 2,
             ScreenHeight() / 2 - 40, ANCHOR_HCENTER | ANCHOR_TOP);
        Frame(g, F::SPRITE_INTERFACE, m_nClickCount >= 0 ? 10 : 9, 302, 160);
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, 303, 334, 182, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    DrawSlantedRows(g, m_nItemTextIds, m_nFrame);
}
