/*
 * Keeps one XMPP connection through gloox and turns its events into calls on the chat observer.
 * Login builds the client, its handlers and the TLS object; after that Update has to be called
 * regularly, because its receive call reads the incoming data and runs the callbacks further down.
 * Such a callback may log out or let go of a room while gloox is still on the stack, so
 * m_nUpdateDepth makes Logout and RetireRoom put the deletion off until that call is over. Rooms
 * are listed in m_rooms and are detached before the client is deleted.
 */
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include <gloox/client.h>
#include <gloox/disco.h>
#include <gloox/message.h>
#include <gloox/mucroom.h>
#include <gloox/rostermanager.h>
#include <gloox/tlsdefault.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "QuillmarLive/Online/Chat/QMVarnetChatHandlers.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"

const char* const QMVarnetChat::kResource = "QMVarnetChat";
const char* const QMVarnetChat::kSystemCAFile = "/etc/ssl/certs/ca-certificates.crt";

namespace {

// An empty value becomes null, so "not configured" is a plain null test elsewhere. The field must
// hold null or an array from XP_API_STRNEW, because the old one is freed here.
void Replace(char*& field, const std::string& value) {
    delete[] field;
    field = value.empty() ? nullptr : XP_API_STRNEW(value.c_str());
}

// Only spaces at the end go; leading spaces and tabs stay. The port check below needs this, as it
// refuses any character left after the digits.
std::string Trimmed(std::string value) {
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return value;
}

// A CA file named by the settings: an absolute path without "..", so that the settings cannot point
// the trust anywhere by a relative walk.
bool IsPlainAbsolutePath(const std::string& path) {
    // "/a/../b" fails the search and "/a/.." fails the comparison of the last three characters. A
    // path shorter than three characters is compared from 0, which keeps the start position in
    // range.
    return !path.empty() && path[0] == '/' && path.find("/../") == std::string::npos &&
           path.compare(path.size() >= 3 ? path.size() - 3 : 0, 3, "/..") != 0;
}

}  // namespace

QMVarnetChat::QMVarnetChat() { LoadConfig(); }

QMVarnetChat::~QMVarnetChat() {
    // At this point the rooms are only detached from the client. The loop that follows cuts them
    // off from this object too, since their owners may keep them longer.
    Logout();
    // Rooms that outlive the client no longer reach it.
    for (QMVarnetChatRoom* room : m_rooms) room->Detach(true);
    m_rooms.clear();
    delete[] m_szChatDomain;
    delete[] m_szRoomDomain;
    delete[] m_szServer;
}

void QMVarnetChat::LoadConfig() {
    std::vector<std::pair<std::string, std::string>> settings;
    // When the settings cannot be read, the fields keep what they had: null domains, which make
    // Login refuse, and port -1.
    if (!QMVarnetWebComponent::ReadConfig(settings, "QMVarnetChat")) return;
    for (const auto& kv : settings) {
        const std::string value = Trimmed(kv.second);
        if (kv.first == "ChatServer") {
            Replace(m_szServer, value);
        } else if (kv.first == "ChatDomian") {
            Replace(m_szChatDomain, value);
        } else if (kv.first == "ChatRoomDomian") {
            Replace(m_szRoomDomain, value);
        } else if (kv.first == "ChatPort") {
            char* stop = nullptr;
            const long port = std::strtol(value.c_str(), &stop, 10);
            // The whole text must be a number: "5222x" leaves stop at the x and is refused, and so
            // is 70000. An empty text needs its own test, because strtol would leave stop at its
            // end as if all had been read. A refused port leaves the earlier one in force.
            if (!value.empty() && !*stop && port > 0 && port <= 65535)
                m_nPort = static_cast<int>(port);
            else
                XP_DEBUG_OUT("[QMVarnetChat] load config - refused the port %s\n", value.c_str());
        } else if (kv.first == "ChatCAFile") {
            if (IsPlainAbsolutePath(value))
                m_caFile = value;
            else
                XP_DEBUG_OUT("[QMVarnetChat] load config - refused the CA file %s\n", value.c_str());
        }
    }
}

