// The chat invitation overlay: invitations that arrived while another screen was shown wait here and
// show over that screen once it is not busy. The host keeps the one overlay; it clears the host's
// pointer when it goes.
#pragma once
#include <string>
#include <vector>
#include "QuillmarLive/QMLiveState/QMLiveState.h"

class QMLiveStateChatInvitation : public QMLiveState {
public:
    enum { TEXT_FROM = 165, TEXT_TITLE = 166, TEXT_GAME_TITLE = 189, MAX_REASON = 127 };
    struct Invitation {
        std::string room, invitor, reason;
    };

    QMLiveStateChatInvitation(CQMLive* host, QMLiveState* below);
    ~QMLiveStateChatInvitation() override;

    void QueueInvitation(const char* room, const char* invitor, const char* reason);
    const std::vector<Invitation>& GetQueue() const { return m_Queue; }
    void SetScreenBelow(QMLiveState* below) { m_pBelow = below; }
    QMLiveState* GetScreenBelow() const { return m_pBelow; }

    int HandleEvent(const _event& e) override;
    // No effect on this screen: nothing above it hands it work.
    void SwitchState() override {}
    void Paint() override;
    int State() override { return STATE_CHAT_INVITATION; }
    // Never busy: it only shows what has arrived.
    bool IsProcess() override { return false; }

private:
    void ShowFirst();

    CQMLive* m_pLive;
    QMLiveState* m_pBelow;
    std::vector<Invitation> m_Queue;
};
