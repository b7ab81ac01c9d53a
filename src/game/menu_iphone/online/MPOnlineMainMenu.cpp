/*
 * Drives the online main menu, whose pages for the main choices, the two match kinds and the
 * rankings share one current item. GoNext starts a request, and once a frame UpdateRequests looks
 * at the finished one and sends its successor, so connecting leads to login and then to a page or
 * menu. The match kind in COnlineState steers that chain: 1 and 2 are chosen here, while 3 to 5
 * run through lobby address, profile and, for 3 and 4, an invitation before connecting. The
 * service's screens use the same request state, with m_bMenuFlag set while one is open.
 */
#include "game/menu_iphone/online/MPOnlineMainMenu.h"
#include <cstdio>
#include "Online/OnlineUtility.h"
#include "Online/ProfileManager.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateMenu.h"
#include "game/Game.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;

enum {
    TEXT_KIND_1 = 27,
    TEXT_KIND_2 = 28,
    TEXT_PROFILE = 1768,
    TEXT_RANKINGS = 1758,
    TEXT_FRIENDS = 1759,
    TEXT_MESSAGES = 1760,
    TEXT_COMMUNITY = 1806,
    TEXT_AUTO = 1761,
    TEXT_SEARCH = 1755,
    TEXT_CREATE = 1157,
    TEXT_HISTORY = 1803,
    MENU_PROFILE = 61,
    MENU_RANKING = 53,
    MENU_HISTORY = 58,
    MENU_CREATE = 59,
    MENU_SEARCH = 60,
    MENU_QUICK = 62,
};

// A text's place is its item number, since DrawItems draws texts[i] as button i; a new order here
// needs the same order in GoNext. The messages button is missing because it has its own box.
const int kMainTexts[6] = {TEXT_KIND_1, TEXT_KIND_2, TEXT_PROFILE, TEXT_RANKINGS, TEXT_FRIENDS, TEXT_COMMUNITY};
const int kKindTexts[3] = {TEXT_AUTO, TEXT_SEARCH, TEXT_CREATE};
const int kRankingTexts[6] = {1762, 1763, 1769, 1770, 1771, TEXT_HISTORY};

// Two columns of three rows (pages 0 and 3), one column of three (pages 1 and 2).
struct Box {
    int x, y, w, h;
};
// Items 0 to 2 fill the left column and 3 to 5 the right: item 4 on the main page lies at x 250, y
// 108 + 50 * 1 = 158. On a kind page item 2 lies at y 122 + 92 = 214.
Box RowBox(int page, int item) {
    if (page == CMPOnlineMainMenu::PAGE_KIND_1 || page == CMPOnlineMainMenu::PAGE_KIND_2)
        return {140, 122 + 46 * item, 200, 40};
    return {item < 3 ? 30 : 250, 108 + 50 * (item % 3), 200, 42};
}
const Box kMessagesBox = {340, 44, 124, 54};

}  // namespace

// Periods run against the rows: the first row asks for 4, the fifth for 0. The sixth row is the
// history and has no entry here.
const int CMPOnlineMainMenu::kRankingPeriod[5] = {4, 3, 2, 1, 0};
int CMPOnlineMainMenu::s_nEntryPage = 0;

void CMPOnlineMainMenu::Open(CMenuFactory* factory, int page) {
    if (!factory) return;
    // Stored before the change because OnEnter reads it. OnEnter then sets it back to the main
    // page, so an entry that does not come through Open starts there.
    s_nEntryPage = page;
    factory->ChangeMenu(F::MENU_MP_ONLINE_MAIN, 0, 0);
}

// The kind pages count 7 items but draw three rows, so items 3 to 5 have no button and GoNext
// ignores them.
int CMPOnlineMainMenu::ItemCount(int page) const {
    // Pages 1 and 2 keep the messages button as item 6.
    return page == PAGE_RANKINGS ? 6 : 7;
}