// Whenever out is usable it holds a valid string afterwards, empty on failure. The terminator
// needs a byte as well, so 128 bytes take at most 127 characters.
bool QMVarnetChat::ToLower(const char* text, char* out, int outSize) {
    if (!out || outSize <= 0) return false;
    out[0] = 0;
    if (!text) return false;
    const size_t length = std::strlen(text);
    if (length >= static_cast<size_t>(outSize)) return false;
    XP_API_TOLOWER(text, out);
    return true;
}

// Extended away shares the 3 of away. Callers take 0 as "do not pass on", and the room handler
// compares with 5 to see that somebody left, so these two numbers must not change alone.
int QMVarnetChat::PresenceValue(gloox::Presence::PresenceType presence) {
    switch (presence) {
        case gloox::Presence::Available: return 1;
        case gloox::Presence::Chat: return 2;
        case gloox::Presence::Away: return 3;
        case gloox::Presence::DND: return 4;
        case gloox::Presence::XA: return 3;
        case gloox::Presence::Unavailable: return 5;
        default: return 0;  // probes, errors and presences without a type are not passed
    }
}

// Reports only and frees nothing, so a caller that has already built the client must call Logout
// first. The observer is called from within Login, before Login returns.
void QMVarnetChat::RefuseLogin(const char* why) {
    XP_DEBUG_OUT("[QMVarnetChat] login refused: %s\n", why);
    m_bLoggedIn = false;
    if (m_pChatObserver) m_pChatObserver->OnChatDisconnect(gloox::ConnNotConnected);
}

void QMVarnetChat::Login(const char* user, const char* password) {
    if (m_pClient) Logout();
    if (!user || !*user || !password) return RefuseLogin("no user name or password");
    if (!m_szChatDomain) return RefuseLogin("no chat domain is configured");
    char name[kJidBytes], jid[kJidBytes];
    if (!ToLower(user, name, sizeof name)) return RefuseLogin("the user name is too long");
    // snprintf returns the length it wanted, so a result of 128 or more means the JID was cut. A
    // 3-letter name and a 20-letter domain give 3 + 1 + 20 + 1 + 12 = 37.
    const int n = std::snprintf(jid, sizeof jid, "%s@%s/%s", name, m_szChatDomain, kResource);
    if (n < 0 || n >= kJidBytes) return RefuseLogin("the JID would not fit");
    const gloox::JID self(jid);
    if (!self) return RefuseLogin("the user name or the chat domain is not valid in a JID");

    // Set before the connection exists, because Update receives only while this is true. It
    // therefore means that a login is under way, not that the server has accepted the password;
    // onConnect tells that.
    m_bLoggedIn = true;
    m_nLastSendTime = XP_API_GET_TIME();
    m_pClient = new gloox::Client(self, password, m_nPort);
    m_pLog = new QMVarnetChatLog();
    m_pClient->logInstance().registerLogHandler(gloox::LogLevelWarning, gloox::LogAreaAll, m_pLog);
    m_pSessionHandler = new QMVarnetChatSessionHandler(m_pClient);
    m_pRoomHandler = new QMVarnetChatRoomHandler(this, m_pClient);
    m_pDiscoHandler = new QMVarnetChatDiscoHandler(this);
    m_pClient->setPresence(gloox::Presence::Available, 5, "");
    // The host connected to may differ from the domain in the JID. Without a configured server
    // gloox looks it up from the domain.
    if (m_szServer) m_pClient->setServer(m_szServer);
    m_pClient->registerConnectionListener(this);
    m_pClient->registerMessageSessionHandler(m_pSessionHandler, gloox::Message::Chat | gloox::Message::Groupchat);
    // Subscription requests are answered later (AcceptBuddyRequest), never refused on arrival.
    m_pClient->rosterManager()->registerRosterListener(this, false);
    m_pClient->registerMUCInvitationHandler(m_pRoomHandler);
    m_pClient->disco()->setVersion("Chat", gloox::GLOOX_VERSION, "Win32");
    m_pClient->disco()->setIdentity("client", "varnet");
    m_pClient->disco()->registerDiscoHandler(m_pDiscoHandler);
    // The password goes only over a connection whose certificate the trusted CAs vouch for, for the
    // server connected to. gloox's own TLS set-up never hands its CA list to GnuTLS, so the TLS
    // object is made here with the list given to it.
    m_pClient->setTls(gloox::TLSRequired);
    // This is the name the certificate has to carry: the configured server if there is one,
    // otherwise the chat domain, matching the host chosen above.
    auto* tls = new gloox::TLSDefault(m_pClient, m_szServer ? m_szServer : m_szChatDomain);
    if (!tls->init()) {
        // Until setEncryptionImpl hands it over, the TLS object belongs to this function;
        // afterwards the client deletes it. Logout is needed here because the client and the
        // handlers already exist.
        delete tls;
        Logout();
        return RefuseLogin("TLS cannot start");
    }
    tls->setCACerts(gloox::StringList{m_caFile.empty() ? kSystemCAFile : m_caFile});
    m_pClient->setEncryptionImpl(tls);
    // With false the call does not block in a receive loop; the stream is negotiated in the
    // receive calls of Update. On failure the client object stays until the next Login, Logout or
    // the destructor.
    if (!m_pClient->connect(false)) {
        XP_DEBUG_OUT("[QMVarnetChat] Disconnected: %d\n", static_cast<int>(gloox::ConnConnectionRefused));
        m_bLoggedIn = false;
        if (m_pChatObserver) m_pChatObserver->OnChatDisconnect(gloox::ConnConnectionRefused);
    }
}

