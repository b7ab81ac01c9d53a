/*
 * Turns chat callbacks into text lines appended to a user's calls vector and drives the clients by
 * polling, so a test can wait for a line or search for it later. Pump is the shared loop: it calls
 * Update on the listed users until a condition holds or time runs out. PumpFor and LogIn are built
 * on it, and LogIn judges its result by the last line recorded.
 */
#include "ChatTestSupport.h"
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include "ToolRun.h"
#include "host/Host.h"

namespace kvtest {

bool ChatUser::Saw(const std::string& call) const {
    for (const std::string& c : calls)
        if (c == call) return true;
    return false;
}

// Matches keep the order in which the calls came; an empty prefix selects every call.
std::vector<std::string> ChatUser::Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
}

void ChatUser::OnChatRosterPresence(const char* jid, const char* name, const char* group, int value) {
    calls.push_back(std::string("OnChatRosterPresence ") + jid + "|" + name + "|" + group + "|" +
                    std::to_string(value));
}

void ChatUser::OnChatBuddyRequest(const char* jid, const char* message) {
    calls.push_back(std::string("OnChatBuddyRequest ") + jid + "|" + message);
}

void ChatUser::OnChatRoomInvitation(const char* room, const char* invitor, const char* reason, const char* password) {
    calls.push_back(std::string("OnChatRoomInvitation ") + room + "|" + invitor + "|" + reason + "|" + password);
}

void ChatUser::OnChatRoomMessage(const char* room, const char* from, const char* text) {
    calls.push_back(std::string("OnChatRoomMessage ") + room + "|" + from + "|" + text);
}

void ChatUser::OnChatRoomPresence(const char* room, const char* who, int value) {
    calls.push_back(std::string("OnChatRoomPresence ") + room + "|" + who + "|" + std::to_string(value));
}

void ChatUser::OnChatRoomConfigResult(const char* room, bool success) {
    calls.push_back(std::string("OnChatRoomConfigResult ") + room + "|" + (success ? "1" : "0"));
}

void ChatFixture::SetUp() {
    FolderFixture::SetUp();
    host::GetConfig().headless = true;  // the chat's clock moves only when the test moves it
}

void ChatFixture::WriteConfig(const std::string& text) {
    WriteHostFile(m_home + "/oconf.bar", std::vector<unsigned char>(text.begin(), text.end()));
}

bool ChatFixture::Pump(std::initializer_list<ChatUser*> users, const std::function<bool()>& done, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition is tested before the deadline, so one that already holds returns true without
    // polling, even when ms is 0.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        for (ChatUser* u : users) u->chat.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ChatFixture::PumpFor(std::initializer_list<ChatUser*> users, int ms) {
    // The condition never holds, so the loop runs for its full time and its false result is
    // dropped.
    Pump(
        users, [] { return false; }, ms);
}

bool ChatFixture::LogIn(ChatUser& user, const std::string& name, const std::string& password) {
    user.chat.Login(name.c_str(), password.c_str());
    // Any first callback ends the wait, so calls must be empty on entry; an older line would end
    // it at once.
    const bool answered = Pump({&user}, [&] { return !user.calls.empty(); });
    return answered && user.calls.back() == "OnChatConnected";
}

}  // namespace kvtest
