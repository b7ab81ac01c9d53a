// kvonline: drives the game's own service components and chat client from the command line, as the
// service screens will, and prints every observer call. Commands run one after another in one session ("+" between
// them); the session lives in this process only and is never written down.
#include <unistd.h>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "ChatSession.h"
#include "Printable.h"
#include "QuillmarLive/Online/Buddy/QMVarnetUserFriend.h"
#include "QuillmarLive/Online/Download/QMVarnetDownload.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "QuillmarLive/Online/User/QMVarnetUser.h"
#include "host/Host.h"

namespace {

// Splits the command line at "+" into commands and runs them in order, "chat-" ones through a
// ChatSession and the rest through one Session. Session turns a command into a request on one
// component and blocks in Do() until that component is idle; the component reports to the shared
// PrintingObserver, which prints, keeps the last successful payload and records failure. A failed
// request does not stop the commands after it and shows in the exit status, whereas an unknown
// command ends the run at once. Both sessions print to s_out, so main sets up that stream before
// it makes either.
const char kUsage[] =
    "usage: kvonline [--home DIR] [--res DIR] [--token-file FILE] [--verbose] COMMAND [ARGS] [+ COMMAND [ARGS]]...\n"
    "Runs the game's service components against the service of the settings file \"oconf.bar\" (the\n"
    "user's data folder, else the content) and prints each observer call. Commands joined by '+' share\n"
    "one session, which ends with the program:\n"
    "  register NAME PASSWORD [EMAIL [COUNTRY]]   a new account (e-mail NAME@example.org, country US)\n"
    "  login NAME PASSWORD      opens the session the commands after it use\n"
    "  logout | keep-alive\n"
    "  info [NAME]              the user's own information, or another user's\n"
    "  friends                  the friend list;  add-friend NAME [TEXT];  confirm NAME [no];\n"
    "                           remove-friend NAME\n"
    "  messages [sent]          the received (or sent) messages: id, type, sender, title, read\n"
    "  send NAME TITLE TEXT     a message to a user (title and text travel Base64-encoded)\n"
    "  read [ID] | delete [ID]  a received message, the newest without an ID\n"
    "  download ITEM [GAME]     an item of the download service for game GAME (1) with the access\n"
    "                           token of --token-file (build/service/download.token); --out FILE keeps it\n"
    "%s"  // the chat commands
    "  --home DIR  the user's data folder (default: the game's); --res DIR  the content (build/res)\n"
    "  --verbose   also the components' own debug output\n"
    "Exit status: 0 when every command succeeded, 1 when one failed, 2 for a bad command line.\n";

// kUsage is itself the format string, with one %s for the chat commands; a literal percent sign
// added to that text would have to be doubled.
void PrintUsage(FILE* to) { std::fprintf(to, kUsage, ChatSession::kUsage); }

// Starts as plain stdout; main replaces it with a duplicate of the original standard output before
// any command runs.
FILE* s_out = stdout;  // the observer's lines; the components' debug output goes to standard output

// The single observer of the Session's components. failed is set by the error callbacks and
// cleared by Do() before each request; payload changes on success alone, so after a failure it
// still holds the previous answer.
struct PrintingObserver : QMVarnetObserver {
    bool failed = false;
    std::string payload;
    void OnNetworkError() override {
        std::fprintf(s_out, "OnNetworkError()\n");
        failed = true;
    }
    void OnRequestTimeout(int id) override {
        std::fprintf(s_out, "OnRequestTimeout(%d)\n", id);
        failed = true;
    }
    void OnRequestSuccess(int id, char* text, int length) override {
        // Copied by length, not up to a terminator, so a downloaded file with zero bytes in it
        // stays whole for Download().
        payload.assign(text ? text : "", text && length > 0 ? static_cast<size_t>(length) : 0);
        std::fprintf(s_out, "OnRequestSuccess(%d, \"%s\", %d)\n", id, Printable(payload.data(), length).c_str(),
                     length);
    }
    void OnRequestFailure(int id, int code) override {
        std::fprintf(s_out, "OnRequestFailure(%d, %d)\n", id, code);
        failed = true;
    }
};

// The game's own encoder, as the messages screen sends titles and bodies.
std::string Base64(const std::string& bytes) {
    // Four characters for every three bytes plus slack for the rounding and padding: 10 bytes give
    // 13 + 8 = 21, and the encoded text takes 16.
    std::string out(bytes.size() * 4 / 3 + 8, '\0');
    const int n = XP_API_BASE64_ENCODE(reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()), &out[0], static_cast<int>(out.size()));
    // The buffer was sized generously, so it is cut to the length the encoder returned; zero or a
    // negative result becomes an empty string.
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

// Shifts six bits per character into v and takes a byte out whenever eight are there. For "QQ==",
// Q is 16, so two of them give 1040 in 12 bits; 1040 >> 4 is 65, the letter A, and the 4 bits left
// over are dropped.
std::string FromBase64(const std::string& text) {
    std::string out;
    unsigned v = 0;
    int bits = 0;
    for (char c : text) {
        const char* p = std::strchr("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", c);
        // Padding, line breaks and other characters outside the alphabet are skipped. The test of
        // c is needed because strchr finds the terminator when asked for a zero byte.
        if (!c || !p) continue;
        v = (v << 6) | static_cast<unsigned>(p - "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // At most 12 bits are ever pending, so older bits that shift out of the top of v do
            // not matter; the mask removes those already written.
            out += static_cast<char>((v >> bits) & 0xFF);
        }
    }
    return out;
}

// Maps command words to component calls. Requests go one at a time, which is what lets one
// observer's flag and payload be read as the result of the request just made.
class Session {
public:
    Session() {
        for (QMVarnetComponent* c : Components()) c->RegisterObserver(&m_observer);
        // Registered on its own because Components() leaves the download component out.
        m_download.RegisterObserver(&m_observer);
    }
    bool failed() const { return m_observer.failed; }
    std::string tokenFile, outFile;

