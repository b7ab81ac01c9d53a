// The game object's hooks of local multiplayer and of the online community service.
#include <cstdio>
#include <cstring>
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "Online/OnlineState.h"
#include "Online/OnlineUtility.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/QMLive.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Display.h"
#include "system/Font.h"
#include "system/GLImage.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"

// Turns multiplayer events and online service requests into menu and game state changes. Session
// messages about a restart or a lost device only set flags in the game object, and the Check
// methods later act on those flags and clear them. The online part creates the service objects on
// entry, remembers which entry was used, and tears them down on exit unless a logged-in session is
// to stay. The end key and the touch region overlay work on the current state and menu in the same
// way, through the menu factory.
void CGame::CMyMultiPlayerManager3::OnMsg_RestartMatch() { m_pGame->OnMPM3Msg_RestartMatch(); }
void CGame::CMyMultiPlayerManager3::OnMsg_ChildDisconnect(int id) { m_pGame->OnMPM3Msg_ChildDisconnect(id); }
void CGame::CMyMultiPlayerManager3::OnMsg_ParentDisconnect() { m_pGame->OnMPM3Msg_ParentDisconnect(); }

// The back pointer is set at once because the manager's message handlers call straight into the
// game through it. The flags are cleared so that a notice left from an earlier session cannot act
// on the new one.
void CGame::InitializeMultiPlayerManager() {
    m_pMultiPlayerManager = new CMyMultiPlayerManager3();
    m_pMultiPlayerManager->m_pGame = this;
    m_bRestartMatch = m_bChildDisconnectNotice = m_bParentLost = m_bChildDisconnectLeave = 0;
    m_nMPCountdown = 0;
    m_pMultiPlayerManager->SetupAIManager(m_pAIManager);
}

void CGame::OnMPM3Msg_RestartMatch() { m_bRestartMatch = 1; }

// Applies a restart recorded by the message handler. The flag is cleared even without a manager,
// so an old request does not wait for the next session.
void CGame::CheckRestartMatch() {
    if (!m_bRestartMatch) return;
    if (m_pMultiPlayerManager) {
        // Network mode 3 goes straight back to the team choice. The other modes return to the side
        // choice, which also needs the player info reset, and show the player list.
        bool lobby = CGameNetwork::m_iNetworkMode == 3;
        if (lobby) {
            m_pMultiPlayerManager->EnterMPState(MPM3_STATE_SELECT_TEAM, 0, 0, 0);
        } else {
            m_pMultiPlayerManager->EnterMPState(MPM3_STATE_SELECT_SIDE, 0, 0, 0);
            m_pMultiPlayerManager->ResetPlayerInfoWhenRestartMatch();
        }
        SetGameState(CGameState::GS_MENU);
        ShowMenu(lobby ? CMenuFactory::MENU_MP_TEAM_SELECTION : CMenuFactory::MENU_MP_PLAYER_LIST);
    }
    m_bRestartMatch = 0;
}

// The reaction depends on how far the session has come, so the comparisons rely on the order of
// the MPM3 state values. Before the team choice a lost child changes nothing for the user; from
// there up to the entrance it ends the session.
void CGame::OnMPM3Msg_ChildDisconnect(int) {
    if (!m_pMultiPlayerManager) return;
    const int s = m_pMultiPlayerManager->GetCurrentState();
    if (s < MPM3_STATE_SELECT_TEAM) {
        m_nMPCountdown = 0;
        m_bChildDisconnectLeave = 0;
        m_bChildDisconnectNotice = 0;
    } else if (s < MPM3_STATE_ENTRANCE) {
        m_bChildDisconnectNotice = 1;
        m_bChildDisconnectLeave = 1;
    } else {
        m_nMPCountdown = 0;
        // From the entrance on, the match continues while more than one valid player is left: a
        // count of 2 gives only the notice, a count of 1 makes the game leave.
        if (m_pMultiPlayerManager->GetValidPlayerCount() > 1) {
            m_bChildDisconnectNotice = 1;
            m_bChildDisconnectLeave = 0;
        } else {
            m_bChildDisconnectLeave = 1;
            m_bChildDisconnectNotice = 0;
        }
    }
}

// Shows the multiplayer error menu; from a match, goes back to the menus first.
void CGame::LeaveForErrorMenu() {
    if (m_nCurrentState == CGameState::GS_MATCH) SetGameState(CGameState::GS_MENU);
    ShowMenu(CMenuFactory::MENU_MP_ERROR);
}

// Consumes what the disconnect handler left. The notice lasts only until this call, and the leave
// request is dropped in states other than menu and match instead of being kept for later.
void CGame::CheckChildDisconnect() {
    if (m_nMPCountdown > 0) m_nMPCountdown--;
    m_bChildDisconnectNotice = 0;
    if (m_bChildDisconnectLeave) {
        if (m_nCurrentState == CGameState::GS_MENU || m_nCurrentState == CGameState::GS_MATCH) LeaveForErrorMenu();
        m_bChildDisconnectLeave = 0;
    }
}

