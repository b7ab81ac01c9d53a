/*
 * Runs the chat commands of the command line and of standard input against one chat connection,
 * and prints what the connection reports. The session is its own observer: m_chat.Update(), called
 * from Poll and Listen, is what moves the connection on, and the callbacks record the outcome in
 * flags and counters that those loops test. Run carries out one command and waits for its answer
 * with Poll; Listen reads lines and hands them to RunLine, which calls Run or says the line in the
 * current room. A login has to come first, since the room commands pass on the user name it
 * stores. Failures gather in m_failed, which nothing here clears.
 */
#include "ChatSession.h"
#include <poll.h>
#include <unistd.h>
#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>
#include "Printable.h"
#include "QuillmarLive/Online/Chat/QMVarnetChatRoom.h"

// The argument forms listed here are matched by the size tests in Run, so the two have to change
// together.
const char* const ChatSession::kUsage =
    "  chat-login NAME PASSWORD  logs in to the chat (PASSWORD - reads it from standard input); last on\n"
    "                           the command line, it goes on as chat-listen\n"
    "  chat-room NAME           creates (or joins) a room and makes it current\n"
    "  chat-accept [ROOM]       joins the room of an invitation (the last one shown without ROOM)\n"
    "  chat-decline [ROOM NAME] declines an invitation of user NAME (the last one shown without both)\n"
    "  chat-invite NAME [TEXT]  invites a user into the current room\n"
    "  chat-say TEXT            says a line in the current room\n"
    "  chat-listen [SECONDS]    prints what arrives (until the chat ends without SECONDS) and takes\n"
    "                           commands from standard input, a line each; any other line is said\n";

namespace {

const int kWaitMs = 15000;    // for a login or a room's answer
const int kLineBytes = 4096;  // a line of standard input at most
const int kSettleMs = 300;    // after a line is sent, for its echo

// Splits at any whitespace, so runs of spaces vanish and a blank line gives an empty vector.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

}  // namespace

ChatSession::ChatSession(FILE* out) : m_out(out) {
    m_chat.m_pChatObserver = this;
    m_chat.m_pRoomObserver = this;
}

// Every room that Joined accepted is owned here, including those that never answered, and is
// deleted before the logout.
ChatSession::~ChatSession() {
    for (QMVarnetChatRoom* room : m_rooms) delete room;
    m_chat.Logout();
}

