// The service's home screen, pushed over the login screen once the login chain and the chat login are
// done: who is logged in (avatar, name, reputation), the friends and new messages, the news. Back
// returns to the game's online main menu or logs out and ends the service.
#pragma once
#include "QuillmarLive/QMLiveState/QMLiveState.h"

class QMLiveStateMenu : public QMLiveState {
public:
    enum { PROCESS_IDLE = 0, PROCESS_BUSY = 1, PROCESS_ERROR = 2, PROCESS_NEW_MESSAGES = 3, PROCESS_REPUTATION = 4 };
    enum {
        TEXT_ERROR = 22,
        TEXT_NEW_MESSAGES = 23,
        TEXT_MESSAGES_FORMAT = 24,
        TEXT_MESSAGES = 25,
        TEXT_FRIENDS = 27,
        TEXT_NEWS = 28
    };
    enum { MENU_ONLINE_MAIN = 57 };

    explicit QMLiveStateMenu(QMLiveStateHandler* host);

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int id, char* text, int length) override;
    void OnRequestFailure(int id, int code) override;
    int HandleEvent(const _event& e) override;
    // Not built yet: the refresh of reputation, messages and friends on return; the service main menu work.
    void SwitchState() override {}
    void Paint() override;
    int State() override { return STATE_MENU; }
    bool IsProcess() override { return m_nProcess == PROCESS_BUSY; }

    // The unread messages of the six types, as the last message count gave them.
    static int GetNewMsgCount();
    int GetProcess() const { return m_nProcess; }

private:
    void PaintMainView();

    unsigned char m_nProcess = PROCESS_IDLE;
    unsigned char m_bLoggingOut = 0;
};