// While the depth is above zero, Logout and RetireRoom only take note of what is to be deleted.
// Anything that may run gloox callbacks belongs between the increment and the decrement.
void QMVarnetChat::Update() {
    if (!m_pClient) return;
    ++m_nUpdateDepth;
    // Must come before the receive call: the sessions collected in the previous one have had their
    // message by now, while those of the coming one have not.
    m_pSessionHandler->DisposeIgnored();
    if (m_bLoggedIn) m_nLastError = m_pClient->recv(kReceiveTimeoutUs);
    // The flag is tested again because a callback of the receive call may have ended the login.
    // The ping sends a single blank, which keeps an idle connection open.
    if (m_bLoggedIn && XP_API_GET_TIME() - m_nLastSendTime > kKeepAliveMs) {
        m_pClient->whitespacePing();
        m_nLastSendTime = XP_API_GET_TIME();
    }
    --m_nUpdateDepth;
    // The depth is back to zero, so this time Logout runs to its end. The mark is cleared first so
    // that the next Update does not log out again.
    if (m_bLogoutPending) {
        m_bLogoutPending = false;
        Logout();
    }
    // Rooms let go of in a callback can be deleted now that gloox has returned. After a postponed
    // Logout the list is already empty.
    DeleteRetiredRooms();
}

void QMVarnetChat::Logout() {
    // Cleared even when the rest is put off, so that no ping is sent and no room can be created in
    // the meantime.
    m_bLoggedIn = false;
    // A callback of the client's own receive call may log out: the client goes when the call is over.
    if (m_nUpdateDepth > 0) {
        m_bLogoutPending = true;
        return;
    }
    // The gloox rooms work on the client, so they have to go while it still exists.
    for (QMVarnetChatRoom* room : m_rooms) room->Detach(false);
    DeleteRetiredRooms();
    if (m_pClient) {
        // Removed before disconnecting, so onDisconnect does not run and a logout asked for by the
        // program is not reported as OnChatDisconnect.
        m_pClient->removeConnectionListener(this);
        m_pClient->disconnect();
    }
    // The client goes before the handlers and the log, because it holds plain pointers to them for
    // as long as it lives.
    delete m_pClient;
    m_pClient = nullptr;
    delete m_pSessionHandler;
    delete m_pRoomHandler;
    delete m_pDiscoHandler;
    delete m_pLog;
    m_pSessionHandler = nullptr;
    m_pRoomHandler = nullptr;
    m_pDiscoHandler = nullptr;
    m_pLog = nullptr;
}

