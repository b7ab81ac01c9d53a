// The screen the service shows when its connection is lost (the third failed keep-alive, or the chat
// connection gone): the screen below, dimmed, with a message; a touch goes back to the login screen.
#pragma once
#include "QuillmarLive/QMLiveState/QMLiveState.h"

class QMLiveStateDisconnect : public QMLiveState {
public:
    enum { TEXT_TITLE = 22, TEXT_BODY = 174 };
    QMLiveStateDisconnect(QMLiveStateHandler* host, QMLiveState* below);

    int HandleEvent(const _event& e) override;
    // No effect on this screen: it never becomes current again from above.
    void SwitchState() override {}
    void Paint() override;
    int State() override { return STATE_DISCONNECT; }
    // Always busy: nothing else goes over it until it is touched.
    bool IsProcess() override { return true; }
    // The screen painted under it (not owned); the host keeps it there until this one goes.
    QMLiveState* GetScreenBelow() const { return m_pBelow; }

private:
    QMLiveState* m_pBelow;
};
