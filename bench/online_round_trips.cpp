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
#include "BenchService.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "QuillmarLive/Online/Message/QMVarnetMessage.h"
#include "host/Host.h"

namespace {

const int kClients = 16;

// The local service with kClients accounts.
bench::LocalService& Service() {
    static bench::LocalService s(kClients, "b", false);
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
    bench::LocalService& service = Service();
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
    bench::LocalService& service = Service();
    std::vector<std::unique_ptr<Client>> clients = MakeClients();
    Login(clients);
    for (auto _ : state) SendMessages(clients);
    state.counters["round_trips"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kClients, benchmark::Counter::kIsRate);
    state.counters["service_peak_MB"] = service.PeakKb() / 1024.0;
}
BENCHMARK(BM_MessageRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
