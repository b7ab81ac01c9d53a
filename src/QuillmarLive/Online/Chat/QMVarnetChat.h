// The community service's chat client over XMPP (gloox): logs in with the service account, keeps the
// connection alive, creates and joins rooms, answers invitations and subscription requests, and hands
// every event to the current screen. The screens share one; it is polled once a frame (Update).
#pragma once
#include <gloox/connectionlistener.h>
#include <gloox/presence.h>
#include <gloox/rosterlistener.h>
#include <string>
#include <vector>

class QMVarnetObserver;
class QMVarnetChatRoom;
class QMVarnetChatSessionHandler;
class QMVarnetChatRoomHandler;
class QMVarnetChatDiscoHandler;
class QMVarnetChatLog;
namespace gloox {
class Client;
class MUCRoom;
}  // namespace gloox

class QMVarnetChat : public gloox::ConnectionListener, private gloox::RosterListener {
public:
    static const unsigned kKeepAliveMs = 180000;  // whitespace after this long without sending
    static const int kReceiveTimeoutUs = 10;      // one receive call of a frame
    static const int kJidBytes = 128;             // a JID this client forms
    static const int kNameBytes = 128;            // the invitor's name of an invitation
    static const char* const kResource;           // "QMVarnetChat"
    static const char* const kSystemCAFile;       // the system's trust store, when none is configured

    QMVarnetChat();
    ~QMVarnetChat() override;
    QMVarnetChat(const QMVarnetChat&) = delete;
    QMVarnetChat& operator=(const QMVarnetChat&) = delete;

    // Reads the chat keys of "oconf.bar": ChatServer, ChatPort, ChatDomian, ChatRoomDomian, ChatCAFile.
    void LoadConfig();
    // Starts connecting with the service's name and password; a login that cannot start reports
    // OnChatDisconnect at once.
    void Login(const char* user, const char* password);
    void Update();
    void Logout();
    // A new room, joined at once; the caller owns it. Null when not logged in or the JID would not fit.
    QMVarnetChatRoom* CreateChatRoom(const char* name, const char* nick);
    QMVarnetChatRoom* AcceptRoomInvitation(const char* roomJid, const char* nick);
    void RejectRoomInvitation(const char* roomJid, const char* invitor, const char* nick);
    void AcceptBuddyRequest(const char* jid, const char* nick, const char* group);
    // Copies text with A-Z turned to a-z into out (outSize bytes); false when it would not fit.
    static bool ToLower(const char* text, char* out, int outSize);
    // The presence value passed to observers; 0 for a presence that is not passed.
    static int PresenceValue(gloox::Presence::PresenceType presence);

    bool IsLoggedIn() const { return m_bLoggedIn; }
    int GetLastConnectionError() const { return m_nLastError; }
    const char* GetChatDomain() const { return m_szChatDomain; }
    const char* GetRoomDomain() const { return m_szRoomDomain; }
    // The XMPP connection while logged in (rooms are made on it); null otherwise.
    gloox::Client* GetClient() const { return m_pClient; }
    QMVarnetChatRoomHandler* GetRoomHandler() const { return m_pRoomHandler; }

    // gloox::ConnectionListener.
    void onConnect() override;
    void onDisconnect(gloox::ConnectionError e) override;
    bool onTLSConnect(const gloox::CertInfo& info) override;

    // A room registers itself while it lives, so that logging out can let go of its gloox room first.
    void AddRoom(QMVarnetChatRoom* room);
    void RemoveRoom(QMVarnetChatRoom* room);
    QMVarnetChatRoom* FindRoom(const gloox::MUCRoom* room) const;
    // Deletes a gloox room now, or after the receive call of this frame when inside it (its own
    // callback may be what lets go of it).
    void RetireRoom(gloox::MUCRoom* room);
    // Whether an invitation from this bare JID may be shown: a contact of the roster, or someone in a
    // room the user is in.
    bool IsKnownInvitor(const std::string& bareJid) const;
    // Whether this bare JID is a contact of the roster (a friend of the service).
    bool IsContact(const std::string& bareJid) const;

    QMVarnetObserver* m_pChatObserver = nullptr;  // chat events; not owned
    QMVarnetObserver* m_pRoomObserver = nullptr;  // room events; not owned

    // Subscription requests the user made and that are accepted when the other side asks back.
    struct BuddyRequest {
        std::string jid, nick, group;
    };
    std::vector<BuddyRequest> m_buddyRequests;

private:
    // gloox::RosterListener.
    void handleItemAdded(const gloox::JID& jid) override;
    void handleItemSubscribed(const gloox::JID& jid) override;
    void handleItemRemoved(const gloox::JID& jid) override;
    void handleItemUpdated(const gloox::JID& jid) override;
    void handleItemUnsubscribed(const gloox::JID& jid) override;
    void handleRoster(const gloox::Roster& roster) override;
    void handleRosterPresence(const gloox::RosterItem& item, const std::string& resource,
                              gloox::Presence::PresenceType presence, const std::string& msg) override;
    void handleSelfPresence(const gloox::RosterItem& item, const std::string& resource,
                            gloox::Presence::PresenceType presence, const std::string& msg) override;
    bool handleSubscriptionRequest(const gloox::JID& jid, const std::string& msg) override;
    bool handleUnsubscriptionRequest(const gloox::JID& jid, const std::string& msg) override;
    void handleNonrosterPresence(const gloox::Presence& presence) override;
    void handleRosterError(const gloox::IQ& iq) override;

    // Refuses a login that cannot start: logs why and reports the disconnect.
    void RefuseLogin(const char* why);
    void DeleteRetiredRooms();

    char* m_szChatDomain = nullptr;
    char* m_szRoomDomain = nullptr;
    char* m_szServer = nullptr;  // null when not configured
    int m_nPort = -1;            // -1: gloox finds the port (DNS SRV)
    std::string m_caFile;        // empty: the system's trust store

    gloox::Client* m_pClient = nullptr;
    QMVarnetChatSessionHandler* m_pSessionHandler = nullptr;
    QMVarnetChatRoomHandler* m_pRoomHandler = nullptr;
    QMVarnetChatDiscoHandler* m_pDiscoHandler = nullptr;
    QMVarnetChatLog* m_pLog = nullptr;
    int m_nLastError = 0;
    bool m_bLoggedIn = false;
    unsigned int m_nLastSendTime = 0;  // ms
    std::vector<QMVarnetChatRoom*> m_rooms;
    std::vector<gloox::MUCRoom*> m_retiredRooms;
    int m_nUpdateDepth = 0;  // inside Update's receive call
    bool m_bLogoutPending = false;
};