void CMPOnlineMainMenu::ResetMenu(int page) {
    // A page out of range falls back to the main page. Only the menu's own fields change, so a
    // page can be switched without touching the lobby or its request.
    m_nPage = page >= PAGE_MAIN && page <= PAGE_RANKINGS ? page : PAGE_MAIN;
    // Pages 1 and 2 share one touch layout; the rankings use the third.
    m_nTouchPage = m_nPage == PAGE_MAIN ? 0 : m_nPage == PAGE_RANKINGS ? 2 : 1;
    m_nItemCount = ItemCount(m_nPage);
    m_nCurItem = 0;
    m_bShowNext = 0;
    m_bShowBack = 1;
}

void CMPOnlineMainMenu::OnEnter() {
    SetupBackground();
    if (m_pGame) {
        // The manager of an earlier match ends here; the pointer is cleared so that nobody uses
        // the deleted object, and deleting null does nothing.
        delete m_pGame->m_pMultiPlayerManager;
        m_pGame->m_pMultiPlayerManager = nullptr;
    }
    m_bMenuFlag = 0;
    ResetMenu(s_nEntryPage);
    s_nEntryPage = PAGE_MAIN;
}

void CMPOnlineMainMenu::Update() {
    // The service's screens are loaded once; they log in again by themselves.
    if (m_pGame && !m_pGame->m_pQMLive) {
        m_pGame->InitializeQuillmarLive();
        m_pGame->EnterQuillmarLiveLogin();
    }
    UpdateRequests();
    CLobbyMenu::Update();
}

void CMPOnlineMainMenu::UpdateRequests() {
    COnlineState* driver = Driver();
    // A launched match must keep its state, which the default case below would clear.
    if (!driver || IsLaunched()) return;
    const int state = COnlineState::m_nState;
    // A service screen opened from here that handed the screen back (the flag cleared, the service
    // hidden) without ending its request leaves nothing to wait for.
    if (IsBusy() && state >= STATE_MESSAGES && state <= STATE_COMMUNITY && !m_bMenuFlag && !m_pGame->m_bOnlineShown) {
        ClearRequest();
        return;
    }
    if (IsBusy()) return;
    const int kind = COnlineState::m_nMatchState;
    COnlineUtility* utility = m_pGame->GetOnlinePlayerProfile();
    CProfileManager* profiles = driver->GetProfileManager();
    // A failed service request clears itself and a partner who is not ready is asked again; other
    // failures stay on the screen until the back button clears them.
    if (IsFailed()) {
        if (state >= STATE_MESSAGES && state <= STATE_COMMUNITY) {
            m_bMenuFlag = 0;
            ClearRequest();
        } else if (state == COnlineState::STATE_LOBBY_ADDRESS && kind == 5 &&
                   COnlineState::m_nErrorCode == ERROR_PARTNER_NOT_READY && Now() >= m_nRetryAt) {
            // The inviter's room is not there yet: asked again, a few seconds apart.
            m_nRetryAt = Now() + REFRESH_MS;
            if (!utility || !utility->SendGameInvitationGetLobbyServer(COnlineState::m_szPartnerName)) return;
        }
        return;
    }
    if (COnlineState::m_nProcessState != COnlineState::PROCESS_DONE || state == COnlineState::STATE_NONE) return;
    switch (state) {
        case COnlineState::STATE_CONNECT: driver->LoginLobby(0); return;
        // The end of the chain. The request is cleared first because menu 59 offers its settings
        // only while there is none.
        case COnlineState::STATE_LOGIN:
            ClearRequest();
            if (kind == 1 || kind == 2)
                ResetMenu(kind);
            else if (kind == 3 || kind == 4)
                m_pFactory->ChangeMenu(MENU_CREATE, 0, 0);
            else if (kind == 5)
                m_pFactory->ChangeMenu(MENU_SEARCH, 0, 0);
            return;
        case COnlineState::STATE_USER_STATE: {
            if (kind == 3 || kind == 4) m_pGame->m_bOnlineShown = 0;
            const int sent = !utility    ? 0
                             : kind == 5 ? utility->SendGameInvitationGetLobbyServer(COnlineState::m_szPartnerName)
                                         : utility->SendGetLobbyServer();
            // If nothing was sent, the finished state would be handled again every frame, so the
            // chain ends here.
            if (!sent) ClearRequest();
            return;
        }
        case COnlineState::STATE_LOBBY_ADDRESS:
            if (!profiles || !profiles->SendGetMyProfile()) ClearRequest();
            return;
        // Kinds 3 and 4 invite the partner before they connect, and kind 5 connects at once. For
        // the others the chain stops, as they connect when a kind is chosen on the main page.
        case CProfileManager::STATE_OWN_PROFILE:
            if (kind == 3 || kind == 4)
                driver->SendInviteMessage();
            else if (kind == 5)
                driver->ConnectLobby();
            else
                ClearRequest();
            return;
        case STATE_INVITATION: driver->ConnectLobby(); return;
        case COnlineState::STATE_LOGOUT:
            ClearRequest();
            COnlineState::m_nMatchState = 0;
            ResetMenu(PAGE_MAIN);
            return;
        default: ClearRequest(); return;
    }
}

