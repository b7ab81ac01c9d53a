// What the chat tests share: the local servers (LocalServers.h), a user of the chat client whose
// observer writes down every call, and a loop that polls clients as frames would.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>
#include "FolderFixture.h"
#include "LocalServers.h"
#include "QuillmarLive/Online/Chat/QMVarnetChat.h"
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"

namespace kvtest {

// Every observer call as a line: "OnChatConnected", "OnChatDisconnect 16",
// "OnChatRoomMessage room|from|text", "OnChatRoomPresence room|who|1", ...
struct ChatUser : QMVarnetObserver {
    ChatUser() {
        chat.m_pChatObserver = this;
        chat.m_pRoomObserver = this;
    }
    QMVarnetChat chat;
    std::vector<std::string> calls;
    bool Saw(const std::string& call) const;
    // The calls that begin with prefix.
    std::vector<std::string> Starting(const std::string& prefix) const;

    void OnChatConnected() override { calls.push_back("OnChatConnected"); }
    void OnChatDisconnect(int code) override { calls.push_back("OnChatDisconnect " + std::to_string(code)); }
    void OnChatRosterPresence(const char* jid, const char* name, const char* group, int value) override;
    void OnChatAddBuddy(const char* jid) override { calls.push_back(std::string("OnChatAddBuddy ") + jid); }
    void OnChatRemoveBuddy(const char* jid) override { calls.push_back(std::string("OnChatRemoveBuddy ") + jid); }
    void OnChatBuddyRequest(const char* jid, const char* message) override;
    void OnChatRoomInvitation(const char* room, const char* invitor, const char* reason, const char* password) override;
    void OnChatRoomMessage(const char* room, const char* from, const char* text) override;
    void OnChatRoomPresence(const char* room, const char* who, int value) override;
    void OnChatRoomConfigResult(const char* room, bool success) override;
};

// A chat test: its own /Home/ (the settings) and /Res/, the host's clock under the test's hand.
class ChatFixture : public FolderFixture {
protected:
    void SetUp() override;
    void WriteConfig(const std::string& text);
    // Polls the users' clients as frames would until done() holds (at most ms of real time).
    static bool Pump(std::initializer_list<ChatUser*> users, const std::function<bool()>& done, int ms = 10000);
    // Polls for ms of real time.
    static void PumpFor(std::initializer_list<ChatUser*> users, int ms);
    // Logs the user in and waits for the answer; whether it connected.
    static bool LogIn(ChatUser& user, const std::string& name, const std::string& password);
};

}  // namespace kvtest
