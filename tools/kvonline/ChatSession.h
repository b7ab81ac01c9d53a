// kvonline's chat commands: the game's chat client against the chat server of "oconf.bar", every
// observer call printed. "chat-listen" (and a chat-login that ends the command line) goes on polling
// and takes further commands from standard input, a line a command; a line that is no command is said
// in the current room.
#pragma once
#include <cstdio>
#include <string>
#include <vector>
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"

class QMVarnetChatRoom;

class ChatSession : public QMVarnetObserver {
public:
    explicit ChatSession(FILE* out);
    ~ChatSession() override;
    static const char* const kUsage;

    // Runs one chat command; false for one it does not know. last: nothing follows on the command line.
    bool Run(const std::vector<std::string>& a, bool last);
    bool failed() const { return m_failed; }

private:
    // Polls as frames would until done() or the time is up (ms); whether done() came true.
    template <class F>
    bool Poll(F done, int ms);
    // Polls for seconds (forever with 0), taking commands from standard input until it ends; stops at
    // a disconnect.
    void Listen(int seconds);
    bool RunLine(const std::string& line);
    QMVarnetChatRoom* Current() const { return m_rooms.empty() ? nullptr : m_rooms.back(); }
    QMVarnetChatRoom* Joined(QMVarnetChatRoom* room);

    void OnChatConnected() override;
    void OnChatDisconnect(int code) override;
    void OnChatRosterPresence(const char* jid, const char* name, const char* group, int presence) override;
    void OnChatAddBuddy(const char* jid) override;
    void OnChatRemoveBuddy(const char* jid) override;
    void OnChatBuddyRequest(const char* jid, const char* message) override;
    void OnChatRoomInvitation(const char* room, const char* invitor, const char* reason, const char* password) override;
    void OnChatRoomMessage(const char* room, const char* from, const char* text) override;
    void OnChatRoomFound(const char* name, const char* jid) override;
    void OnChatRoomPresence(const char* room, const char* who, int presence) override;
    void OnChatRoomConfigResult(const char* room, bool success) override;

    FILE* m_out;
    QMVarnetChat m_chat;
    std::vector<QMVarnetChatRoom*> m_rooms;  // the last is current
    std::string m_user;
    char m_lowerUser[QMVarnetChat::kJidBytes] = {};
    std::string m_lastRoom, m_lastInvitor;  // of the last invitation shown
    bool m_connected = false, m_disconnected = false, m_failed = false;
    int m_joined = 0;  // own presences seen in rooms
};
