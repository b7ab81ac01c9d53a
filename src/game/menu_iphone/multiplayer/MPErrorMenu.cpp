/*
 * Ends a broken session and tells the user why. OnEnter does the teardown at once and settles the
 * message kind, which DrawItems turns into text; the network object survives until GoNext, which
 * removes it on the way to the main menu.
 */
#include "game/menu_iphone/multiplayer/MPErrorMenu.h"
#include "Online/OnlineState.h"
#include "Online/ProfileManager.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "osp/Log.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;

}  // namespace

int CMPErrorMenu::TextOfKind(int kind) {
    return kind == KIND_ONLINE ? TEXT_FAILED : kind == KIND_BLUETOOTH ? TEXT_LINK_LOST : TEXT_LEFT;
}

void CMPErrorMenu::OnEnter() {
    // The box has its own OK.
    m_bShowBack = m_bShowNext = 0;
    m_nCurItem = 0;
    m_nItemCount = 1;
    if (!m_pGame) return;
    if (m_pGame->m_pMultiPlayerManager) AppLog("multiplayer: the session has ended");
    // The end is recorded in the profile while the session manager still exists; it is deleted
    // just below.
    if (COnlineState::m_nMatchState == 2)
        if (CProfileManager* profiles = m_pGame->GetLobbyProfileManager()) profiles->AddEnd();
    delete m_pGame->m_pMultiPlayerManager;
    m_pGame->m_pMultiPlayerManager = nullptr;
    // The menu's own pointer is cleared along with the game's, so neither is left pointing at the
    // deleted manager.
    m_pMPManager = nullptr;
    m_pGame->m_bParentLost = 0;
    m_pGame->m_bMPLaunchSetUp = 0;
    if (CSoundManager* sound = m_pGame->GetSoundManager()) {
        sound->Stop();
        sound->StopBankSound(BANK_SOUND);
    }
    const bool onlineFailed = m_pGame->m_pOnlineState && COnlineState::m_nProcessState == COnlineState::PROCESS_FAILED;
    // An online failure takes precedence over Bluetooth support: with both, the kind is 3, and the
    // error code below stays 0.
    m_nKind = onlineFailed ? KIND_ONLINE : g_bSupportBT ? KIND_BLUETOOTH : KIND_LEFT;
    m_nErrorCode = m_nKind == KIND_BLUETOOTH && m_pFactory ? m_pFactory->m_nPurpose : 0;
}

void CMPErrorMenu::GoNext() {
    if (!m_pGame || !m_pFactory) return;
    // The online service is shut down before the network object is deleted, and the menu changes
    // last.
    m_pGame->UnInitializeQuillmarLive(false);
    delete m_pGame->m_pNetwork;
    m_pGame->m_pNetwork = nullptr;
    m_pFactory->ChangeMenu(F::MENU_NEW_MAIN, 0, 0);
}

void CMPErrorMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

void CMPErrorMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 40, 100, 70);
    Page(g, 2, CFont::COLOR_KEEP, 0xFF006000u, StringInGame::GetText(TextOfKind(m_nKind)), 260, ScreenWidth() / 2,
         ScreenHeight() / 2 - 40, ANCHOR_HCENTER | ANCHOR_TOP);
    Frame(g, F::SPRITE_INTERFACE, m_nClickCount >= 0 ? 10 : 9, 302, 160);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, TEXT_OK, 334, 182, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
