/*
 * Provides the two servers the online tests talk to, a scripted peer on a thread of the test
 * process and the real kvservice as a child process, and the loop that drives a component against
 * them. The peer copies its scripted answer under a lock for each connection, reads one request,
 * keeps it and replies. The service writes its ports on a pipe, and Start parses them from there.
 * A test puts the port into the settings file before its component sends, then polls until nothing
 * is pending.
 */
#include "OnlineTestSupport.h"
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "ToolRun.h"
#include "host/Host.h"

namespace kvtest {

ScriptedPeer::ScriptedPeer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 16) != 0) {
        ADD_FAILURE() << "the scripted peer cannot listen on loopback";
        return;
    }
    // The bind asked for port 0, so the system picked a free port, and getsockname tells which.
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

ScriptedPeer::~ScriptedPeer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    // Closed only after the join, because the thread polls this socket until it ends.
    if (m_listen >= 0) ::close(m_listen);
}

void ScriptedPeer::SetAnswer(const std::string& bytes, Mode mode) {
    std::lock_guard<std::mutex> g(m_lock);
    m_answer = bytes;
    m_mode = mode;
}

std::vector<std::string> ScriptedPeer::Requests() {
    std::lock_guard<std::mutex> g(m_lock);
    return m_requests;
}

void ScriptedPeer::Serve() {
    std::vector<int> silent;  // connections kept open and never answered
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int c = ::accept(m_listen, nullptr, nullptr);
        if (c < 0) continue;
        // Copied once for each connection, so a SetAnswer during an exchange counts from the next
        // connection and the lock is not held across socket calls.
        Mode mode;
        std::string answer;
        {
            std::lock_guard<std::mutex> g(m_lock);
            mode = m_mode;
            answer = m_answer;
        }
        if (mode == CloseAtOnce) {
            ::close(c);
            continue;
        }
        std::string request;
        char buf[4096];
        size_t need = std::string::npos;
        while (!m_stop && (need == std::string::npos || request.size() < need)) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 20) <= 0) continue;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
            size_t end = request.find("\r\n\r\n");
            if (end != std::string::npos && need == std::string::npos) {
                size_t at = request.find("Content-length: ");
                // The 4 is the blank line and the 16 the length of "Content-length: ". A header
                // that ends at 100 and announces 20 bytes gives 100 + 4 + 20 = 124; without that
                // field the request ends at 104.
                need = end + 4 +
                       (at != std::string::npos && at < end ? std::strtoul(request.c_str() + at + 16, nullptr, 10) : 0);
            }
        }
        {
            // Kept before the answer goes out, so a client that has its reply already finds its
            // request in Requests().
            std::lock_guard<std::mutex> g(m_lock);
            m_requests.push_back(request);
        }
        if (mode == Silent) {
            silent.push_back(c);
            continue;
        }
        // One send may take only part of a long answer. MSG_NOSIGNAL makes a client that hung up
        // an error return instead of a SIGPIPE that would end the test process.
        for (size_t sent = 0; sent < answer.size() && !m_stop;) {
            ssize_t n = ::send(c, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::close(c);
    }
    for (int c : silent) ::close(c);
}

bool ServiceProcess::Start(const std::string& db, const std::string& filesDir, bool lobby) {
    const std::string tool = ToolPath("kvservice");
    if (tool.empty()) {
        ADD_FAILURE() << "kvservice is not built";
        return false;
    }
    m_log = db + ".log";
    int out[2];
    if (::pipe(out) != 0) return false;
    m_pid = ::fork();
    // The child appends its standard error to the log, so a restart on the same db keeps the
    // earlier lines. Without a lobby, the null in place of --lobby-port ends the argument list
    // early.
    if (m_pid == 0) {
        ::dup2(out[1], 1);
        int err = ::open(m_log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(err, 2);
        ::close(out[0]);
        ::execl(tool.c_str(), "kvservice", "serve", "--db", db.c_str(), "--port", "0", "--files", filesDir.c_str(),
                lobby ? "--lobby-port" : static_cast<char*>(nullptr), "0", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The port's line, and the lobby's after it.
    const auto lines = [&] { return static_cast<int>(std::count(line.begin(), line.end(), '\n')); };
    // A read may bring half a line, so it goes on until the expected lines are whole, the child
    // closes the pipe or 10 s pass.
    while (lines() < (lobby ? 2 : 1) && std::chrono::steady_clock::now() < until) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char buf[256];
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    const std::string second = line.find('\n') == std::string::npos ? "" : line.substr(line.find('\n') + 1);
    line = line.substr(0, line.find('\n'));
    const size_t colon = line.rfind(':');
    // The prefix has 24 characters and the port follows the last colon: a line ending in ":40123"
    // gives 40123. Another first line gives 0, which counts as not started.
    m_port = line.compare(0, 24, "kvservice: listening on ") == 0 && colon != std::string::npos
                 ? std::atoi(line.c_str() + colon + 1)
                 : 0;
    m_lobbyPort =
        second.compare(0, 20, "kvservice: lobby on ") == 0 ? std::atoi(second.c_str() + second.rfind(':') + 1) : 0;
    if (m_port <= 0 || (lobby && m_lobbyPort <= 0)) {
        ADD_FAILURE() << "kvservice did not start: " << line << Log();
        Stop(SIGKILL);
        return false;
    }
    return true;
}

void ServiceProcess::Stop(int signal) {
    // Lets the destructor follow a Stop made by the test, and keeps kill away from a pid of -1,
    // which would address every process the caller may signal.
    if (m_pid <= 0) return;
    ::kill(m_pid, signal);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

std::string ServiceProcess::Log() const {
    std::ifstream f(m_log);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string HttpReply(const std::string& body, const std::string& lengthHeader) {
    return "HTTP/1.1 200 OK\r\n" + lengthHeader + ": " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

void OnlineFixture::SetUp() {
    FolderFixture::SetUp();
    host::GetConfig().headless = true;  // the clock moves only when the test moves it
}

void OnlineFixture::WriteConfigText(const std::string& text) {
    WriteHostFile(m_home + "/oconf.bar", std::vector<unsigned char>(text.begin(), text.end()));
}

void OnlineFixture::WriteConfig(int port, const std::string& extra) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    WriteConfigText("GGI:7\nVarnetURL:" + base + "/kv/service.php\nXPPHPVerNo:1.0\nVarnDWURL:" + base +
                    "/kv/download.php\n" + extra);
}

void OnlineFixture::RunUntilIdle(QMVarnetWebComponent& c) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (c.IsPending() && std::chrono::steady_clock::now() < until) {
        c.Update();
        if (c.IsPending()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(c.IsPending()) << "the request did not end within 20 s";
}

void OnlineFixture::Advance(int ms) { host::AdvanceVirtualClock(ms); }

}  // namespace kvtest