    // Runs one command; false for a command line it does not know.
    bool Run(const std::vector<std::string>& a) {
        // a must hold at least the command word; main refuses empty commands before it runs any.
        const std::string& c = a[0];
        // An optional argument that was not given becomes a null pointer and is passed on as such,
        // as with "info" alone or "add-friend" without a text.
        auto arg = [&](size_t i) { return i < a.size() ? a[i].c_str() : nullptr; };
        if (c == "register" && (a.size() >= 3 && a.size() <= 5)) {
            const std::string email = a.size() > 3 ? a[3] : a[1] + "@example.org";
            Do(m_user, [&] {
                m_user.sendRegister(arg(1), arg(2), email.c_str(), a.size() > 4 ? arg(4) : "US", false, nullptr, "EN");
            });
        } else if (c == "login" && a.size() == 3) {
            Do(m_login, [&] { m_login.SendLogin(arg(1), arg(2), 0, 1, false, nullptr, "EN"); });
            // Do() returns once the login component is idle, so the UID is read after the answer
            // and handed to each component in Components() for the commands that follow.
            for (QMVarnetComponent* p : Components()) p->SetUID(m_login.GetUID());
            if (m_login.IsLoggedIn())
                std::fprintf(s_out, "logged in as %s, user number %s\n", arg(1), Field("un").c_str());
        } else if (c == "logout" && a.size() == 1) {
            Do(m_login, [&] { m_login.SendLogout(); });
        } else if (c == "keep-alive" && a.size() == 1) {
            Do(m_login, [&] { m_login.SendKeepAlive(); });
        } else if (c == "info" && a.size() <= 2) {
            if (Do(m_user, [&] { m_user.sendGetUserInfo(arg(1)); }))
                std::fprintf(s_out, "user %d %s, %s, country %s, reputation %.1f, trophies %d, avatar %s\n",
                             m_user.getUserNumber(), m_user.getUserName(), m_user.getEmail(), m_user.getCountry(),
                             m_user.getUserReputation(), m_user.getTotalTrophy(), m_user.getAvatarId());
        } else if (c == "friends" && a.size() == 1) {
            if (Do(m_friends, [&] { m_friends.sendGetUserFriends(0, 50); }))
                for (int i = 0; i < m_friends.GetFriendsCount(); ++i)
                    std::fprintf(s_out, "friend %s, country %s, %s%s\n", m_friends.GetName(i), m_friends.GetCountry(i),
                                 m_friends.GetState(i) == 2   ? "online in "
                                 : m_friends.GetState(i) == 4 ? "waiting for an answer"
                                                              : "offline",
                                 m_friends.GetCurrentGame(i));
        } else if (c == "add-friend" && (a.size() == 2 || a.size() == 3)) {
            Do(m_friends, [&] { m_friends.sendAddUserFriend(arg(1), arg(2)); });
        } else if (c == "confirm" && (a.size() == 2 || (a.size() == 3 && a[2] == "no"))) {
            // The argument count is the answer: "confirm NAME" passes true and "confirm NAME no"
            // passes false. Another third word does not match and is reported as a bad command.
            Do(m_friends, [&] { m_friends.sendConfirmUserFriend(arg(1), a.size() == 2); });
        } else if (c == "remove-friend" && a.size() == 2) {
            Do(m_friends, [&] { m_friends.sendDelUserFriend(arg(1)); });
        } else if (c == "messages" && (a.size() == 1 || (a.size() == 2 && a[1] == "sent"))) {
            // Selects the request and the word before the other user's name; both kinds of listing
            // are then read through the same accessors.
            const bool sent = a.size() == 2;
            if (Do(m_messages, [&] {
                    if (sent)
                        m_messages.SendGetMySentMessageHeader(-1, 0, 50);
                    else
                        m_messages.SendGetMessageHeader(-1, 0, 0, 50);
                }))
                for (int i = 0; i < m_messages.getMsgListCount(); ++i)
                    std::fprintf(s_out, "message %d, type %d, %s %s, \"%s\", %s\n", m_messages.getMsgID(i),
                                 m_messages.getMsgType(i), sent ? "to" : "from", m_messages.getMsgSender(i),
                                 Title(i).c_str(), m_messages.getMsgReadState(i) ? "read" : "unread");
        } else if (c == "send" && a.size() == 4) {
            // Title and text are encoded here; Title() and the "read" command undo it with
            // FromBase64().
            Do(m_messages,
               [&] { m_messages.SendOnlineMessage(arg(1), 2, Base64(a[2]).c_str(), Base64(a[3]).c_str(), 1); });
        } else if ((c == "read" || c == "delete") && a.size() <= 2) {
            int id = a.size() == 2 ? std::atoi(arg(1)) : Newest();
            // Newest() returns -1 after recording its own failure. True is still returned, because
            // the command was known and main would otherwise print the usage and stop.
            if (id < 0) return true;
            if (c == "delete") {
                Do(m_messages, [&] { m_messages.SendDeleteMessage(id); });
            } else if (Do(m_messages, [&] { m_messages.SendReadMessage(id); })) {
                std::fprintf(s_out, "message %d reads \"%s\"\n", id, FromBase64(m_messages.getMsgBody()).c_str());
            }
        } else if (c == "download" && (a.size() == 2 || a.size() == 3)) {
            Download(a[1], a.size() == 3 ? std::atoi(arg(2)) : 1);
        } else {
            // Also reached by a known word with the wrong number of arguments, since each branch
            // tests the count along with the word.
            return false;
        }
        // Says that the command was recognised, not that it succeeded; success is read from
        // failed().
        return true;
    }

private:
    // The components that receive the UID after a login. The constructor uses the same list to
    // register the observer.
    std::vector<QMVarnetComponent*> Components() { return {&m_login, &m_user, &m_friends, &m_messages}; }

