// Lobby requests a second through the game's own lobby client against the lobby server of the local
// service on loopback: 100 clients logged in at once, each round a room created, a search by its
// settings and the room left again by every client (three requests each).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "BenchService.h"
#include "Online/Lobby/QMVarnetMPLobby.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "host/Host.h"

namespace {

// Also the number of accounts the service is given and a factor of the request rate.
const int kClients = 100;

// Counts the replies it is handed.
struct Counter : QMVarnetMPBaseObserver {
    // Both are totals since the client was made and are never reset; PumpAll compares against the
    // total.
    int replies = 0, failures = 0;
    void OnMPEstablishConnectionSuccess() override { ++replies; }
    void OnMPLoginSuccess(DataPacket*) override { ++replies; }
    void OnMPCreateSessionSuccess(DataPacket*) override { ++replies; }
    void OnMPListSessionSuccess(DataPacket*) override { ++replies; }
    void OnMPLeaveSessionSuccess() override { ++replies; }
    void OnMPNetworkError(int) override { ++failures; }
    void OnMPFunctionError(char*, int) override { ++failures; }
};

// lobby holds a pointer to counter. Being declared last it is destroyed first, and each Client is
// allocated on its own so that the address stays put while the vector grows.
struct Client {
    QMVarnetLogin login;
    Counter counter;
    std::unique_ptr<QMVarnetMPLobby> lobby;
};

// Polls every lobby until each has had wanted replies more than it had.
bool PumpAll(std::vector<std::unique_ptr<Client>>& clients, int wanted) {
    // The limit counts passes over all clients, not time. Update comes before the check of done,
    // so clients that already have their replies are still polled while others wait. One failure
    // anywhere ends the wait with false.
    for (int spins = 0; spins < 2000000; ++spins) {
        bool done = true;
        for (auto& c : clients) {
            c->lobby->Update();
            if (c->counter.failures) return false;
            done = done && c->counter.replies >= wanted;
        }
        if (done) return true;
    }
    return false;
}

void BM_LobbyCreateSearchLeave(benchmark::State& state) {
    // Declared before the clients, so the service outlives them on every return.
    bench::LocalService service(kClients, "l", true);
    std::vector<std::unique_ptr<Client>> clients;
    const std::string address = "socket://127.0.0.1:" + std::to_string(service.lobbyPort);
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back(new Client());
        Client& c = *clients.back();
        // Name and password follow the scheme LocalService used for its accounts. Each login is
        // finished before the next begins, since the lobby login below needs its user id.
        c.login.SendLogin(("l" + std::to_string(i)).c_str(), ("Pass" + std::to_string(i)).c_str(), 0, 1, false, nullptr,
                          "EN");
        while (c.login.IsPending()) c.login.Update();
        c.lobby.reset(new QMVarnetMPLobby(&c.counter, address.c_str()));
        c.lobby->mpSendEstablishConnection();
    }
    if (!PumpAll(clients, 1)) return state.SkipWithError("the lobby did not answer the connections");
    for (auto& c : clients) {
        const char* uid = c->login.GetUID();
        c->lobby->mpSendLobbyLogin(1, uid ? uid : "", uid ? static_cast<int>(std::strlen(uid)) : 0, 0);
    }
    if (!PumpAll(clients, 2)) return state.SkipWithError("the lobby refused the logins");
    // Connection and lobby login have brought two replies to each client. A round adds three, so
    // the first waits for 3, 4 and 5 and the second for 6, 7 and 8.
    int wanted = 2;
    char value[8];
    for (auto _ : state) {
        for (int i = 0; i < kClients; ++i) {
            // The 100 rooms are spread over five values, 20 rooms to each. Every room is confirmed
            // before the first search goes out, so each search has rooms to match.
            std::snprintf(value, sizeof value, "%d", i % 5);
            CLobbyParameterAndQuery v;
            v.SetParameterValue(0, value);
            clients[i]->lobby->mpSendCreateLobby("x", 1, 0, 2, "GAME-x", "PLAYER1", &v);
        }
        if (!PumpAll(clients, ++wanted)) return state.SkipWithError("a room was not created");
        for (int i = 0; i < kClients; ++i) {
            std::snprintf(value, sizeof value, "%d", i % 5);
            CLobbyParameterAndQuery c;
            c.AddQueryCondition(0, COMPARE_EQUAL, value);
            clients[i]->lobby->mpSendGetLobbyList(0, 0, 32, &c, 0);
        }
        if (!PumpAll(clients, ++wanted)) return state.SkipWithError("a search was not answered");
        // Every client leaves its room before the next round creates another.
        for (auto& c : clients) c->lobby->mpSendLeaveLobby();
        if (!PumpAll(clients, ++wanted)) return state.SkipWithError("a room was not left");
    }
    state.counters["clients"] = kClients;
    // kIsRate divides the total by the elapsed time; a round counts as 300 requests.
    state.counters["requests"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kClients * 3, benchmark::Counter::kIsRate);
}
// Real time is used because the server works in another process, whose CPU time would not be
// counted here.
BENCHMARK(BM_LobbyCreateSearchLeave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
