// Two game processes of this build over a link that breaks: the client killed in the middle of the
// match leaves the host on the error screen, still running; and a link that drops datagrams (a relay
// of the test between the two) still ends the match with the same result on both. On the way the
// client's picture of the match (what it logs at each step of the match clock) stays within a bound
// of the host's.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "HeadlessGame.h"
#include "ToolRun.h"

extern char** environ;

namespace {

// One headless game process with a home of its own, ended by the test when it is still running.
struct Game {
    Game(const char* side, const std::vector<std::string>& options) : home(kvtest::FreshDir(side)) {
        std::vector<std::string> args = {kvtest::ToolPath("kavrin"),
                                         "--headless",
                                         "--silent",
                                         "--locale",
                                         "en",
                                         "--frames",
                                         "30000",
                                         "--home",
                                         home,
                                         "--script",
                                         std::string(KAVRIN_TEST_SOURCE_DIR) + "/scripts/mp-" + side + ".txt"};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        EXPECT_EQ(posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&quiet);
    }
    ~Game() { Kill(SIGTERM); }
    void Kill(int signal) {
        if (pid <= 0) return;
        kill(pid, signal);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    bool Running() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
    std::string Log() const {
        std::ifstream in(home + "/kavrin.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Logged(const std::string& line) const { return Log().find(line) != std::string::npos; }
    std::string FinalResult() const {
        const std::string log = Log(), key = "multiplayer: final result ";
        const size_t at = log.find(key);
        if (at == std::string::npos) return "";
        int home = 0, away = 0, end = 0;
        if (std::sscanf(log.c_str() + at + key.size(), "%d-%d%n", &home, &away, &end) != 2) return "";
        return log.substr(at, key.size() + end);
    }
    std::string home;
    pid_t pid = -1;
};

// The pictures a device logged, by step of the match clock: the clock of the message, ball x, y, z and the
// first player's x, z.
std::map<int, std::vector<int>> Pictures(const std::string& log) {
    std::map<int, std::vector<int>> out;
    const std::string key = "multiplayer: picture ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + key.size())) {
        int step = 0;
        std::vector<int> v(6);
        if (std::sscanf(log.c_str() + at + key.size(), "%d clock %d ball %d %d %d player %d %d", &step, &v[0], &v[1],
                        &v[2], &v[3], &v[4], &v[5]) == 7)
            out.emplace(step, v);
    }
    return out;
}

// How far the client's picture (ball and a player, in the remote frame's units) may lag the host's:
// a few updates of a fast ball.
constexpr int kPictureBound = 600;

// Each step both logged from the same message (the host's first of the step reached the client: a lost or
// late one leaves the client a later message, which is not compared): the client shows what the host
// sent, within the bound (a negative bound only counts). The steps compared.
int ComparePictures(const Game& host, const Game& client, int bound) {
    const std::map<int, std::vector<int>> h = Pictures(host.Log()), c = Pictures(client.Log());
    int compared = 0;
    for (const auto& [step, picture] : c) {
        auto it = h.find(step);
        if (it == h.end() || it->second[0] != picture[0]) continue;
        ++compared;
        for (size_t i = 1; bound >= 0 && i < picture.size(); ++i)
            EXPECT_LE(std::abs(picture[i] - it->second[i]), bound) << "step " << step << ", value " << i;
    }
    return compared;
}

bool WaitFor(const std::function<bool()>& done, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

std::string PortOfThisTest(int offset) { return std::to_string(20000 + (getpid() + offset) % 20000); }

// Between the client and the host on loopback: passes each datagram on, but drops every n-th of
// each direction.
struct LossyRelay {
    LossyRelay(int hostPort, int n) : host(hostPort), every(n) {
        fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        worker = std::thread([this] { Run(); });
    }
    ~LossyRelay() {
        stop = true;
        worker.join();
        close(fd);
    }
    void Run() {
        sockaddr_in hostAddress{}, client{};
        hostAddress.sin_family = AF_INET;
        hostAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        hostAddress.sin_port = htons(uint16_t(host));
        bool haveClient = false;
        int count[2] = {};
        uint8_t buf[2048];
        while (!stop) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n <= 0) continue;
            const bool fromHost = ntohs(from.sin_port) == host;
            if (!fromHost) client = from, haveClient = true;
            if (++count[fromHost] % every == 0) {
                ++dropped;
                continue;
            }
            if (fromHost && !haveClient) continue;
            const sockaddr_in& to = fromHost ? client : hostAddress;
            sendto(fd, buf, size_t(n), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
    }
    int fd = -1, port = 0, host, every;
    std::atomic<bool> stop{false};
    std::atomic<int> dropped{0};
    std::thread worker;
};

// A client gives up a host silent for 5 s: under load the host may take longer than that to start,
// so the client starts once the host listens.
bool Listening(const Game& host) {
    return WaitFor([&] { return host.Logged("multiplayer: hosting on port"); }, 120);
}

TEST(BrokenLink, AKilledClientLeavesTheHostOnTheErrorScreenStillRunning) {
    const std::string port = PortOfThisTest(13);
    Game host("host", {"--mp-host", "--mp-port", port});
    ASSERT_TRUE(Listening(host));
    Game client("client", {"--mp-join", "127.0.0.1", "--mp-port", port});
    ASSERT_TRUE(
        WaitFor([&] { return host.Logged("multiplayer: phase 16 ") && client.Logged("multiplayer: phase 16 "); }, 240))
        << "both in open play";
    // A loaded machine makes the client skip steps, so wait for steps both logged from one message.
    ASSERT_TRUE(WaitFor([&] { return ComparePictures(host, client, -1) >= 5; }, 120));
    EXPECT_GE(ComparePictures(host, client, kPictureBound), 5);
    client.Kill(SIGKILL);
    EXPECT_TRUE(WaitFor([&] { return host.Logged("multiplayer: the session has ended"); }, 60));
    EXPECT_TRUE(host.Running()) << "the host goes on (the error screen, then the title)";
}

TEST(BrokenLink, ALinkThatDropsDatagramsStillEndsTheMatchInStep) {
    const std::string port = PortOfThisTest(17);
    LossyRelay relay(std::stoi(port), 9);
    Game host("host", {"--mp-host", "--mp-port", port});
    ASSERT_TRUE(Listening(host));
    Game client("client", {"--mp-join", "127.0.0.1", "--mp-port", std::to_string(relay.port)});
    ASSERT_TRUE(WaitFor([&] { return !host.FinalResult().empty() && !client.FinalResult().empty(); }, 900))
        << "host: " << host.FinalResult() << ", client: " << client.FinalResult();
    EXPECT_EQ(host.FinalResult(), client.FinalResult());
    // At a stoppage the clock stands while the ball is laid out, so one clock may name several messages:
    // twice the bound, which a client that drifted away would still overrun.
    EXPECT_GE(ComparePictures(host, client, 2 * kPictureBound), 30) << "the client's picture followed all match long";
    EXPECT_GT(relay.dropped, 0);
    EXPECT_FALSE(host.Logged("the session has ended")) << "a lossy link is not a lost one";
}

}  // namespace