// Tests done before the first update, so a condition already met costs no wait. A disconnect or
// the deadline ends the loop with one last test, which lets a caller that waits for the disconnect
// itself still get true.
template <class F>
bool ChatSession::Poll(F done, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (m_disconnected || std::chrono::steady_clock::now() >= until) return done();
        m_chat.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Takes ownership of a room just created or accepted and waits for the user's own presence in it;
// null means the request failed at once.
QMVarnetChatRoom* ChatSession::Joined(QMVarnetChatRoom* room) {
    if (!room) {
        std::fprintf(m_out, "no room to join (not logged in, or no such room or invitation)\n");
        m_failed = true;
        return nullptr;
    }
    // Listed before the wait, because OnChatRoomPresence passes presences on only to rooms in
    // m_rooms, and they arrive during Poll.
    m_rooms.push_back(room);
    const int before = m_joined;
    if (!Poll([&] { return m_joined > before; }, kWaitMs)) {
        std::fprintf(m_out, "no answer from room %s\n", room->GetJid());
        m_failed = true;
    }
    return room;
}

// False means only that no command has this name and number of arguments: "chat-decline ROOM"
// without NAME matches no branch. A command that was tried and failed returns true and sets
// m_failed. The vector must not be empty.
bool ChatSession::Run(const std::vector<std::string>& a, bool last) {
    const std::string& c = a[0];
    if (c == "chat-login" && a.size() == 3) {
        std::string password = a[2];
        if (password == "-" && !std::getline(std::cin, password)) password.clear();
        m_user = a[1];
        // Cleared before the login, as a disconnect left from an earlier one would end Poll at
        // once.
        m_connected = m_disconnected = false;
        m_chat.Login(m_user.c_str(), password.c_str());
        // A refusal that arrives as a disconnect also ends this wait; OnChatDisconnect has then
        // reported it and set m_failed, so the message is for silence alone.
        if (!Poll([&] { return m_connected || m_disconnected; }, kWaitMs)) {
            std::fprintf(m_out, "no answer from the chat server\n");
            m_failed = true;
        }
        if (last && m_connected) Listen(0);
    } else if (c == "chat-room" && a.size() == 2) {
        Joined(m_chat.CreateChatRoom(a[1].c_str(), m_user.c_str()));
    } else if (c == "chat-accept" && a.size() <= 2) {
        const std::string room = a.size() == 2 ? a[1] : m_lastRoom;
        Joined(m_chat.AcceptRoomInvitation(room.c_str(), m_user.c_str()));
    } else if (c == "chat-decline" && (a.size() == 1 || a.size() == 3)) {
        const std::string room = a.size() == 3 ? a[1] : m_lastRoom, invitor = a.size() == 3 ? a[2] : m_lastInvitor;
        m_chat.RejectRoomInvitation(room.c_str(), invitor.c_str(), m_user.c_str());
        // The condition is never true, so this just keeps the connection updated for 300 ms, or
        // until it drops.
        Poll([] { return false; }, kSettleMs);
    } else if (c == "chat-invite" && (a.size() == 2 || a.size() == 3)) {
        if (!Current()) {
            std::fprintf(m_out, "no current room\n");
            m_failed = true;
        } else {
            Current()->Invite(a[1].c_str(), a.size() == 3 ? a[2].c_str() : "");
            Poll([] { return false; }, kSettleMs);
        }
    } else if (c == "chat-say" && a.size() >= 2) {
        std::string text = a[1];
        // The words are joined by single spaces, so "chat-say a   b" typed on standard input is
        // said as "a b".
        for (size_t i = 2; i < a.size(); ++i) text += " " + a[i];
        if (!Current()) {
            std::fprintf(m_out, "no current room\n");
            m_failed = true;
        } else {
            Current()->SendChatMessage(text.c_str());
            Poll([] { return false; }, kSettleMs);
        }
    } else if (c == "chat-listen" && a.size() <= 2) {
        // Text that is not a number becomes 0, which sets no time limit.
        Listen(a.size() == 2 ? std::atoi(a[1].c_str()) : 0);
    } else {
        return false;
    }
    return true;
}

bool ChatSession::RunLine(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return true;
    // A chat-listen run from here would start Listen inside Listen. A first word shorter than five
    // characters compares unequal.
    if (words[0].compare(0, 5, "chat-") == 0 && words[0] != "chat-listen" && words[0] != "chat-login") {
        if (!Run(words, false)) std::fprintf(m_out, "unknown chat command: %s\n", Printable(line.c_str()).c_str());
        return true;
    }
    if (!Current()) {
        std::fprintf(m_out, "no current room (chat-room NAME or chat-accept first)\n");
        return true;
    }
    // The untouched line is sent, not its words, so its spacing survives.
    Current()->SendChatMessage(line.c_str());
    return true;
}

// Zero or negative seconds mean no deadline.
void ChatSession::Listen(int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string pending;
    bool input = true;
    while (!m_disconnected && (seconds <= 0 || std::chrono::steady_clock::now() < until)) {
        m_chat.Update();
        pollfd p{0, POLLIN, 0};
        if (input && ::poll(&p, 1, 2) > 0) {
            char buf[512];
            const ssize_t n = ::read(0, buf, sizeof buf);
            if (n <= 0) {
                // With a deadline, listening goes on after the input ends; the flag stops further
                // polls of a descriptor that would report ready every time.
                input = false;
                if (seconds <= 0) break;  // nothing more to say: the session ends with its input
            } else {
                pending.append(buf, static_cast<size_t>(n));
            }
            // One read may hold several lines or part of one: "hello\nwor" runs "hello" and keeps
            // "wor" for the next read.
            for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
                RunLine(pending.substr(0, eol));
                pending.erase(0, eol + 1);
            }
            if (pending.size() > static_cast<size_t>(kLineBytes)) pending.clear();  // no line is that long
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
}

void ChatSession::OnChatConnected() {
    m_connected = true;
    std::fprintf(m_out, "OnChatConnected()\n");
}

// Ends both Poll and Listen, and counts as a failure whenever it comes.
void ChatSession::OnChatDisconnect(int code) {
    m_disconnected = true;
    m_failed = true;
    std::fprintf(m_out, "OnChatDisconnect(%d)\n", code);
}

void ChatSession::OnChatRosterPresence(const char* jid, const char* name, const char* group, int presence) {
    std::fprintf(m_out, "OnChatRosterPresence(\"%s\", \"%s\", \"%s\", %d)\n", Printable(jid).c_str(),
                 Printable(name).c_str(), Printable(group).c_str(), presence);
}

void ChatSession::OnChatAddBuddy(const char* jid) {
    std::fprintf(m_out, "OnChatAddBuddy(\"%s\")\n", Printable(jid).c_str());
}

void ChatSession::OnChatRemoveBuddy(const char* jid) {
    std::fprintf(m_out, "OnChatRemoveBuddy(\"%s\")\n", Printable(jid).c_str());
}

void ChatSession::OnChatBuddyRequest(const char* jid, const char* message) {
    std::fprintf(m_out, "OnChatBuddyRequest(\"%s\", \"%s\")\n", Printable(jid).c_str(), Printable(message).c_str());
}

// Kept for chat-accept and chat-decline without arguments; a newer invitation replaces the older.
void ChatSession::OnChatRoomInvitation(const char* room, const char* invitor, const char* reason, const char*) {
    m_lastRoom = room ? room : "";
    m_lastInvitor = invitor ? invitor : "";
    // The room's password is not printed.
    std::fprintf(m_out, "OnChatRoomInvitation(\"%s\", \"%s\", \"%s\")\n", Printable(room).c_str(),
                 Printable(invitor).c_str(), Printable(reason).c_str());
}

void ChatSession::OnChatRoomMessage(const char* room, const char* from, const char* text) {
    std::fprintf(m_out, "OnChatRoomMessage(\"%s\", \"%s\", \"%s\")\n", Printable(room).c_str(), Printable(from).c_str(),
                 Printable(text).c_str());
}

void ChatSession::OnChatRoomFound(const char* name, const char* jid) {
    std::fprintf(m_out, "OnChatRoomFound(\"%s\", \"%s\")\n", Printable(name).c_str(), Printable(jid).c_str());
}

void ChatSession::OnChatRoomPresence(const char* room, const char* who, int presence) {
    // The name is compared with the user's in lower case: for user "Ann", presence 1 of "ann"
    // raises m_joined from 0 to 1, which ends the wait in Joined.
    if (who && m_user.size() && QMVarnetChat::ToLower(m_user.c_str(), m_lowerUser, sizeof m_lowerUser) &&
        std::string(who) == m_lowerUser && presence == 1)
        ++m_joined;
    for (QMVarnetChatRoom* r : m_rooms)
        if (room && std::string(r->GetJid()) == room) r->OnParticipantPresence(who, presence);
    std::fprintf(m_out, "OnChatRoomPresence(\"%s\", \"%s\", %d)\n", Printable(room).c_str(), Printable(who).c_str(),
                 presence);
}

// Printed only; a join is settled by the presence, not by this result.
void ChatSession::OnChatRoomConfigResult(const char* room, bool success) {
    std::fprintf(m_out, "OnChatRoomConfigResult(\"%s\", %s)\n", Printable(room).c_str(), success ? "true" : "false");
}
