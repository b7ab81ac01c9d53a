/*
 * Shows incoming chat and game invitations as a yes/no box painted over the state below.
 * Invitations form a stack: the newest is shown and answered first, and each push or pop refreshes
 * the box through ShowNewest. A yes to a chat invitation adds the room to the open chat, or
 * replaces this overlay with a new chat screen and moves the remaining invitations to a fresh
 * overlay above it. A yes to a game invitation needs a second yes, then sends a logout and blocks
 * input until the reply. Most answers end in Done, which drops the newest entry and closes the
 * overlay once the queue is empty.
 */
#include "QuillmarLive/QMLiveState/QMLiveStateChatInvitation.h"
#include <cstdio>
#include <cstring>
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveStateChat.h"
#include "QuillmarLive/System/Menu.h"
#include "QuillmarLive/System/MenuItem.h"
#include "QuillmarLive/System/QMLiveMessageBox.h"
#include "system/Graphics.h"

namespace {
enum { TEXT_LOG_OUT = 9, TEXT_CONFIRM = 38, TEXT_YES = 163, TEXT_NO = 164, TEXT_ROOMS_FULL = 206 };
}

QMLiveStateChatInvitation::QMLiveStateChatInvitation(CQMLive* host, QMLiveState* below)
    : QMLiveState(host, false), m_pLive(host), m_pBelow(below) {
    m_pMessageBox = new CQMLiveMessageBox("", "");
    EnableGo(false);
    if (MenuItem* back = m_pMenu->GetItemById(ITEM_BACK)) back->SetVisible(false);
    // The answers sit in a menu of their own, because HandleEvent passes events to this pair and
    // not to the base menu.
    m_pPair = new Menu(0, 0);
    MenuItem* no = m_pPair->AddMenuItem(this, ITEM_NO, GetString(TEXT_NO), {136, 190, 79, 32});
    no->SetPic(CQMLive::SPRITE_MENU, 60, 0, 9);
    no->SetSelPic(CQMLive::SPRITE_MENU, 161, 0, 9);
    no->SetFont(0);
    MenuItem* yes = m_pPair->AddMenuItem(this, ITEM_YES, GetString(TEXT_YES), {263, 190, 79, 32});
    yes->SetPic(CQMLive::SPRITE_MENU, 61, 0, 9);
    yes->SetSelPic(CQMLive::SPRITE_MENU, 162, 0, 9);
    yes->SetFont(0);
}

QMLiveStateChatInvitation::~QMLiveStateChatInvitation() {
    delete m_pPair;
    // Accept may already have registered a successor overlay, so the pointer is cleared only while
    // it still names this one.
    if (m_pLive && m_pLive->GetInvitation() == this) m_pLive->SetInvitation(nullptr);
}

// Returns false on a full queue and then stores nothing and sends no rejection. Null strings are
// kept as empty ones.
bool QMLiveStateChatInvitation::PushInvitation(const char* room, const char* invitor, const char* reason) {
    if (QueueLength() >= MAX_QUEUE) return false;
    InvitorInfo i;
    i.room = room ? room : "";
    i.invitor = invitor ? invitor : "";
    i.reason = reason ? reason : "";
    // m_nNewest is the index of the last entry, one less than the size. With m_nNewest at 1 the
    // queue is held to 2 entries, the push makes it 3 and the index becomes 2.
    m_Queue.resize(static_cast<size_t>(m_nNewest + 1));
    m_Queue.push_back(i);
    ++m_nNewest;
    ShowNewest();
    return true;
}

void QMLiveStateChatInvitation::PopInvitation() {
    if (m_nNewest < 0) return;
    m_Queue.pop_back();
    --m_nNewest;
    ShowNewest();
}

void QMLiveStateChatInvitation::ShowNewest() {
    // Any change of the queue withdraws a pending game question, so a second yes can't be applied
    // to an invitation the user has not seen.
    m_bGameQuestion = 0;
    const InvitorInfo* newest = Newest();
    if (!newest) return;
    char text[MAX_TEXT + 1], title[160];
    std::snprintf(text, sizeof text, "%s%s\n%s", GetString(TEXT_FROM), newest->invitor.c_str(), newest->reason.c_str());
    // The number is the count of waiting invitations, so with three queued the title ends in
    // "(3)". Overlong text is cut by snprintf and stays terminated.
    std::snprintf(title, sizeof title, "%s(%d)",
                  GetString(IsGameInvitation(newest->room) ? TEXT_GAME_TITLE : TEXT_TITLE), QueueLength());
    m_pMessageBox->SetTitle(title);
    m_pMessageBox->SetText(text);
}

// The newest is answered: the next one shows, or the overlay goes.
void QMLiveStateChatInvitation::Done() {
    PopInvitation();
    // Pops only while this is the current state; if another one is on top, SwitchState makes the
    // same check later.
    if (QueueLength() == 0 && m_pHost && m_pHost->GetCurState() == this) m_pHost->PopQMLiveState(true);
}