// Takes over the room: the caller must not use or delete it afterwards.
void QMVarnetChat::RetireRoom(gloox::MUCRoom* room) {
    if (!room) return;
    if (m_nUpdateDepth > 0)
        m_retiredRooms.push_back(room);
    else
        delete room;
}

void QMVarnetChat::DeleteRetiredRooms() {
    std::vector<gloox::MUCRoom*> rooms;
    // Swapped out first, so the loop walks a list that nothing called by a deletion can change.
    rooms.swap(m_retiredRooms);
    for (gloox::MUCRoom* room : rooms) delete room;
}

// A room that is returned has only been asked to join; the result of Join is not looked at here.
QMVarnetChatRoom* QMVarnetChat::CreateChatRoom(const char* name, const char* nick) {
    char room[kJidBytes], who[kJidBytes], jid[kJidBytes];
    if (!m_pClient || !m_bLoggedIn) {
        XP_DEBUG_OUT("[QMVarnetChat] create room - not logged in\n");
        return nullptr;
    }
    if (!m_szRoomDomain) {
        XP_DEBUG_OUT("[QMVarnetChat] create room - no conference domain is configured\n");
        return nullptr;
    }
    const int n = ToLower(name, room, sizeof room) && ToLower(nick, who, sizeof who)
                      ? std::snprintf(jid, sizeof jid, "%s@%s", room, m_szRoomDomain)
                      : -1;
    // The order matters: when a name was refused, n is -1 and the buffers, which may not have been
    // written, are not read.
    if (n < 0 || n >= kJidBytes || !*room || !*who) {
        XP_DEBUG_OUT("[QMVarnetChat] create room - the room's JID would not fit\n");
        return nullptr;
    }
    auto* chatRoom = new QMVarnetChatRoom(this, jid, room, who);
    chatRoom->Join();
    return chatRoom;
}

QMVarnetChatRoom* QMVarnetChat::AcceptRoomInvitation(const char* roomJid, const char* nick) {
    char jid[kJidBytes], who[kJidBytes];
    if (!m_pClient || !m_bLoggedIn) {
        XP_DEBUG_OUT("[QMVarnetChat] accept invitation - not logged in\n");
        return nullptr;
    }
    const char* at =
        ToLower(roomJid, jid, sizeof jid) && ToLower(nick, who, sizeof who) ? std::strchr(jid, '@') : nullptr;
    // The part before '@' becomes the room's name, so "lobby@host" gives 5 characters, "lobby",
    // while "@host" is refused. A failed conversion leaves at null, and then who is not read.
    if (!at || at == jid || !*who) {
        XP_DEBUG_OUT("[QMVarnetChat] accept invitation - not a room JID\n");
        return nullptr;
    }
    const std::string name(jid, static_cast<size_t>(at - jid));
    auto* chatRoom = new QMVarnetChatRoom(this, jid, name.c_str(), who);
    chatRoom->Join();
    return chatRoom;
}

void QMVarnetChat::RejectRoomInvitation(const char* roomJid, const char* invitor, const char* nick) {
    char jid[kJidBytes], from[kJidBytes], who[kJidBytes];
    if (!m_pClient || !m_bLoggedIn) return;
    if (!ToLower(roomJid, jid, sizeof jid) || !ToLower(invitor, from, sizeof from) || !ToLower(nick, who, sizeof who))
        return;
    const char* at = std::strchr(jid, '@');
    const std::string name = at ? std::string(jid, static_cast<size_t>(at - jid)) : std::string(jid);
    // Declining needs a room object but no joined room, so one on the stack lives just for this
    // call. Unlike accepting, a JID without '@' is not refused; all of it serves as the name.
    QMVarnetChatRoom declining(this, jid, name.c_str(), who);
    declining.Decline(jid, from, who);
}

