// The chat invitation overlay: invitations that arrive while another screen is shown wait here (at
// most 50, the newest first) and show over that screen, dimmed, once it is not busy, each with yes and
// no. A yes joins the room in the chat screen (opened for it when there is none); a game invitation
// asks once more before it logs the user out of the service for the match. The host keeps the one
// overlay; it clears the host's pointer when it goes.
#pragma once
#include <string>
#include <vector>
#include "QuillmarLive/QMLiveState/QMLiveState.h"

class QMLiveStateChatInvitation : public QMLiveState {
public:
    enum { TEXT_FROM = 165, TEXT_TITLE = 166, TEXT_GAME_TITLE = 189, MAX_TEXT = 127, MAX_QUEUE = 50 };
    enum { ITEM_YES = 1792, ITEM_NO = 1793 };
    struct InvitorInfo {
        std::string room, invitor, reason;
    };

    QMLiveStateChatInvitation(CQMLive* host, QMLiveState* below);
    ~QMLiveStateChatInvitation() override;

    // Queues an invitation on top; false (and nothing queued) when 50 wait already.
    bool PushInvitation(const char* room, const char* invitor, const char* reason);
    // Drops the newest and shows the one before it.
    void PopInvitation();
    void SetLastState(QMLiveState* below) { m_pBelow = below; }
    QMLiveState* GetScreenBelow() const { return m_pBelow; }
    int QueueLength() const { return m_nNewest + 1; }
    const InvitorInfo* Newest() const { return m_nNewest >= 0 ? &m_Queue[static_cast<size_t>(m_nNewest)] : nullptr; }
    bool IsWaiting() const { return m_bWaiting != 0; }
    bool IsNotice() const { return m_bNotice != 0; }
    bool IsQuestion() const { return m_bGameQuestion != 0; }
    static bool IsGameInvitation(const std::string& room) { return room.compare(0, 9, "-gameinv-") == 0; }

    void OnMenuItemClicked(int id) override;
    void OnRequestSuccess(int id, char* text, int length) override;
    void OnRequestFailure(int id, int code) override;
    int HandleEvent(const _event& e) override;
    void SwitchState() override;
    int UpdateAnimation() override;
    void Paint() override;
    int State() override { return STATE_CHAT_INVITATION; }
    // Never busy: it only shows what has arrived.
    bool IsProcess() override { return false; }

private:
    void ShowNewest();
    void Accept();
    void Done();

    CQMLive* m_pLive;
    QMLiveState* m_pBelow;
    Menu* m_pPair = nullptr;
    std::vector<InvitorInfo> m_Queue;
    int m_nNewest = -1;
    unsigned char m_bWaiting = 0, m_bNotice = 0, m_bGameQuestion = 0;
};