void CGame::OnMPM3Msg_ParentDisconnect() {
    if (m_pMultiPlayerManager) m_bParentLost = 1;
}

void CGame::CheckIfLostParent() {
    if (!m_pMultiPlayerManager || !m_bParentLost) return;
    // Cleared before the menu change, so one loss opens the error menu once.
    m_bParentLost = 0;
    if (m_nCurrentState == CGameState::GS_MENU || m_nCurrentState == CGameState::GS_MATCH) LeaveForErrorMenu();
}

// Each object has its own null check, since UnInitializeQuillmarLive(true) deletes only the
// service and keeps the other two. Calling this again therefore creates just what is absent.
void CGame::InitializeQuillmarLive() {
    if (!m_pQMLive) {
        // A language index outside 0 to 5 falls back to 0 instead of reading past the table.
        int language = m_nLanguage >= 0 && m_nLanguage < 6 ? kOnlineLanguage[m_nLanguage] : 0;
        m_pQMLive = new CQMLive(nullptr, nullptr, nullptr, language, nullptr, false);
        // The filter setting is 0 only while the service initializes; afterwards it is 1, whatever
        // it was before.
        TEXTURE_LINEAR_FILTER = 0;
        m_pQMLive->Initialize();
        TEXTURE_LINEAR_FILTER = 1;
    }
    if (!m_pOnlineState) m_pOnlineState = new COnlineState(nullptr);
    if (!m_pOnlineUtility) {
        m_pOnlineUtility = new COnlineUtility();
        m_pOnlineUtility->RegisterObserver(m_pOnlineState);
    }
}

// The entry number matters on exit: only entry 1 can leave the service alive.
void CGame::EnterQuillmarLiveLogin() {
    m_nOnlineEntry = 1;
    m_bOnlineShown = 1;
    m_nOnlineLoginMode = 2;
    InitializeQuillmarLive();
}

void CGame::EnterQuillmarLiveActive() {
    m_nOnlineEntry = 2;
    m_bOnlineShown = 1;
    m_nOnlineLoginMode = 1;
    InitializeQuillmarLive();
}

void CGame::EnterQuillmarLiveLoginForKVLeague() {
    m_nOnlineEntry = 3;
    m_bOnlineShown = 1;
    m_nOnlineLoginMode = 1;
    InitializeQuillmarLive();
}

// A login session entered through entry 1 survives the exit while the user is logged in; only its
// display is switched off. Entries 2 and 3 are always torn down completely.
void CGame::ExitQuillmarLive() {
    m_bOnlineShown = 0;
    if (m_nOnlineEntry == 1 && m_pOnlineState && m_pOnlineState->IsLoggedIn()) return;
    UnInitializeQuillmarLive(false);
}

// With keep set, the online state and its utility outlive the service, and the lobby match is not
// reset.
void CGame::UnInitializeQuillmarLive(bool keep) {
    m_nOnlineEntry = 0;
    m_nOnlineLoginMode = 0;
    if (m_pQMLive) {
        if (m_pMenuFactory && m_pMenuFactory->m_nCurMenu == CMenuFactory::MENU_MP) m_pMenuFactory->PlayMusic(true);
        delete m_pQMLive;
        m_pQMLive = nullptr;
    }
    if (!keep) {
        if (m_pOnlineUtility) {
            // The utility holds the online state as its observer, so the link is cut before either
            // object is deleted.
            m_pOnlineUtility->UnregisterObserver(m_pOnlineState);
            delete m_pOnlineUtility;
            m_pOnlineUtility = nullptr;
        }
        delete m_pOnlineState;
        m_pOnlineState = nullptr;
        // Without the service no lobby match goes on; a logout's state stays for the menu that waits
        // on it (else it waits for its time-out).
        const bool leaving = COnlineState::m_nState == COnlineState::STATE_LEAVING_SERVICE;
        COnlineState::ResetMatch();
        if (leaving) COnlineState::m_nState = COnlineState::STATE_LEAVING_SERVICE;
    }
    COnlineState::m_nProcessState = 0;
}

void CGame::SwitchToKVLeagueRankingMenu() {
    m_bOnlineShown = 0;
    ShowMenu(CMenuFactory::MENU_KVLEAGUE_RANKING);
}

// Does nothing until the online main menu exists. Outside the menu state it only hides the service
// and opens no menu.
void CGame::SwitchToOnlineMainMenu() {
    if (!m_pMenuFactory || !m_pMenuFactory->m_pMenus[CMenuFactory::MENU_MP_ONLINE_MAIN]) return;
    m_bOnlineShown = 0;
    if (m_nCurrentState == CGameState::GS_MENU) {
        if (m_pOnlineUtility) m_pOnlineUtility->sendSetUserState(3);
        ShowMenu(CMenuFactory::MENU_MP_ONLINE_MAIN);
    }
}

