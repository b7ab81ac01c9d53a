// The chat client's gloox handlers, made at login: one-to-one sessions (ignored), rooms and their
// configuration and invitations, discovery results, and gloox's own log. They turn gloox's callbacks
// into calls of the chat client's room observer.
#pragma once
#include <gloox/discohandler.h>
#include <gloox/loghandler.h>
#include <gloox/messagesessionhandler.h>
#include <gloox/mucinvitationhandler.h>
#include <gloox/mucroomconfighandler.h>
#include <gloox/mucroomhandler.h>
#include <string>
#include <vector>

class QMVarnetChat;

// Offered one-to-one sessions reach no observer; they are handed back to gloox on the next frame, so
// that senders cannot make them pile up.
class QMVarnetChatSessionHandler : public gloox::MessageSessionHandler {
public:
    explicit QMVarnetChatSessionHandler(gloox::ClientBase* client) : m_pClient(client) {}
    void handleMessageSession(gloox::MessageSession* session) override;
    void DisposeIgnored();

private:
    gloox::ClientBase* m_pClient;
    std::vector<gloox::MessageSession*> m_ignored;
};

class QMVarnetChatRoomHandler : public gloox::MUCRoomHandler,
                                public gloox::MUCRoomConfigHandler,
                                public gloox::MUCInvitationHandler {
public:
    QMVarnetChatRoomHandler(QMVarnetChat* chat, gloox::ClientBase* client)
        : gloox::MUCInvitationHandler(client), m_pChat(chat) {}
    // name@service of a gloox room.
    static std::string RoomJid(const gloox::MUCRoom* room);

    void handleMUCParticipantPresence(gloox::MUCRoom* room, const gloox::MUCRoomParticipant participant,
                                      const gloox::Presence& presence) override;
    void handleMUCMessage(gloox::MUCRoom* room, const gloox::Message& msg, bool priv) override;
    bool handleMUCRoomCreation(gloox::MUCRoom* room) override;
    void handleMUCSubject(gloox::MUCRoom* room, const std::string& nick, const std::string& subject) override;
    void handleMUCInviteDecline(gloox::MUCRoom* room, const gloox::JID& invitee, const std::string& reason) override;
    void handleMUCError(gloox::MUCRoom* room, gloox::StanzaError error) override;
    void handleMUCInfo(gloox::MUCRoom* room, int features, const std::string& name,
                       const gloox::DataForm* infoForm) override;
    void handleMUCItems(gloox::MUCRoom* room, const gloox::Disco::ItemList& items) override;

    void handleMUCConfigList(gloox::MUCRoom* room, const gloox::MUCListItemList& items,
                             gloox::MUCOperation operation) override;
    void handleMUCConfigForm(gloox::MUCRoom* room, const gloox::DataForm& form) override;
    void handleMUCConfigResult(gloox::MUCRoom* room, bool success, gloox::MUCOperation operation) override;
    void handleMUCRequest(gloox::MUCRoom* room, const gloox::DataForm& form) override;

    void handleMUCInvitation(const gloox::JID& room, const gloox::JID& from, const std::string& reason,
                             const std::string& body, const std::string& password, bool cont,
                             const std::string& thread) override;

private:
    QMVarnetChat* m_pChat;
};

class QMVarnetChatDiscoHandler : public gloox::DiscoHandler {
public:
    explicit QMVarnetChatDiscoHandler(QMVarnetChat* chat) : m_pChat(chat) {}
    void handleDiscoInfo(const gloox::JID& from, const gloox::Disco::Info& info, int context) override;
    void handleDiscoItems(const gloox::JID& from, const gloox::Disco::Items& items, int context) override;
    void handleDiscoError(const gloox::JID& from, const gloox::Error* error, int context) override;

private:
    QMVarnetChat* m_pChat;
};

// gloox's warnings and errors go to the debug output. Its debug level is never passed on: it shows
// the stream, and the stream carries the password at login.
class QMVarnetChatLog : public gloox::LogHandler {
public:
    void handleLog(gloox::LogLevel level, gloox::LogArea area, const std::string& message) override;
};
