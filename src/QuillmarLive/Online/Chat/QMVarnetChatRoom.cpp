/*
 * Wraps one gloox room and registers itself with the chat client for as long as both exist.
 * Joining, leaving, inviting and sending go out through m_pRoom, while presence events come back
 * into the participant and occupant lists, which no outgoing call changes. m_pRoom is created only
 * when the client already has its gloox connection. It is non-null only while m_pChat is non-null
 * too.
 */
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"
#include <gloox/client.h>
#include <gloox/dataform.h>
#include <gloox/message.h>
#include <gloox/mucroom.h>
#include <algorithm>
#include <cstdio>
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatHandlers.h"
#include "QuillmarLive/Online/Common/XP_API.h"

QMVarnetChatRoom::QMVarnetChatRoom(QMVarnetChat* chat, const char* roomJid, const char* name, const char* nick)
    : m_pChat(chat), m_name(name ? name : ""), m_jid(roomJid ? roomJid : "") {
    if (!m_pChat) return;
    m_pChat->AddRoom(this);
    if (gloox::Client* client = m_pChat->GetClient()) {
        QMVarnetChatRoomHandler* handler = m_pChat->GetRoomHandler();
        // The nickname is the resource part of the JID, as in room@service/nick. One handler
        // object serves as both the room handler and the configuration handler.
        m_pRoom = new gloox::MUCRoom(client, gloox::JID(m_jid + "/" + (nick ? nick : "")), handler, handler);
    }
}

QMVarnetChatRoom::~QMVarnetChatRoom() {
    if (!m_pChat) return;
    m_pChat->RemoveRoom(this);
    m_pChat->RetireRoom(m_pRoom);
}

// The gloox room is handed over before its pointer is cleared. With chatGone the client pointer
// goes too, so that the destructor later skips RemoveRoom on a client that no longer exists.
void QMVarnetChatRoom::Detach(bool chatGone) {
    if (m_pChat) m_pChat->RetireRoom(m_pRoom);
    m_pRoom = nullptr;
    if (chatGone) m_pChat = nullptr;
}

void QMVarnetChatRoom::Join() {
    if (m_pRoom) m_pRoom->join();
}

void QMVarnetChatRoom::Leave() {
    if (!m_pRoom) return;
    if (m_pChat && m_pChat->IsLoggedIn()) {
        m_pRoom->leave("");
        return;
    }
    // Logged out: the room is let go of without a word; its connection is gone.
    m_pChat->RetireRoom(m_pRoom);
    m_pRoom = nullptr;
}

void QMVarnetChatRoom::Invite(const char* user, const char* reason) {
    if (!m_pRoom || !m_pChat || !m_pChat->IsLoggedIn() || !user || !m_pChat->GetChatDomain()) return;
    char invitee[QMVarnetChat::kJidBytes];
    const int n = std::snprintf(invitee, sizeof invitee, "%s@%s", user, m_pChat->GetChatDomain());
    // A name that does not fit together with its domain is refused whole, since a cut JID could
    // name somebody else.
    if (n < 0 || n >= QMVarnetChat::kJidBytes) return;
    const gloox::JID jid(invitee);
    if (!jid) return;
    if (m_bCreated) {
        // The room admits only its members: the invitee becomes one before the invitation goes.
        gloox::MUCListItemList members;
        members.push_back(gloox::MUCListItem(jid, gloox::RoleInvalid, gloox::AffiliationMember, ""));
        m_pRoom->storeList(members, gloox::StoreMemberList);
    }
    m_pRoom->invite(jid, reason ? reason : "");
}

void QMVarnetChatRoom::Decline(const char* roomJid, const char* invitor, const char* nick) {
    if (!m_pChat || !m_pChat->GetClient() || !roomJid || !invitor) return;
    // The invitor comes as the name before "@": the invitation travels back to name@chat domain.
    std::string to = invitor;
    if (to.find('@') == std::string::npos && m_pChat->GetChatDomain())
        to += std::string("@") + m_pChat->GetChatDomain();
    gloox::Message* decline = gloox::MUCRoom::declineInvitation(
        gloox::JID(std::string(roomJid) + "/" + (nick ? nick : "")), gloox::JID(to), "");
    if (!decline) return;
    m_pChat->GetClient()->send(*decline);
    delete decline;
}

void QMVarnetChatRoom::SendChatMessage(const char* text) {
    if (m_pRoom && text) m_pRoom->send(text);
}

void QMVarnetChatRoom::OnParticipantPresence(const char* nick, int value) {
    if (!nick) return;
    const int at = FindParticipant(nick);
    // For example, 1 adds a new nickname, a later 3 changes its value to 3, and 5 removes it.
    if (value == 1) {
        if (at < 0) m_participants.push_back({nick, value});
    } else if (value >= 2 && value <= 4) {
        if (at >= 0) m_participants[static_cast<size_t>(at)].value = value;
    } else if (value == 5) {
        RemoveParticipant(nick);
    }
}

// The pointer belongs to the participant's entry, so it must not be kept across a call that adds
// or removes participants.
const char* QMVarnetChatRoom::GetParticipant(int n) const {
    return n >= 0 && n < GetParticipantCount() ? m_participants[static_cast<size_t>(n)].nick.c_str() : nullptr;
}

int QMVarnetChatRoom::GetParticipantValue(int n) const {
    return n >= 0 && n < GetParticipantCount() ? m_participants[static_cast<size_t>(n)].value : 0;
}

int QMVarnetChatRoom::FindParticipant(const char* nick) const {
    for (size_t i = 0; nick && i < m_participants.size(); ++i)
        if (m_participants[i].nick == nick) return static_cast<int>(i);
    return -1;
}

void QMVarnetChatRoom::RemoveParticipant(const char* nick) {
    const int at = FindParticipant(nick);
    // Participants after the removed one move down by one index, so indexes obtained earlier no
    // longer hold.
    if (at >= 0) m_participants.erase(m_participants.begin() + at);
}

void QMVarnetChatRoom::OnOccupant(const std::string& bareJid, bool present) {
    if (present) {
        // A JID seen again while present is not inserted twice, so HasOccupant turns false at its
        // first departure.
        if (!HasOccupant(bareJid)) m_occupants.insert(bareJid);
    } else {
        m_occupants.erase(bareJid);
    }
}
