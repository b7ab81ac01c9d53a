/*
 * Receives gloox's events about message sessions, rooms, service discovery and logging, and passes
 * on those the screens need. Room events go to m_pRoomObserver of the chat object, which may be
 * null and is tested before each use; many others are only written to the debug output. Presences
 * also keep the occupants of each room up to date, and invitations are later judged by them. The
 * callbacks run inside the client's receive call, so nothing gloox is still using may be deleted
 * in them.
 */
#include "QuillmarLive/Online/Chat/QMVarnetChatHandlers.h"
#include <gloox/clientbase.h>
#include <gloox/dataform.h>
#include <gloox/message.h>
#include <gloox/messagesession.h>
#include <gloox/mucroom.h>
#include <cstring>
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"

void QMVarnetChatSessionHandler::handleMessageSession(gloox::MessageSession* session) {
    // gloox hands the message to the session after this call, so the session stays until next frame.
    m_ignored.push_back(session);
}

// The client owns the sessions and deletes them here, so the list is emptied to keep a pointer
// from being disposed of twice. Call it outside the receive call, as Update does.
void QMVarnetChatSessionHandler::DisposeIgnored() {
    for (gloox::MessageSession* session : m_ignored) m_pClient->disposeMessageSession(session);
    m_ignored.clear();
}

// Gives the bare form, such as "lobby@host", without the user's nickname. A null room gives an
// empty string.
std::string QMVarnetChatRoomHandler::RoomJid(const gloox::MUCRoom* room) {
    return room ? room->name() + "@" + room->service() : std::string();
}

void QMVarnetChatRoomHandler::handleMUCParticipantPresence(gloox::MUCRoom* room,
                                                           const gloox::MUCRoomParticipant participant,
                                                           const gloox::Presence& presence) {
    const int value = QMVarnetChat::PresenceValue(presence.presence());
    // The real JID is present only when the room reveals who its occupants are. This comes before
    // the observer test, so the occupants are recorded even while no screen listens; 5 means the
    // person has left.
    if (participant.jid)
        if (QMVarnetChatRoom* chatRoom = m_pChat->FindRoom(room))
            chatRoom->OnOccupant(participant.jid->bare(), value != 5);
    // The nickname arrives as a JID whose resource part is the name shown in the room.
    if (!value || !participant.nick || !m_pChat->m_pRoomObserver) return;
    m_pChat->m_pRoomObserver->OnChatRoomPresence(RoomJid(room).c_str(), participant.nick->resource().c_str(), value);
}

void QMVarnetChatRoomHandler::handleMUCMessage(gloox::MUCRoom* room, const gloox::Message& msg, bool) {
    // Messages without a body carry no text to show. The sender is given by nickname, which is
    // empty when the room itself speaks; the unnamed flag for private messages is not looked at,
    // so both kinds are passed on alike.
    if (msg.body().empty() || !m_pChat->m_pRoomObserver) return;
    m_pChat->m_pRoomObserver->OnChatRoomMessage(RoomJid(room).c_str(), msg.from().resource().c_str(),
                                                msg.body().c_str());
}

bool QMVarnetChatRoomHandler::handleMUCRoomCreation(gloox::MUCRoom* room) {
    XP_DEBUG_OUT("[QMVarnetChat] room %s is new\n", RoomJid(room).c_str());
    if (QMVarnetChatRoom* chatRoom = m_pChat->FindRoom(room)) chatRoom->SetCreated();
    // Not the open default: the room admits its members only (the invitees) and shows who is who, so
    // that invitations from its occupants can be trusted. The server keeps it locked until this lands.
    auto* form = new gloox::DataForm(gloox::TypeSubmit);
    // This hidden field tells the server which kind of form it is reading, so that the two
    // settings below are understood as room configuration.
    form->addField(gloox::DataFormField::TypeHidden, "FORM_TYPE", "http://jabber.org/protocol/muc#roomconfig");
    form->addField(gloox::DataFormField::TypeBoolean, "muc#roomconfig_membersonly", "1");
    form->addField(gloox::DataFormField::TypeListSingle, "muc#roomconfig_whois", "anyone");
    // The form is handed over to gloox, which deletes it. The server's answer comes back through
    // handleMUCConfigResult.
    room->setRoomConfig(form);
    // False keeps gloox from accepting the default configuration, which would unlock the room
    // before the form is stored.
    return false;
}

void QMVarnetChatRoomHandler::handleMUCSubject(gloox::MUCRoom* room, const std::string& nick, const std::string&) {
    XP_DEBUG_OUT("[QMVarnetChat] room %s: subject set by %s\n", RoomJid(room).c_str(), nick.c_str());
}

void QMVarnetChatRoomHandler::handleMUCInviteDecline(gloox::MUCRoom* room, const gloox::JID& invitee,
                                                     const std::string& reason) {
    XP_DEBUG_OUT("[QMVarnetChat] room %s: %s declined the invitation (%s)\n", RoomJid(room).c_str(),
                 invitee.full().c_str(), reason.c_str());
}

// Errors, among them a refused join, are only logged; the observer is not told.
void QMVarnetChatRoomHandler::handleMUCError(gloox::MUCRoom* room, gloox::StanzaError error) {
    XP_DEBUG_OUT("[QMVarnetChat] room %s: error %d\n", RoomJid(room).c_str(), static_cast<int>(error));
}

