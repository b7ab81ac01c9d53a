// The match after the lobby: once the lobby has launched it, the room's creator hosts it over the
// local link and its partner joins at the address the lobby gave for the creator; the player list
// and the team choice of a match between two devices follow.
#include "Online/OnlineState.h"
#include "Online/ProfileManager.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "osp/Log.h"

CProfileManager* CGame::GetLobbyProfileManager() const {
    if (!COnlineState::IsLobbyMatch() || !m_pMultiPlayerManager || !m_pOnlineState) return nullptr;
    return m_pOnlineState->GetProfileManager();
}

void CGame::ReportLobbyMatchStart() const {
    CProfileManager* profiles = GetLobbyProfileManager();
    if (!profiles) return;
    COnlineState::MarkMatchStarted();
    if (COnlineState::m_nMatchState == 2) profiles->AddStart();
}

void CGame::UpdateLobbyMatch() {
    if (COnlineState::m_nState != COnlineState::STATE_LAUNCHED) {
        m_bLobbyMatchStarted = 0;
        return;
    }
    if (m_bLobbyMatchStarted || !m_pMenuFactory) return;
    m_bLobbyMatchStarted = 1;
    const bool host =
        COnlineState::m_pLobby ? COnlineState::m_pLobby->mpIsMaster() : COnlineState::m_nCurrentPlayerType == 1;
    InitializeMultiPlayerManager();
    CMultiPlayerManager3* mp = m_pMultiPlayerManager;
    const int port = m_nMPLaunchPort > 0 ? m_nMPLaunchPort : NETWORK_DEFAULT_PORT;
    const int r = host ? mp->StartHost() : mp->StartConnect(COnlineState::m_szMatchHost, port);
    if (r != 0) {
        AppLogException("online match: %s failed (%d)", host ? "hosting" : "joining", r);
        LeaveForErrorMenu();
        return;
    }
    COnlineState::SetLobbyMatch();
    AppLog("online match: %s", host ? "hosting" : "joining the room's creator");
    m_pMenuFactory->ChangeMenu(CMenuFactory::MENU_MP_PLAYER_LIST, 0, 0);
}