void CMPOnlineMainMenu::OpenService(int state) {
    QMLiveState* top = m_pGame && m_pGame->m_pQMLive ? m_pGame->m_pQMLive->GetCurState() : nullptr;
    // The cast of a null pointer gives null, so a missing service and a screen other than the home
    // both leave home null.
    auto* home = dynamic_cast<QMLiveStateMenu*>(top);
    // The community shows whichever screen the service is on (a new account's profile over the
    // home); friends and messages are asked by the home.
    if (!top || (!home && state != STATE_COMMUNITY)) return;
    // Flag and busy state belong together: with the flag clear and the service hidden,
    // UpdateRequests would take the screen as handed back and drop the request.
    m_bMenuFlag = 1;
    SetBusy(state);
    if (state == STATE_FRIENDS)
        home->OnMenuItemClicked(QMLiveStateMenu::ITEM_FRIENDS);
    else if (state == STATE_MESSAGES)
        home->OnMenuItemClicked(QMLiveStateMenu::ITEM_MESSAGES);
    else
        m_pGame->m_bOnlineShown = 1;  // the service's home: its back hands the screen back
}

void CMPOnlineMainMenu::GoNext() {
    COnlineState* driver = Driver();
    if (!driver || IsBusy() || m_bMenuFlag) return;
    const int item = m_nCurItem;
    if (item == ITEM_MESSAGES && m_nPage != PAGE_RANKINGS) return OpenService(STATE_MESSAGES);
    switch (m_nPage) {
        case PAGE_MAIN:
            switch (item) {
                case ITEM_KIND_1:
                case ITEM_KIND_2:
                    // The first item gives kind 1, the second kind 2. It is set before connecting
                    // because the login's end reads it to choose the page.
                    COnlineState::m_nMatchState = static_cast<unsigned char>(item + 1);
                    driver->ConnectLobby();
                    return;
                case ITEM_PROFILE: m_pFactory->ChangeMenu(MENU_PROFILE, 0, 0); return;
                case ITEM_RANKINGS: ResetMenu(PAGE_RANKINGS); return;
                case ITEM_FRIENDS: OpenService(STATE_FRIENDS); return;
                case ITEM_COMMUNITY: OpenService(STATE_COMMUNITY); return;
                default: return;
            }
        case PAGE_KIND_1:
        case PAGE_KIND_2:
            switch (item) {
                case ITEM_AUTO: {
                    const int settings[5] = {3, 0, 0, 0, 0};
                    for (int i = 0; i < 5; ++i) COnlineState::m_iUserInfoInLobby[i] = settings[i];
                    // Each way into a match records its own type before its menu opens: 3 for
                    // automatic, 2 for search, 1 for creating.
                    COnlineState::m_nCurrentPlayerType = 3;
                    driver->BeginAutoMatch();
                    m_pFactory->ChangeMenu(MENU_QUICK, 0, 0);
                    return;
                }
                case ITEM_SEARCH:
                    COnlineState::m_nCurrentPlayerType = 2;
                    m_pFactory->ChangeMenu(MENU_SEARCH, 0, 0);
                    return;
                case ITEM_CREATE:
                    COnlineState::m_nCurrentPlayerType = 1;
                    m_pFactory->ChangeMenu(MENU_CREATE, 0, 0);
                    return;
                default: return;
            }
        case PAGE_RANKINGS:
            if (item >= 0 && item < 5) {
                // The request and the menu must get the same period: the second row sends 3 and
                // opens the ranking with 3.
                if (CProfileManager* profiles = driver->GetProfileManager())
                    profiles->SendGetRankingProfiles(0, 8, kRankingPeriod[item]);
                // The ranking menu takes its period as the entry item.
                m_pFactory->ChangeMenu(MENU_RANKING, kRankingPeriod[item], 0);
            } else if (item == ITEM_HISTORY) {
                m_pFactory->ChangeMenu(MENU_HISTORY, 0, 0);
            }
            return;
        default: return;
    }
}

