// Requests a second through the game's own service components against the local service on loopback:
// 16 clients at once, each round trip a login and a message sent (with the password's hash checked
// every time), and message round trips alone within open sessions. The service's peak memory is
// reported beside them.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "host/Host.h"

namespace {

const int kClients = 16;

std::string BinDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    buf[n > 0 ? n : 0] = 0;
    std::string p(buf);
    return p.substr(0, p.rfind('/'));
}

// The local service in a folder of its own, with kClients accounts, and the settings file for it.
struct LocalService {
    pid_t pid = -1;
    std::string dir;
    LocalService() {
        char templ[] = "/tmp/kavrin-bench-XXXXXX";
        dir = mkdtemp(templ);
        const std::string tool = BinDir() + "/kvservice", db = dir + "/service.db";
        for (int i = 0; i < kClients; ++i)
            std::system(
                ("'" + tool + "' --db '" + db + "' user add b" + std::to_string(i) + " Pass" + std::to_string(i))
                    .c_str());
        const std::string out = dir + "/out";
        pid = fork();
        if (pid == 0) {
            freopen(out.c_str(), "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl(tool.c_str(), "kvservice", "serve", "--db", db.c_str(), "--port", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        int port = 0;
        for (int i = 0; i < 100 && !port; ++i) {
            usleep(50000);
            std::ifstream f(out);
            std::string line;
            if (std::getline(f, line) && line.rfind(':') != std::string::npos)
                port = std::atoi(line.c_str() + line.rfind(':') + 1);
        }
        if (!port) std::fprintf(stderr, "bench: kvservice did not start\n");
        host::ResetConfig();
        host::GetConfig().homeDir = dir;
        std::ofstream conf(dir + "/oconf.bar");
        conf << "GGI:1\nVarnetURL:http://127.0.0.1:" << port << "/kvservice/service.php\nXPPHPVerNo:1.0\n";
    }
    ~LocalService() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    // The service's peak resident memory in kB.
    long PeakKb() const {
        std::ifstream f("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(f, line))
            if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
        return 0;
    }
};

LocalService& Service() {
    static LocalService s;
    return s;
}

struct Client {
    QMVarnetLogin login;
    QMVarnetMessage message;
};

// Polls every client's component as frames would until all are idle.
template <class C>
void RunAll(std::vector<std::unique_ptr<Client>>& clients, C component) {
    for (bool busy = true; busy;) {
        busy = false;
        for (auto& c : clients) {
            QMVarnetWebComponent& w = component(*c);
            if (w.IsPending()) {
                w.Update();
                busy = busy || w.IsPending();
            }
        }
    }
}

std::vector<std::unique_ptr<Client>> MakeClients() {
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < kClients; ++i) clients.emplace_back(new Client());
    return clients;
}

void Login(std::vector<std::unique_ptr<Client>>& clients) {
    for (int i = 0; i < kClients; ++i)
        clients[i]->login.SendLogin(("b" + std::to_string(i)).c_str(), ("Pass" + std::to_string(i)).c_str(), 0, 1,
                                    false, nullptr, "EN");
    RunAll(clients, [](Client& c) -> QMVarnetWebComponent& { return c.login; });
    for (auto& c : clients) {
        c->message.SetUID(c->login.GetUID());
        // A logged-in component sends its first keep-alive on its next update, which would replace the
        // next round's login: this measures logins.
        c->login.SetLoggedIn(false);
    }
}

void SendMessages(std::vector<std::unique_ptr<Client>>& clients) {
    for (int i = 0; i < kClients; ++i)
        clients[i]->message.SendOnlineMessage(("b" + std::to_string((i + 1) % kClients)).c_str(), 2,
                                              "dA==", "Ym9keQ==", 1);
    RunAll(clients, [](Client& c) -> QMVarnetWebComponent& { return c.message; });
}

void BM_LoginAndMessageRoundTrips(benchmark::State& state) {
    LocalService& service = Service();
    std::vector<std::unique_ptr<Client>> clients = MakeClients();
    for (auto _ : state) {
        Login(clients);
        SendMessages(clients);
    }
    state.counters["round_trips"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kClients, benchmark::Counter::kIsRate);
    state.counters["service_peak_MB"] = service.PeakKb() / 1024.0;
}
BENCHMARK(BM_LoginAndMessageRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_MessageRoundTrips(benchmark::State& state) {
    LocalService& service = Service();
    std::vector<std::unique_ptr<Client>> clients = MakeClients();
    Login(clients);
    for (auto _ : state) SendMessages(clients);
    state.counters["round_trips"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kClients, benchmark::Counter::kIsRate);
    state.counters["service_peak_MB"] = service.PeakKb() / 1024.0;
}
BENCHMARK(BM_MessageRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