    // Sends and polls as frames would, until the component is idle; whether it succeeded.
    template <class F>
    bool Do(QMVarnetWebComponent& c, F send) {
        // The earlier verdict is set aside so that this request can be judged alone, then merged
        // back. If an earlier command failed and this one succeeds, ok is true while failed()
        // stays true for the exit status.
        const bool before = m_observer.failed;
        m_observer.failed = false;
        send();
        // The component advances only through Update(), so nothing arrives without this loop; the
        // sleep keeps it from using a whole processor core.
        while (c.IsPending()) {
            c.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const bool ok = !m_observer.failed;
        m_observer.failed = before || m_observer.failed;
        return ok;
    }
    // A value of the last payload's key and value pairs.
    std::string Field(const std::string& key) const {
        std::vector<std::string> t;
        std::stringstream s(m_observer.payload);
        std::string item;
        while (std::getline(s, item, '|')) t.push_back(item);
        // Steps by two so that only keys are compared: in "x|un|un|42" the first "un" is a value
        // and is passed over, and the result is "42". A last key without a value is ignored, and
        // the first of two equal keys wins.
        for (size_t i = 0; i + 1 < t.size(); i += 2)
            if (t[i] == key) return t[i + 1];
        return std::string();
    }
    std::string Title(int i) {
        // The titles of users' messages travel Base64-encoded.
        return m_messages.getMsgType(i) == 2 || m_messages.getMsgType(i) == -1 ? FromBase64(m_messages.getMsgTitle(i))
                                                                               : m_messages.getMsgTitle(i);
    }
    // Asks for a list of one header and returns its ID, or -1 with the failure recorded.
    int Newest() {
        if (!Do(m_messages, [&] { m_messages.SendGetMessageHeader(-1, 0, 0, 1); })) return -1;
        if (m_messages.getMsgListCount() == 0) {
            std::fprintf(s_out, "no message\n");
            // Set by hand because the request itself succeeded; it comes after Do() has merged the
            // flag, so it lasts to the exit status.
            m_observer.failed = true;
            return -1;
        }
        return m_messages.getMsgID(0);
    }
    void Download(const std::string& item, int game) {
        std::ifstream f(tokenFile);
        std::string token;
        // Only the first line counts. A file that cannot be opened leaves token empty as well and
        // gives the same message.
        std::getline(f, token);
        if (token.empty()) {
            std::fprintf(s_out, "no access token in %s\n", tokenFile.c_str());
            m_observer.failed = true;
            return;
        }
        if (!Do(m_download, [&] { m_download.SendDownloadFile(game, token.c_str(), item.c_str()); })) return;
        std::fprintf(s_out, "downloaded %s: %zu bytes\n", item.c_str(), m_observer.payload.size());
        if (!outFile.empty()) {
            // Opened only after a successful download, so a failed one leaves an existing file
            // alone. The path serves the whole run, so a second download replaces the first.
            std::ofstream out(outFile, std::ios::binary);
            out.write(m_observer.payload.data(), static_cast<std::streamsize>(m_observer.payload.size()));
            if (!out) {
                std::fprintf(s_out, "cannot write %s\n", outFile.c_str());
                m_observer.failed = true;
            }
        }
    }

    // Declared before the components, hence destroyed after them: they hold a pointer to it.
    PrintingObserver m_observer;
    QMVarnetLogin m_login;
    QMVarnetUser m_user;
    QMVarnetUserFriend m_friends;
    QMVarnetMessage m_messages;
    QMVarnetDownload m_download;
};

std::string ExeDir() {
    char buf[PATH_MAX];
    // readlink writes no terminator, so one byte of the buffer is kept back for the zero added
    // below.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    std::string p(buf);
    // Cuts the program's own name: "/a/build/bin/tool" becomes "/a/build/bin".
    return p.substr(0, p.rfind('/'));
}

}  // namespace

int main(int argc, char** argv) {
    host::ResetConfig();
    host::Config& cfg = host::GetConfig();
    cfg.headless = false;  // the real clock: time-outs in real milliseconds
    const std::string dir = ExeDir();
    // Defaults are relative to the program, not the working directory, and are set before the loop
    // so that options can replace them.
    cfg.resDir = dir + "/../res";
    std::string tokenFile = dir + "/../service/download.token", outFile;
    bool verbose = false;
    // Begins with one empty command for the words to go into; each "+" opens the next. "login A B
    // + friends" gives {login, A, B} and {friends}.
    std::vector<std::vector<std::string>> commands(1);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i past the value, so that it is not taken for a command word on the next turn.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--help" || a == "-h") {
            PrintUsage(stdout);
            return 0;
        } else if (a == "--home") {
            ok = value(cfg.homeDir);
        } else if (a == "--res") {
            ok = value(cfg.resDir);
        } else if (a == "--token-file") {
            ok = value(tokenFile);
        } else if (a == "--out") {
            ok = value(outFile);
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "+") {
            commands.emplace_back();
        } else {
            // Options are tested first, so they may stand anywhere, even between a command's
            // words, and hold for the whole run.
            commands.back().push_back(a);
        }
        if (!ok) {
            std::fprintf(stderr, "kvonline: %s needs a value\n", a.c_str());
            PrintUsage(stderr);
            return 2;
        }
    }
    // Catches a line without commands as well as a leading, trailing or doubled "+", before
    // anything is sent.
    for (const auto& c : commands)
        if (c.empty()) {
            PrintUsage(stderr);
            return 2;
        }
    // The observer's lines keep standard output; the components' debug output is dropped unless asked.
    std::fflush(stdout);
    // The duplicate must be made before freopen, which closes stdout's descriptor; through it
    // s_out still reaches the original output.
    s_out = fdopen(dup(1), "w");
    if (!verbose && !freopen("/dev/null", "w", stdout)) return 1;
    // Line buffering shows each call as it happens even when the output goes to a pipe or a file.
    setvbuf(s_out, nullptr, _IOLBF, 0);
    Session session;
    session.tokenFile = tokenFile;
    session.outFile = outFile;
    std::unique_ptr<ChatSession> chat;  // made by the first chat command
    for (size_t i = 0; i < commands.size(); ++i) {
        const auto& c = commands[i];
        std::fprintf(s_out, "> %s\n", c[0].c_str());
        const bool isChat = c[0].compare(0, 5, "chat-") == 0;
        if (isChat && !chat) chat.reset(new ChatSession(s_out));
        // The chat session is told whether this is the last command, since chat-login behaves
        // differently there. An unknown command ends the run with 2, though the commands before it
        // have already taken effect.
        if (!(isChat ? chat->Run(c, i + 1 == commands.size()) : session.Run(c))) {
            std::fprintf(stderr, "kvonline: unknown command or arguments: %s\n", c[0].c_str());
            PrintUsage(stderr);
            return 2;
        }
    }
    // Read before the chat session is destroyed, as its verdict goes with it.
    const bool failed = session.failed() || (chat && chat->failed());
    // Ended before the flush, so that lines it may print while closing are written out too.
    chat.reset();
    std::fflush(s_out);
    return failed ? 1 : 0;
}
