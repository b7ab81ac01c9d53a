// Base of the service's request components, and the observer through which they report.
#pragma once
#include "QuillmarLive/Online/Common/XP_API.h"

// What a component and the chat client report, in slot order; an observer overrides the calls it acts
// on. The request components call the first five, the chat client the rest.
class QMVarnetObserver {
public:
    virtual ~QMVarnetObserver() {}
    // The screens' own use: never called by the components.
    virtual void OnMenuItemClicked(int) {}
    // The transport failed, or the reply was empty or malformed.
    virtual void OnNetworkError() {}
    // A request got no complete reply in time.
    virtual void OnRequestTimeout(int) {}
    // Reply "s": text is the payload (length bytes; a download's may hold zeros).
    virtual void OnRequestSuccess(int, char*, int) {}
    // Reply "e" with the server's code, or one of the component's own codes (QMVarnetWebComponent).
    virtual void OnRequestFailure(int, int) {}

    // The chat client's events (QMVarnetChat). Presence values: 1 available, 2 chat, 3 away or
    // extended away, 4 do not disturb, 5 unavailable.
    virtual void OnChatConnected() {}
    // The connection ended or never came up: gloox's connection error (16 wrong name or password).
    virtual void OnChatDisconnect(int) {}
    virtual void OnChatRoster(const char*, const char*, const char*, int) {}
    // A contact's presence (JID, name, group, value), once for each of its groups.
    virtual void OnChatRosterPresence(const char*, const char*, const char*, int) {}
    virtual void OnChatSession(char*) {}
    virtual void OnChatMessage(char*, char*) {}
    // A contact's subscription was granted, or the contact left the roster (bare JIDs).
    virtual void OnChatAddBuddy(const char*) {}
    virtual void OnChatRemoveBuddy(const char*) {}
    // Someone asks to see the user's presence (JID, message).
    virtual void OnChatBuddyRequest(const char*, const char*) {}
    // An invitation to a room (room JID, the invitor's name, reason, room password).
    virtual void OnChatRoomInvitation(const char*, const char*, const char*, const char*) {}
    // A line said in a room (room JID, the sender's nickname, text).
    virtual void OnChatRoomMessage(const char*, const char*, const char*) {}
    // A room of a discovery result (name, JID).
    virtual void OnChatRoomFound(const char*, const char*) {}
    // A participant's presence in a room (room JID, nickname, value).
    virtual void OnChatRoomPresence(const char*, const char*, int) {}
    virtual void OnChatRoomInvitationDecline(const char*, const char*, const char*) {}
    // The room's configuration was stored, or refused.
    virtual void OnChatRoomConfigResult(const char*, bool) {}
};

class QMVarnetComponent {
public:
    QMVarnetComponent() {}
    QMVarnetComponent(const QMVarnetComponent&) = delete;
    QMVarnetComponent& operator=(const QMVarnetComponent&) = delete;
    virtual ~QMVarnetComponent() { delete[] m_szUID; }
    virtual void Update() = 0;

    void RegisterObserver(QMVarnetObserver* o) { m_pObserver = o; }
    void UnregisterObserver(QMVarnetObserver* o) {
        if (m_pObserver == o) m_pObserver = nullptr;
    }
    unsigned int GetGGI() const { return m_nGGI; }
    // Keeps a copy; null clears it.
    void SetUID(const char* uid) {
        char* copy = XP_API_STRNEW(uid);
        delete[] m_szUID;
        m_szUID = copy;
    }
    const char* GetUID() const { return m_szUID; }

    QMVarnetObserver* m_pObserver = nullptr;

protected:
    unsigned int m_nGGI = 0;
    char* m_szUID = nullptr;
};