void QMLiveStateChatInvitation::Accept() {
    // A copy, since PopInvitation destroys the queue entry while the room name may still be
    // needed. Newest() must not be null here, which OnMenuItemClicked checks.
    const InvitorInfo invitation = *Newest();
    const char* nick = m_qm_user ? m_qm_user->getUserName() : "";
    if (IsGameInvitation(invitation.room)) {
        // Accepting leaves the service for the match: the user says so once more first.
        if (!m_bGameQuestion) {
            char text[160];
            std::snprintf(text, sizeof text, "%s\n%s", GetString(TEXT_GAME_TITLE), GetString(TEXT_LOG_OUT));
            m_pMessageBox->SetTitle(GetString(TEXT_CONFIRM));
            m_pMessageBox->SetText(text);
            m_bGameQuestion = 1;
            return;
        }
        m_bGameQuestion = 0;
        CancelRequest();
        RegisterOnlineObject();
        // Set before the logout is sent, because the reply handlers ignore a logout result unless
        // this flag is up.
        m_bWaiting = 1;
        if (m_qm_login) m_qm_login->SendLogout();
        return;
    }
    QMLiveStateChat* chat = m_pLive ? static_cast<QMLiveStateChat*>(m_pLive->GetChatState()) : nullptr;
    if (chat) {
        // With 8 rooms open the invitation is rejected at once, but its entry stays queued until
        // the notice is pressed away and HandleEvent calls Done.
        if (chat->RoomCount() >= QMLiveStateChat::MAX_ROOMS) {
            if (m_qm_chat) m_qm_chat->RejectRoomInvitation(invitation.room.c_str(), invitation.invitor.c_str(), nick);
            m_pMessageBox->SetTitle(GetString(TEXT_CONFIRM));
            m_pMessageBox->SetText(GetString(TEXT_ROOMS_FULL));
            m_bNotice = 1;
            return;
        }
        // An invitation to a room already joined is not accepted again, only removed.
        if (!chat->IsInRoom(invitation.room.c_str()) && m_qm_chat)
            if (QMVarnetChatRoom* room = m_qm_chat->AcceptRoomInvitation(invitation.room.c_str(), nick))
                chat->AddChatRoom(room);
        Done();
        return;
    }
    QMVarnetChatRoom* room = m_qm_chat ? m_qm_chat->AcceptRoomInvitation(invitation.room.c_str(), nick) : nullptr;
    PopInvitation();
    QMLiveStateChatInvitation* rest = nullptr;
    if (QueueLength() > 0) {
        // A new overlay takes the others, over the chat.
        rest = new QMLiveStateChatInvitation(m_pLive, nullptr);
        // Pushed from oldest to newest, so the new overlay shows the same invitation on top as
        // this one would.
        for (const InvitorInfo& i : m_Queue) rest->PushInvitation(i.room.c_str(), i.invitor.c_str(), i.reason.c_str());
    }
    // Must come before this overlay is popped: its destructor then finds another overlay
    // registered and leaves the pointer alone.
    if (m_pLive) m_pLive->SetInvitation(rest);
    if (!m_pHost) return;
    m_pHost->PopQMLiveState(false);
    if (room) {
        QMLiveStateChat* screen = new QMLiveStateChat(m_pHost, room);
        if (m_pHost->PushQMLiveState(screen)) screen->RegisterOnlineObject();
    }
    if (rest) {
        // Asked only after the chat screen was pushed, so that the remaining invitations go on top
        // of it. If joining gave no room, they go over whatever is current.
        rest->SetLastState(m_pHost->GetCurState());
        if (m_pHost->PushQMLiveState(rest)) rest->RegisterOnlineObject();
    }
}

void QMLiveStateChatInvitation::OnMenuItemClicked(int id) {
    if (!Newest() || m_bWaiting) return;
    if (id == ITEM_YES) {
        Accept();
        return;
    }
    if (id != ITEM_NO) return;
    // No to the second question only returns to the invitation itself, which stays queued and
    // unanswered.
    if (m_bGameQuestion) {
        ShowNewest();
        return;
    }
    // A reference into the queue, valid until Done pops the entry, so the rejection is sent first.
    const InvitorInfo& i = *Newest();
    if (m_qm_chat)
        m_qm_chat->RejectRoomInvitation(i.room.c_str(), i.invitor.c_str(), m_qm_user ? m_qm_user->getUserName() : "");
    Done();
}

void QMLiveStateChatInvitation::OnRequestSuccess(int id, char* text, int length) {
    if (id != REQUEST_LOGOUT || !m_bWaiting) {
        QMLiveState::OnRequestSuccess(id, text, length);
        return;
    }
    m_bWaiting = 0;
    Done();
}

// A failed logout is treated like a successful one: the wait ends and the invitation is dropped.
void QMLiveStateChatInvitation::OnRequestFailure(int id, int code) {
    if (id != REQUEST_LOGOUT || !m_bWaiting) {
        QMLiveState::OnRequestFailure(id, code);
        return;
    }
    m_bWaiting = 0;
    Done();
}

// Returns 1 on every path, even when the event did nothing, as during the wait for the logout.
int QMLiveStateChatInvitation::HandleEvent(const _event& e) {
    if (m_bWaiting) return 1;
    if (m_bNotice) {
        if (e.nState == _event::STATE_PRESSED) {
            m_bNotice = 0;
            Done();
        }
        return 1;
    }
    m_pPair->HandleEvent(e);
    return 1;
}

void QMLiveStateChatInvitation::SwitchState() {
    if (QueueLength() == 0 && m_pHost && m_pHost->GetCurState() == this) m_pHost->PopQMLiveState(true);
}

int QMLiveStateChatInvitation::UpdateAnimation() {
    m_pPair->Update();
    return QMLiveState::UpdateAnimation();
}

void QMLiveStateChatInvitation::Paint() {
    // Painted from back to front; the test against this keeps Paint from calling itself without
    // end.
    if (m_pBelow && m_pBelow != this) m_pBelow->Paint();
    DimScreen();
    if (CGraphics* g = m_pHost ? m_pHost->GetGraphics() : nullptr) g->m_nColor = 0xFFFFFFFFu;
    if (m_bWaiting) {
        PaintLoading();
        return;
    }
    m_pMessageBox->Repaint(m_pHost);
    if (!m_bNotice) m_pPair->Repaint(m_pHost);
}
