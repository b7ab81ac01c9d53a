#include "QuillmarLive/QMLiveState/QMLiveStateChatInvitation.h"
#include <cstdio>
#include <cstring>
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"

QMLiveStateChatInvitation::QMLiveStateChatInvitation(CQMLive* host, QMLiveState* below)
    : QMLiveState(host, false), m_pLive(host), m_pBelow(below) {
    m_pMessageBox = new CQMLiveMessageBox("", "");
    EnableGo(false);
}

QMLiveStateChatInvitation::~QMLiveStateChatInvitation() {
    if (m_pLive && m_pLive->GetInvitation() == this) m_pLive->SetInvitation(nullptr);
}

void QMLiveStateChatInvitation::QueueInvitation(const char* room, const char* invitor, const char* reason) {
    Invitation i;
    i.room = room ? room : "";
    i.invitor = invitor ? invitor : "";
    i.reason = std::string(reason ? reason : "").substr(0, MAX_REASON);
    m_Queue.push_back(i);
    ShowFirst();
}

void QMLiveStateChatInvitation::ShowFirst() {
    if (m_Queue.empty()) return;
    const Invitation& first = m_Queue.front();
    char text[512], title[160];
    std::snprintf(text, sizeof text, "%s%s\n%s", GetString(TEXT_FROM), first.invitor.c_str(), first.reason.c_str());
    const bool game = first.room.compare(0, 9, "-gameinv-") == 0;
    std::snprintf(title, sizeof title, "%s(%d)", GetString(game ? TEXT_GAME_TITLE : TEXT_TITLE),
                  static_cast<int>(m_Queue.size()));
    m_pMessageBox->SetTitle(title);
    m_pMessageBox->SetText(text);
}

int QMLiveStateChatInvitation::HandleEvent(const _event& e) {
    if (e.nState != _event::STATE_PRESSED) return 1;
    // Not built yet: accepting into a chat screen, the yes and no pair, game invitations; the chat screen work.
    // Until then a touch declines every invitation waiting, so that the inviters are told.
    const char* nick = m_qm_user ? m_qm_user->getUserName() : "";
    for (const Invitation& i : m_Queue)
        if (m_qm_chat) m_qm_chat->RejectRoomInvitation(i.room.c_str(), i.invitor.c_str(), nick);
    m_Queue.clear();
    if (m_pHost) m_pHost->PopQMLiveState(true);
    return 1;
}

void QMLiveStateChatInvitation::Paint() {
    if (m_pBelow && m_pBelow != this) m_pBelow->Paint();
    m_pMessageBox->Repaint(m_pHost);
}