void QMVarnetChatRoomHandler::handleMUCInfo(gloox::MUCRoom* room, int features, const std::string& name,
                                            const gloox::DataForm*) {
    XP_DEBUG_OUT("[QMVarnetChat] room %s: information, features %d, name %s\n", RoomJid(room).c_str(), features,
                 name.c_str());
}

void QMVarnetChatRoomHandler::handleMUCItems(gloox::MUCRoom* room, const gloox::Disco::ItemList& items) {
    XP_DEBUG_OUT("[QMVarnetChat] room %s: %d items\n", RoomJid(room).c_str(), static_cast<int>(items.size()));
}

void QMVarnetChatRoomHandler::handleMUCConfigList(gloox::MUCRoom* room, const gloox::MUCListItemList& items,
                                                  gloox::MUCOperation operation) {
    XP_DEBUG_OUT("[QMVarnetChat] room %s: list %d of %d entries\n", RoomJid(room).c_str(), static_cast<int>(operation),
                 static_cast<int>(items.size()));
}

void QMVarnetChatRoomHandler::handleMUCConfigForm(gloox::MUCRoom* room, const gloox::DataForm&) {
    XP_DEBUG_OUT("[QMVarnetChat] room %s: configuration form\n", RoomJid(room).c_str());
}

void QMVarnetChatRoomHandler::handleMUCConfigResult(gloox::MUCRoom* room, bool success, gloox::MUCOperation operation) {
    XP_DEBUG_OUT("[QMVarnetChat] room %s: configuration %d %s\n", RoomJid(room).c_str(), static_cast<int>(operation),
                 success ? "stored" : "refused");
    // The operation is not passed on, so an observer sees the result of the form sent at creation
    // and that of a later change in the same way.
    if (m_pChat->m_pRoomObserver) m_pChat->m_pRoomObserver->OnChatRoomConfigResult(RoomJid(room).c_str(), success);
}

void QMVarnetChatRoomHandler::handleMUCRequest(gloox::MUCRoom* room, const gloox::DataForm&) {
    XP_DEBUG_OUT("[QMVarnetChat] room %s: request\n", RoomJid(room).c_str());
}

// An invitation passes two tests before a screen sees it: the sender must be a contact or share a
// room with the user, and for a room whose name starts with the 9 characters "-gameinv-" must be a
// contact. One that fails is dropped without an answer to the sender.
void QMVarnetChatRoomHandler::handleMUCInvitation(const gloox::JID& room, const gloox::JID& from,
                                                  const std::string& reason, const std::string& body,
                                                  const std::string& password, bool, const std::string&) {
    // The room's password is never logged.
    XP_DEBUG_OUT("[QMVarnetChat] invitation to %s from %s: %s (%s)\n", room.bare().c_str(), from.full().c_str(),
                 reason.c_str(), body.c_str());
    if (!m_pChat->IsKnownInvitor(from.bare())) {
        XP_DEBUG_OUT("[QMVarnetChat] invitation from %s not shown: a stranger\n", from.bare().c_str());
        return;
    }
    // Accepting a game invitation logs the user out of the service: only a friend may send one.
    if (room.bare().compare(0, 9, "-gameinv-") == 0 && !m_pChat->IsContact(from.bare())) {
        XP_DEBUG_OUT("[QMVarnetChat] game invitation from %s not shown: not a friend\n", from.bare().c_str());
        return;
    }
    const std::string sender = from.full();
    // "bob@host/res" gives "bob"; without '@' the search finds nothing and the whole text is kept.
    // Names are cut to 127 characters, so that with the terminator they fit a buffer of
    // kNameBytes.
    std::string invitor = sender.substr(0, sender.find('@'));
    if (invitor.size() >= static_cast<size_t>(QMVarnetChat::kNameBytes)) invitor.resize(QMVarnetChat::kNameBytes - 1);
    if (m_pChat->m_pRoomObserver)
        m_pChat->m_pRoomObserver->OnChatRoomInvitation(room.bare().c_str(), invitor.c_str(), reason.c_str(),
                                                       password.c_str());
}

void QMVarnetChatDiscoHandler::handleDiscoInfo(const gloox::JID& from, const gloox::Disco::Info&, int) {
    XP_DEBUG_OUT("[QMVarnetChat] discovery information of %s\n", from.full().c_str());
}

void QMVarnetChatDiscoHandler::handleDiscoItems(const gloox::JID&, const gloox::Disco::Items& items, int) {
    if (!m_pChat->m_pRoomObserver) return;
    // One call for each item, with no call to mark the end; an empty list leads to none at all.
    for (const gloox::Disco::Item* item : items.items())
        m_pChat->m_pRoomObserver->OnChatRoomFound(item->name().c_str(), item->jid().full().c_str());
}

void QMVarnetChatDiscoHandler::handleDiscoError(const gloox::JID& from, const gloox::Error*, int) {
    XP_DEBUG_OUT("[QMVarnetChat] discovery error from %s\n", from.full().c_str());
}

void QMVarnetChatLog::handleLog(gloox::LogLevel level, gloox::LogArea area, const std::string& message) {
    // The XML areas carry the raw stanzas, private messages included, so they are left out
    // whatever their level.
    if (level < gloox::LogLevelWarning || (area & (gloox::LogAreaXmlIncoming | gloox::LogAreaXmlOutgoing))) return;
    XP_DEBUG_OUT("[QMVarnetChat] gloox: %s\n", message.c_str());
}