void QMVarnetChat::AcceptBuddyRequest(const char* jid, const char* nick, const char* group) {
    if (!m_pClient || !m_bLoggedIn || !jid) return;
    const gloox::JID contact(jid);
    if (!contact) return;
    gloox::StringList groups;
    if (group && *group) groups.push_back(group);
    // Works in both directions: the first call lets the contact see the user's presence, the
    // second asks to see the contact's.
    m_pClient->rosterManager()->ackSubscriptionRequest(contact, true);
    m_pClient->rosterManager()->subscribe(contact, nick ? nick : "", groups, "");
}

void QMVarnetChat::AddRoom(QMVarnetChatRoom* room) { m_rooms.push_back(room); }

void QMVarnetChat::RemoveRoom(QMVarnetChatRoom* room) {
    m_rooms.erase(std::remove(m_rooms.begin(), m_rooms.end(), room), m_rooms.end());
}

QMVarnetChatRoom* QMVarnetChat::FindRoom(const gloox::MUCRoom* room) const {
    for (QMVarnetChatRoom* r : m_rooms)
        if (r->GetMUCRoom() == room) return r;
    return nullptr;
}

bool QMVarnetChat::IsContact(const std::string& bareJid) const {
    if (!m_pClient) return false;
    if (gloox::RosterItem* item = m_pClient->rosterManager()->getRosterItem(gloox::JID(bareJid))) {
        // A request that is merely pending, in either direction, does not count. Nobody becomes a
        // contact just by asking.
        switch (item->subscription()) {
            case gloox::S10nTo:
            case gloox::S10nToIn:
            case gloox::S10nFrom:
            case gloox::S10nFromOut:
            case gloox::S10nBoth: return true;
            default: break;
        }
    }
    return false;
}

bool QMVarnetChat::IsKnownInvitor(const std::string& bareJid) const {
    if (!m_pClient) return false;
    if (IsContact(bareJid)) return true;
    // Covers people who share a room with the user without being in the roster. The occupants come
    // from the room handler, which records them by bare JID.
    for (QMVarnetChatRoom* room : m_rooms)
        if (room->HasOccupant(bareJid)) return true;
    return false;
}

void QMVarnetChat::onConnect() {
    XP_DEBUG_OUT("[QMVarnetChat] Connected!!!\n");
    if (m_pChatObserver) m_pChatObserver->OnChatConnected();
}

// Stops the receiving but leaves the client in place, as this may run inside its own receive call.
// An observer may call Logout from here; within Update that is put off.
void QMVarnetChat::onDisconnect(gloox::ConnectionError e) {
    XP_DEBUG_OUT("[QMVarnetChat] Disconnected: %d\n", static_cast<int>(e));
    m_bLoggedIn = false;
    if (e == gloox::ConnAuthenticationFailed && m_pClient)
        XP_DEBUG_OUT("[QMVarnetChat] auth failed. reason: %d\n", static_cast<int>(m_pClient->authError()));
    if (m_pChatObserver) m_pChatObserver->OnChatDisconnect(e);
}

// Runs after the TLS handshake and before the password is sent; returning false ends the
// connection. The status is a set of flags, so a single problem, such as an expired certificate or
// a wrong name, is enough to refuse.
bool QMVarnetChat::onTLSConnect(const gloox::CertInfo& info) {
    XP_DEBUG_OUT("[QMVarnetChat] certificate status %d, issuer %s, peer %s\n", info.status, info.issuer.c_str(),
                 info.server.c_str());
    XP_DEBUG_OUT("[QMVarnetChat] protocol %s, MAC %s, cipher %s, compression %s\n", info.protocol.c_str(),
                 info.mac.c_str(), info.cipher.c_str(), info.compression.c_str());
    // gloox's chain flag is not filled in usefully (it checks against no CA): the status holds the
    // verification against the trusted CAs and the name check.
    const bool trusted = info.status == gloox::CertOk;
    if (!trusted) XP_DEBUG_OUT("[QMVarnetChat] certificate refused: the login ends\n");
    return trusted;
}