// The field owns its text and frees the old one first, so the argument must not point into the
// current value.
void CGame::SetQMLiveUID(const char* text) {
    delete[] m_szQMLiveUID;
    m_szQMLiveUID = XP_API_STRNEW(text);
}

// Kinds 1 and 3 open the online main menu with match state 3 or 4, set before the menu is shown;
// kind 2 only records match state 5. The partner's name is stored for every kind, as an empty text
// when null.
void CGame::AutoStartGame(int kind, const char* name) {
    if (kind == 1 || kind == 3) {
        m_nOnlineEntry = 1;
        COnlineState::m_nProcessState = 0;
        COnlineState::m_nMatchState = kind == 1 ? 3 : 4;
        COnlineState::m_nState = 16;
        m_bOnlineShown = 0;
        ShowMenu(CMenuFactory::MENU_MP_ONLINE_MAIN);
        if (m_pOnlineUtility) m_pOnlineUtility->sendSetUserState(3);
    } else if (kind == 2) {
        COnlineState::m_nMatchState = 5;
    }
    // The partner's name is cut to the field rather than written past it.
    const char* src = name ? name : "";
    std::strncpy(COnlineState::m_szPartnerName, src, sizeof COnlineState::m_szPartnerName - 1);
    // strncpy writes no terminator when the name fills the whole count, so the last byte is set by
    // hand.
    COnlineState::m_szPartnerName[sizeof COnlineState::m_szPartnerName - 1] = 0;
}

void autoStartGame(int kind, const char* name) {
    // A request that comes before the game object exists is dropped.
    if (CGame* g = GameApp()) g->AutoStartGame(kind, name);
}

// No effect on this device: the platform's own leaderboard screen is not offered.
void enterLeaderBoard() {}

// ---- the end key and the developer overlay ----

void CGame::AskToQuit() {
    if (m_nCurrentState == CGameState::GS_MATCH) {
        // Only a running match is paused; one that is loading or already paused ignores the key.
        // The cast relies on the state number checked just above.
        if (m_pCurrentState && m_pCurrentState->m_nRunState == CGameState::RS_RUNNING)
            static_cast<CGSMatchPlaying*>(m_pCurrentState)->DoPause();
        return;
    }
    if (m_nCurrentState != CGameState::GS_MENU || !m_pMenuFactory) return;
    // A second press while the question is shown answers no.
    if (m_pMenuFactory->m_nCurMenu == CMenuFactory::MENU_CONFIRM &&
        m_pMenuFactory->m_nPurpose == CMenuFactory::PURPOSE_QUIT) {
        if (CMenu* menu = m_pMenuFactory->GetCurrentMenu()) menu->GoBack();
        return;
    }
    m_pMenuFactory->m_nPurpose = CMenuFactory::PURPOSE_QUIT;
    m_pMenuFactory->ChangeMenu(CMenuFactory::MENU_CONFIRM, 1, 0);
}

void CGame::DrawTouchRegions() {
    if (!m_pGraphics || !m_pMenuFactory) return;
    CMenu* menu = m_nCurrentState == CGameState::GS_MATCH ? nullptr : m_pMenuFactory->GetCurrentMenu();
    // During a match, or without a current menu, the regions of page 0 are shown.
    const short* list = GetTouchList(menu ? menu->m_nTouchPage : 0);
    const int count = list ? static_cast<unsigned short>(list[0]) : 0;
    CFont* font = GetFont(0);
    m_pGraphics->BeginDraw2D(SCREEN_HEIGHT, SCREEN_WIDTH);
    m_pGraphics->ResetClip();
    for (int i = 0; i < count && i < CMenuFactory::TOUCH_REGIONS; ++i) {
        // Two leading shorts come before the entries, and the first is the count. Each entry takes
        // six shorts: x, y, width, height and the two numbers printed as its label. Entry 2 thus
        // starts at 2 + 6 * 2 = 14.
        const short* e = list + 2 + 6 * i;
        m_pGraphics->m_nColor = 0xFFFF00FFu;
        m_pGraphics->DrawRect(e[0], e[1], e[2] - 1, e[3] - 1);
        if (!font) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%d/%d", e[4], e[5]);
        font->SetFontColor(CFont::COLOR_KEEP);
        m_pGraphics->m_nColor = 0xFFFF00FFu;
        font->DrawString(m_pGraphics, text, e[0] + 2, e[1] + 1, ANCHOR_LEFT | ANCHOR_TOP);
    }
    m_pGraphics->EndDraw2D(false);
}
