// The service's home screen, pushed over the login screen once the login chain and the chat login are
// done: who is logged in (avatar, name, reputation, trophies), the friends and new messages, the news,
// and the buttons to the games and trophies, the profile, the chat, the messages and the friends. It
// refreshes the reputation and the counts every minute and whenever it becomes current again. Back
// returns to the game's online main menu or logs out and ends the service.
#pragma once
#include "QuillmarLive/QMLiveState/QMLiveState.h"

struct TrophyInfo;

class QMLiveStateMenu : public QMLiveState {
public:
    enum {
        PROCESS_IDLE = 0,
        PROCESS_BUSY = 1,
        PROCESS_ERROR = 2,
        PROCESS_NEW_MESSAGES = 3,
        PROCESS_REPUTATION = 4,
        PROCESS_BIND = 5
    };
    enum {
        ITEM_TROPHIES = 1024,
        ITEM_CHAT = 1025,
        ITEM_MESSAGES = 1026,
        ITEM_PROFILE = 1028,
        ITEM_FRIENDS = 1029,
        ITEM_LOGOUT = 1030,
        ITEM_YES = 1792,
        ITEM_NO = 1793
    };
    enum {
        REQUEST_FRIEND_LIST = 61,
        REQUEST_GAME_LIST = 63,
        REQUEST_REPUTATION = 67,
        REQUEST_FRIEND_COUNT = 73,
        REQUEST_MESSAGE_COUNT = 74,
        REQUEST_MESSAGE_HEADERS = 75,
        REQUEST_SEND_MESSAGE = 77,
        REQUEST_USER_INFO = 81,
        REQUEST_AWARD = 85,
        REQUEST_GAME_TROPHIES = 86
    };
    enum {
        TEXT_ERROR = 22,
        TEXT_NEW_MESSAGES = 23,
        TEXT_MESSAGES_FORMAT = 24,
        TEXT_MESSAGES = 25,
        TEXT_FRIENDS = 27,
        TEXT_NEWS = 28,
        TEXT_CONFIRM = 38,
        TEXT_YES = 163,
        TEXT_NO = 164,
        TEXT_REPUTATION = 169,
        TEXT_VOTE = 170,
        TEXT_VOTES = 171,
        TEXT_BIND_UNBOUND = 196,
        TEXT_BIND_OTHER = 197
    };
    enum { MENU_ONLINE_MAIN = 57, REFRESH_MS = 60000 };

    // logOutItem shows the log-out button (the game never asks for it).
    explicit QMLiveStateMenu(QMLiveStateHandler* host, bool logOutItem = false);
    ~QMLiveStateMenu() override;

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int id, char* text, int length) override;
    void OnRequestFailure(int id, int code) override;
    int HandleEvent(const _event& e) override;
    void SwitchState() override;
    int UpdateAnimation() override;
    void Paint() override;
    void PaintAvatar(CGLImage* image, int x, int y, int w, int h) override;
    int State() override { return STATE_MENU; }
    bool IsProcess() override { return m_nProcess == PROCESS_BUSY; }

    // The unread messages of the six types, as the last message count gave them.
    static int GetNewMsgCount();
    int GetProcess() const { return m_nProcess; }
    bool IsRefreshing() const { return m_bRefreshing; }
    int GetLastRefreshTime() const { return m_nLastRefreshTime; }
    Menu* GetScreenMenu() const { return m_pScreenMenu; }
    Menu* GetPair() const { return m_pPair; }
    // "%d %s" of a vote count with its word (one vote or fewer, or more).
    static void FormatVotes(int count, char* out, int outSize);

private:
    void PaintMainView();
    void PaintReputation();
    void Busy() { m_nProcess = PROCESS_BUSY; }
    void StartRefresh(bool busy);
    void EndRefresh();
    void ShowError(int code);
    void OnGameList();
    void OnGameTrophies(const char* text, int length);
    void SendMessageHeaders();

    Menu* m_pScreenMenu = nullptr;
    Menu* m_pPair = nullptr;
    unsigned char m_nProcess = PROCESS_IDLE;
    unsigned char m_bLoggingOut = 0, m_bFriendsFlow = 0, m_bRefreshing = 0;
    unsigned char m_bAwaitingUserInfo = 0;
    unsigned char m_bLogoutByItem = 0;
    int m_nLastRefreshTime = 0;
    TrophyInfo* m_pTrophyList = nullptr;
    int m_nTrophyCount = 0;
};