void QMVarnetChat::handleItemAdded(const gloox::JID& jid) {
    XP_DEBUG_OUT("[QMVarnetChat] roster item added: %s\n", jid.bare().c_str());
}

void QMVarnetChat::handleItemSubscribed(const gloox::JID& jid) {
    // The text belongs to a temporary string that ends with this call, so an observer has to copy
    // what it wants to keep.
    if (m_pChatObserver) m_pChatObserver->OnChatAddBuddy(jid.bare().c_str());
}

void QMVarnetChat::handleItemRemoved(const gloox::JID& jid) {
    if (m_pChatObserver) m_pChatObserver->OnChatRemoveBuddy(jid.bare().c_str());
}

void QMVarnetChat::handleItemUpdated(const gloox::JID& jid) {
    XP_DEBUG_OUT("[QMVarnetChat] roster item updated: %s\n", jid.bare().c_str());
}

void QMVarnetChat::handleItemUnsubscribed(const gloox::JID& jid) {
    XP_DEBUG_OUT("[QMVarnetChat] roster item unsubscribed: %s\n", jid.bare().c_str());
}

void QMVarnetChat::handleRoster(const gloox::Roster& roster) {
    XP_DEBUG_OUT("[QMVarnetChat] roster of %d contacts\n", static_cast<int>(roster.size()));
}

void QMVarnetChat::handleRosterPresence(const gloox::RosterItem& item, const std::string& resource,
                                        gloox::Presence::PresenceType presence, const std::string&) {
    const int value = PresenceValue(presence);
    XP_DEBUG_OUT("[QMVarnetChat] presence of %s/%s: %d\n", item.jidJID().bare().c_str(), resource.c_str(), value);
    if (!value || !m_pChatObserver) return;
    // A contact in two groups is reported twice with the same value, once under each group.
    gloox::StringList groups = item.groups();
    // A contact in no group is still shown once.
    if (groups.empty()) groups.push_back("");
    for (const std::string& group : groups)
        m_pChatObserver->OnChatRosterPresence(item.jidJID().bare().c_str(), item.name().c_str(), group.c_str(), value);
}

void QMVarnetChat::handleSelfPresence(const gloox::RosterItem&, const std::string& resource,
                                      gloox::Presence::PresenceType presence, const std::string&) {
    XP_DEBUG_OUT("[QMVarnetChat] own presence of %s: %d\n", resource.c_str(), PresenceValue(presence));
}

// The listener was registered as asynchronous, so gloox ignores the returned value; the answer
// goes out through AcceptBuddyRequest, here or later from the screen.
bool QMVarnetChat::handleSubscriptionRequest(const gloox::JID& jid, const std::string& msg) {
    const std::string bare = jid.bare();
    for (auto it = m_buddyRequests.begin(); it != m_buddyRequests.end(); ++it) {
        if (it->jid != bare) continue;
        // Copied because erasing destroys the entry. Each noted request answers one subscription
        // and is then gone.
        const BuddyRequest request = *it;
        m_buddyRequests.erase(it);
        AcceptBuddyRequest(request.jid.c_str(), request.nick.c_str(), request.group.c_str());
        return true;
    }
    if (m_pChatObserver) m_pChatObserver->OnChatBuddyRequest(bare.c_str(), msg.c_str());
    return false;
}

bool QMVarnetChat::handleUnsubscriptionRequest(const gloox::JID& jid, const std::string&) {
    XP_DEBUG_OUT("[QMVarnetChat] unsubscription request of %s\n", jid.bare().c_str());
    return false;
}

void QMVarnetChat::handleNonrosterPresence(const gloox::Presence& presence) {
    XP_DEBUG_OUT("[QMVarnetChat] presence from outside the roster: %s\n", presence.from().full().c_str());
}

void QMVarnetChat::handleRosterError(const gloox::IQ&) { XP_DEBUG_OUT("[QMVarnetChat] roster error\n"); }