void CMPOnlineMainMenu::GoBack() {
    if (!m_pGame || !m_pFactory) return;
    const int state = COnlineState::m_nState;
    // A failure on the way to the lobby, or a lost service, leaves the online menus altogether.
    // The state was copied above because ClearRequest wipes it before the later test.
    if (IsFailed() && (state == COnlineState::STATE_USER_STATE || state == COnlineState::STATE_LOBBY_ADDRESS ||
                       state == CProfileManager::STATE_OWN_PROFILE || state == STATE_SERVICE_LOST)) {
        ClearRequest();
        m_pGame->UnInitializeQuillmarLive(false);
        if (state == STATE_SERVICE_LOST) m_pGame->ExitQuillmarLive();
        m_pFactory->ChangeMenu(F::MENU_MP, 0, 0);
        return;
    }
    if (IsFailed()) ClearRequest();
    switch (m_nPage) {
        case PAGE_MAIN:
            m_pFactory->m_nPurpose = F::PURPOSE_NONE;
            m_pFactory->ChangeMenu(F::MENU_CONFIRM, 0, 0);
            return;
        case PAGE_RANKINGS: ResetMenu(PAGE_MAIN); return;
        default:
            // The page does not change yet: UpdateRequests returns to the main page when the
            // logout is done.
            if (COnlineState* driver = Driver()) driver->LogoutLobby();
            return;
    }
}

void CMPOnlineMainMenu::DrawItems(CGraphics* g) {
    COnlineState* driver = Driver();
    CProfileManager* profiles = driver ? driver->GetProfileManager() : nullptr;
    DrawProfile(g, profiles ? profiles->GetProfile(-1) : nullptr, 16, 44, 316);
    if (m_nPage != PAGE_RANKINGS) {
        char text[64];
        std::snprintf(text, sizeof text, "%s: %d", StringInGame::GetText(TEXT_MESSAGES),
                      QMLiveStateMenu::GetNewMsgCount());
        DrawButton(g, kMessagesBox.x, kMessagesBox.y, kMessagesBox.w, kMessagesBox.h, text, Pressed(ITEM_MESSAGES));
    }
    // The request box replaces only the rows; the profile and the messages button are already
    // drawn.
    if (IsBusy() || IsFailed()) {
        DrawRequestBox(g, TEXT_PLEASE_WAIT);
        return;
    }
    const int* texts = m_nPage == PAGE_MAIN ? kMainTexts : m_nPage == PAGE_RANKINGS ? kRankingTexts : kKindTexts;
    // Must fit the table chosen above: kKindTexts holds three texts, the other two six.
    const int rows = m_nPage == PAGE_MAIN || m_nPage == PAGE_RANKINGS ? 6 : 3;
    for (int i = 0; i < rows; ++i) {
        const Box b = RowBox(m_nPage, i);
        DrawButton(g, b.x, b.y, b.w, b.h, texts[i], Pressed(i));
    }
    // The kind's name is centred at y 109, just above the first row at 122.
    if (m_nPage == PAGE_KIND_1 || m_nPage == PAGE_KIND_2)
        Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, m_nPage == PAGE_KIND_1 ? TEXT_KIND_1 : TEXT_KIND_2, 240, 109,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
}
