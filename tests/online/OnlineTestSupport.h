// What the online tests share: an observer that writes down every call, a small scripted HTTP peer
// on loopback (for the transport's own cases, not for the service), the settings file, and a loop
// that polls a component as a frame would.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "FolderFixture.h"
#include "QuillmarLive/Online/Common/QMVarnetComponent.h"
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"

namespace kvtest {

// Every observer call as a line: "error", "timeout 15", "success 15 u|42|", "failure 15 40".
struct RecordingObserver : QMVarnetObserver {
    std::vector<std::string> calls;
    std::string lastPayload;  // the bytes of the last success, zeros included
    void OnNetworkError() override { calls.push_back("error"); }
    void OnRequestTimeout(int id) override { calls.push_back("timeout " + std::to_string(id)); }
    void OnRequestSuccess(int id, char* text, int length) override {
        lastPayload.assign(text ? text : "", text ? static_cast<size_t>(length) : 0);
        calls.push_back("success " + std::to_string(id) + " " + std::string(lastPayload.c_str()));
    }
    void OnRequestFailure(int id, int code) override {
        calls.push_back("failure " + std::to_string(id) + " " + std::to_string(code));
    }
    std::string Last() const { return calls.empty() ? std::string() : calls.back(); }
};

// A one-thread HTTP peer on 127.0.0.1 for the transport's cases: it takes each connection's request
// (its header and a body of the announced length), keeps it, and answers with what the test scripted.
class ScriptedPeer {
public:
    enum Mode { Answer, Silent, CloseAtOnce };
    ScriptedPeer();
    ~ScriptedPeer();
    int Port() const { return m_port; }
    // The raw bytes sent back to each request; the connection is closed after them.
    void SetAnswer(const std::string& bytes, Mode mode = Answer);
    // The requests received so far, whole.
    std::vector<std::string> Requests();

private:
    void Serve();
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::string m_answer;
    Mode m_mode = Answer;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

// The local service, started for a test on a free loopback port: its own database and files folder,
// its request log kept. The test fails when it cannot start.
class ServiceProcess {
public:
    ~ServiceProcess() { Stop(); }
    // Starts kvservice on db (kept across restarts) offering the files of filesDir; false (with a
    // test failure) when it does not listen within 10 s.
    bool Start(const std::string& db, const std::string& filesDir, bool lobby = false);
    // Ends it with the signal (SIGTERM lets it finish; SIGKILL does not) and waits for it.
    void Stop(int signal = 15);
    int Port() const { return m_port; }
    // The lobby's port when it was started with one, else 0.
    int LobbyPort() const { return m_lobbyPort; }
    // What it wrote on standard error: one line a request.
    std::string Log() const;

private:
    int m_pid = -1, m_port = 0, m_lobbyPort = 0;
    std::string m_log;
};

// An HTTP/1.1 reply with a Content-Length header of that spelling.
std::string HttpReply(const std::string& body, const std::string& lengthHeader = "Content-Length");

// A test of the components: its own /Home/ and /Res/, the host's clock under the test's hand.
class OnlineFixture : public FolderFixture {
protected:
    void SetUp() override;
    // Writes /Home/oconf.bar for a service on this port (the download URL on the same port).
    void WriteConfig(int port, const std::string& extra = "");
    void WriteConfigText(const std::string& text);
    // Polls the component as frames would until it is idle (the real clock moves; at most 20 s).
    static void RunUntilIdle(QMVarnetWebComponent& c);
    // Moves the clock on without waiting.
    static void Advance(int ms);
};

}  // namespace kvtest
