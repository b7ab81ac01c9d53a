#include "QuillmarLive/QMLiveState/QMLiveStateMenu.h"
#include <cstdio>
#include "Online/OnlineState.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/QMLiveFont.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Graphics.h"

namespace {

enum { FRAME_BACKGROUND = 0, FRAME_STAR = 76, FRAME_STAR_LIT = 74, FRAME_PANELS = 78 };
enum { NAME_FONT = 4, COUNT_FONT = 5, NEWS_FONT = 6, STARS = 5 };
// The friends and messages lines, from the left of their panel to its right edge.
enum { COUNT_X = 300, COUNT_WIDTH = 126 };

CMenu* GameMenu() {
    CGame* game = GameApp();
    CMenuFactory* factory = game ? game->GetMenuFactory() : nullptr;
    return factory ? factory->GetCurrentMenu() : nullptr;
}

}  // namespace

QMLiveStateMenu::QMLiveStateMenu(QMLiveStateHandler* host) : QMLiveState(host, true) {
    m_pMessageBox = new CQMLiveMessageBox("", "");
    EnableGo(false);
    // Not built yet: the buttons to the games and trophies, profile, chat, messages and friends, and the
    // new-messages notice; the service main menu work.
    changeIconBadgeNumber(GetNewMsgCount());
}

int QMLiveStateMenu::GetNewMsgCount() {
    if (!m_qm_message) return 0;
    int n = 0;
    for (int type : {2, 1, 4, 8, 16, 32}) {
        const int count = m_qm_message->getMsgCount(type, 1);
        if (count > 0) n += count;
    }
    return n;
}

void QMLiveStateMenu::OnMenuItemClicked(int id) {
    if (id != ITEM_BACK) return;
    CMenu* menu = GameMenu();
    CGame* game = GameApp();
    if (menu && game && game->GetMenuFactory()->m_nCurMenu == MENU_ONLINE_MAIN) {
        game->m_bOnlineShown = 0;
        menu->m_bMenuFlag = 0;
        COnlineState::m_nProcessState = 0;
        COnlineState::m_nState = 0;
        // Not built yet: the game's profile manager asks for the user's own profile; the online information menus work.
        return;
    }
    m_nProcess = PROCESS_BUSY;
    XP_DEBUG_OUT("[QMLiveStateMenu] Login out...\n");
    if (m_qm_login) m_qm_login->SendLogout();
    if (m_qm_chat) m_qm_chat->Logout();
    m_bLoggingOut = 1;
}

void QMLiveStateMenu::OnRequestSuccess(int id, char* text, int length) {
    if (id == REQUEST_LOGOUT) {
        XP_DEBUG_OUT("[QMLiveStateMenu] Login out OK!\n");
        COnlineState::m_nProcessState = 0;
        if (m_pHost) m_pHost->TerminateGame();
        return;
    }
    QMLiveState::OnRequestSuccess(id, text, length);
}

void QMLiveStateMenu::OnRequestFailure(int id, int code) {
    if (COnlineState::m_nState == 24 || COnlineState::m_nState == 25) {
        CGame* game = GameApp();
        if (game && game->GetMenuFactory() && game->GetMenuFactory()->m_nCurMenu == MENU_ONLINE_MAIN)
            if (CMenu* menu = GameMenu()) menu->m_bMenuFlag = 0;
    }
    if (COnlineState::m_nState == 20 || COnlineState::m_nState == 24 || COnlineState::m_nState == 25)
        COnlineState::m_nProcessState = 2;
    if (id != REQUEST_KEEP_ALIVE) {
        m_pMessageBox->SetTitle(GetString(TEXT_ERROR));
        m_pMessageBox->SetText(GetErrorString(code));
        m_nProcess = PROCESS_ERROR;
    }
    if ((id == 0 && m_bLoggingOut) || id == REQUEST_LOGOUT) {
        XP_DEBUG_OUT("[QMLiveStateMenu] Login out failed!\n");
        if (id == 0) m_bAutoLogin = 0;
        if (id == REQUEST_LOGOUT) COnlineState::m_nProcessState = 2;
        if (m_pHost) m_pHost->TerminateGame();
        return;
    }
    QMLiveState::OnRequestFailure(id, code);
}

int QMLiveStateMenu::HandleEvent(const _event& e) {
    switch (m_nProcess) {
        case PROCESS_IDLE: return QMLiveState::HandleEvent(e);
        case PROCESS_ERROR:
        case PROCESS_REPUTATION:
        case PROCESS_NEW_MESSAGES:
            if (e.nState == _event::STATE_PRESSED) m_nProcess = PROCESS_IDLE;
            return 1;
        default: return 1;
    }
}

void QMLiveStateMenu::PaintMainView() {
    CGraphics* g = m_pHost->GetGraphics();
    g->m_nColor = 0xFFFFFFFFu;
    if (ASprite* bg = m_pHost->GetASprite(CQMLive::SPRITE_BG)) bg->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    ASprite* sprite = m_pHost->GetASprite(CQMLive::SPRITE_MENU);
    if (sprite) sprite->PaintFrame(g, FRAME_BACKGROUND, 0, 0, 0, 0, 0);
    // The panels first: the texts go over them.
    if (sprite) sprite->PaintFrame(g, FRAME_PANELS, 0, -30, 0, 0, 0);
    PaintAvatar(g_pAvatarImage, 55, 44, 74, 74);
    if (CQMLiveFont* font = m_pHost->GetFont(NAME_FONT))
        font->DrawString(g, m_qm_user ? m_qm_user->getUserName() : "", 142, 49, ANCHOR_LEFT, 140);
    const double reputation = m_qm_user ? m_qm_user->getUserReputation() : 0;
    for (int i = 0; sprite && i < STARS; ++i) {
        sprite->PaintFrame(g, FRAME_STAR, 142 + 20 * i, 73, 0, 0, 0);
        if (reputation > i) sprite->PaintFrame(g, FRAME_STAR_LIT, 142 + 20 * i, 73, 0, 0, 0);
    }
    if (CQMLiveFont* font = m_pHost->GetFont(COUNT_FONT)) {
        char line[128];
        std::snprintf(line, sizeof line, "%s %d", GetString(TEXT_MESSAGES), GetNewMsgCount());
        font->DrawString(g, line, COUNT_X, 103, ANCHOR_VCENTER, COUNT_WIDTH);
        std::snprintf(line, sizeof line, "%s %d", GetString(TEXT_FRIENDS),
                      m_qm_userFriend ? m_qm_userFriend->GetFriendsCount() : 0);
        font->DrawString(g, line, COUNT_X, 64, ANCHOR_VCENTER, COUNT_WIDTH);
    }
    if (CQMLiveFont* font = m_pHost->GetFont(NEWS_FONT)) {
        font->DrawString(g, GetString(TEXT_NEWS), 199, 157, ANCHOR_LEFT | ANCHOR_TOP);
        CQMLive* live = Live();
        const char* title = live ? live->m_szAdvTitle : "";
        font->InitPage(title, 220);
        font->DrawPage(g, title, 199, 188, ANCHOR_LEFT | ANCHOR_VCENTER, 0);
    }
    QMLiveState::Paint();
}

void QMLiveStateMenu::Paint() {
    if (!m_pHost || !m_pHost->GetGraphics()) return;
    m_pHost->ClearScreen();
    PaintMainView();
    if (m_nProcess == PROCESS_BUSY) PaintLoading();
    if (m_nProcess == PROCESS_ERROR || m_nProcess == PROCESS_NEW_MESSAGES) m_pMessageBox->Repaint(m_pHost);
}
