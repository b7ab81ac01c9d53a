// The local link of two devices over loopback in one process: joining, messages that keep their
// boundaries both ways, strangers and a second client turned away, a peer that leaves or goes
// silent, discovery, and the fixed results of a device without network.
#include <gtest/gtest.h>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "MPTestSupport.h"
#include "Online/Multiplayer/Common/GameNetwork.h"
#include "host/Host.h"
#include "osp/Net.h"

namespace {

// Keeps what the link reports, with the peer's number in front of names and messages. The host
// sees its client as peer 1, the client sees its host as peer 0.
struct Recorder : CGameNetwork {
    explicit Recorder(const char* name) { std::strcpy(m_szDeviceName, name); }
    void OnChildConnected(int peer, const char* name) override { joined.push_back(std::to_string(peer) + name); }
    void OnDataReceived(int peer, void* data, int length) override {
        // Built from the length, so zero bytes inside a message are kept.
        got.push_back(std::to_string(peer) + ":" + std::string(static_cast<char*>(data), size_t(length)));
    }
    void OnDisconnected(int peer) override { lost.push_back(peer); }
    void OnHostsInfoEnum(_Network_Discover_ParentInfo info, int) override { hosts.push_back(info); }
    std::vector<std::string> joined, got;
    std::vector<int> lost;
    std::vector<_Network_Discover_ParentInfo> hosts;
};

class Link : public ::testing::Test {
protected:
    // Updates both ends until done says so (a loopback datagram arrives at once; the bound is slack).
    template <class Done>
    bool Pump(Done done, int rounds = 200) {
        // Nothing moves unless both ends are updated. The default 200 rounds sleep at least 400 ms
        // in all; one round with a done that says false is a single step of both ends.
        for (int i = 0; i < rounds; ++i) {
            parent.Update(), child.Update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    _Network_Discover_ParentInfo Address() const {
        _Network_Discover_ParentInfo a;
        std::strcpy(a.szAddress, "127.0.0.1");
        // The system picks the port, so this is known only once StartParent has run.
        a.nPort = parent.GetListenPort();
        return a;
    }
    void Join() {
        ASSERT_EQ(parent.StartParent(), 0);
        ASSERT_EQ(child.StartChild(Address()), 0);
        // Each end learns of the link in its own update, so wait for both before sending.
        ASSERT_TRUE(Pump([&] { return child.IsLinked() && parent.IsLinked(); }));
    }

    // Declared before the devices, so its settings are in place when they are built and last until
    // they are gone. It also puts the silence limit back for the next test.
    mptest::LoopbackLink link;
    Recorder parent{"Host device"}, child{"Guest device"};
};

TEST_F(Link, JoinsAndCarriesMessagesWholeBothWays) {
    Join();
    EXPECT_EQ(parent.joined, std::vector<std::string>{"1Guest device"});
    // The explicit length 2 keeps the zero byte, which a plain C string would lose.
    const std::string big(380, 'x'), small("\x09\x00", 2);
    EXPECT_EQ(parent.SendData(big.data(), int(big.size()), -1), 0);
    EXPECT_EQ(parent.SendData(small.data(), 2, -1), 0);
    EXPECT_EQ(child.SendData("ab\0d", 4, -1), 0);
    // Two sends in a row must give two entries, neither joined nor split.
    ASSERT_TRUE(Pump([&] { return child.got.size() == 2 && parent.got.size() == 1; }));
    EXPECT_EQ(child.got[0], "0:" + big);
    EXPECT_EQ(child.got[1], "0:" + small);
    // Six bytes: the prefix of two and the four sent, the zero among them.
    EXPECT_EQ(parent.got[0], std::string("1:ab\0d", 6));
    // The length alone has to cause the refusal, as big holds just 380 bytes.
    EXPECT_NE(parent.SendData(big.data(), NETWORK_MAX_MESSAGE + 1, -1), 0) << "longer than the link carries";
}

TEST_F(Link, TurnsAwayStrangersAndASecondClient) {
    Join();
    Recorder other("Third");
    ASSERT_EQ(other.StartChild(Address()), 0);
    Osp::Net::Sockets::DatagramSocket stranger;
    ASSERT_EQ(stranger.Construct("127.0.0.1", 0), 0);
    // Starts with M, the kind byte of a message, so only its sender sets it apart from a real one.
    const char forged[] = "M\x09\x00hello";
    stranger.SendTo(forged, sizeof forged - 1, "127.0.0.1", parent.GetListenPort());
    for (int i = 0; i < 20; ++i) {
        // Pump knows just parent and child, so the third device is updated by hand.
        other.Update();
        Pump([] { return false; }, 1);
    }
    EXPECT_FALSE(other.IsLinked());
    EXPECT_EQ(parent.joined.size(), 1u);
    EXPECT_TRUE(parent.got.empty()) << "a datagram from another address or port never reaches the game";
}

TEST_F(Link, DropsADatagramLongerThanTheLinkCarries) {
    Join();
    Osp::Net::Sockets::DatagramSocket raw;
    ASSERT_EQ(raw.Construct("127.0.0.1", 0), 0);
    std::vector<char> longer(NETWORK_MAX_MESSAGE + 50, 'M');
    // Read and dropped whole: what follows it arrives as sent.
    raw.SendTo(longer.data(), int(longer.size()), "127.0.0.1", parent.GetListenPort());
    EXPECT_EQ(child.SendData("ok", 2, -1), 0);
    // The wait is for the message sent last; had the long one been passed on, it would be in the
    // list as well.
    ASSERT_TRUE(Pump([&] { return !parent.got.empty(); }));
    EXPECT_EQ(parent.got, std::vector<std::string>{"1:ok"});
}

TEST_F(Link, APeerThatLeavesOrFallsSilentIsLost) {
    Join();
    child.Stop();
    ASSERT_TRUE(Pump([&] { return !parent.lost.empty(); }));
    EXPECT_EQ(parent.lost, std::vector<int>{1});
    EXPECT_FALSE(parent.IsLinked());

    // A new client may join the host that lost its first.
    ASSERT_EQ(child.StartChild(Address()), 0);
    ASSERT_TRUE(Pump([&] { return child.IsLinked() && parent.IsLinked(); }));
    // Shortened only after the join, so that a slow start does not count as silence.
    CGameNetwork::m_iSilenceMs = 60;
    // The host goes quiet (no updates, so no keep-alives): the client gives it up.
    for (int i = 0; i < 100 && child.lost.empty(); ++i) {
        child.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A single entry: the child's own Stop earlier did not report a loss to itself.
    EXPECT_EQ(child.lost, std::vector<int>{0});
    EXPECT_FALSE(child.IsLinked());
}

TEST_F(Link, KeepAlivesHoldAQuietLink) {
    CGameNetwork::m_iSilenceMs = 700;
    Join();
    // One second outlasts the 700 ms limit, so without keep-alives both ends would have given up
    // by now.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    while (std::chrono::steady_clock::now() < end) Pump([] { return false; }, 1);
    EXPECT_TRUE(parent.lost.empty());
    EXPECT_TRUE(child.lost.empty());
}

TEST_F(Link, AClientWhoseHostNeverAnswersGivesUp) {
    CGameNetwork::m_iSilenceMs = 60;
    _Network_Discover_ParentInfo nobody;
    std::strcpy(nobody.szAddress, "127.0.0.1");
    Osp::Net::Sockets::DatagramSocket hole;  // a port that exists but never answers
    ASSERT_EQ(hole.Construct("127.0.0.1", 0), 0);
    nobody.nPort = hole.GetLocalPort();
    ASSERT_EQ(child.StartChild(nobody), 0);
    for (int i = 0; i < 100 && child.lost.empty(); ++i) {
        child.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // At least 500 ms of updates against a limit of 60, and the loss is reported once even though
    // no link ever stood.
    EXPECT_EQ(child.lost, std::vector<int>{0});
    _Network_Discover_ParentInfo bad;
    std::strcpy(bad.szAddress, "not an address");
    // An address that cannot be read fails at once, without waiting for the silence limit.
    EXPECT_NE(child.StartChild(bad), 0);
}

TEST_F(Link, DiscoveryFindsTheHostByName) {
    ASSERT_EQ(parent.StartParent(), 0);
    // The search asks at this shared port, and the host's was picked by the system, so it is set
    // after StartParent.
    CGameNetwork::m_iListenPort = parent.GetListenPort();
    EXPECT_EQ(child.StartDiscover(), 1);
    ASSERT_TRUE(Pump([&] {
        // Pump calls only Update; the answers to the search are taken in here.
        child.UpdateDiscover();
        return child.GetHostCount() > 0;
    }));
    ASSERT_EQ(child.GetHostCount(), 1);
    EXPECT_STREQ(child.GetHost(0)->szName, "Host device");
    EXPECT_EQ(child.GetHost(0)->nPort, parent.GetListenPort());
    ASSERT_EQ(child.hosts.size(), 1u);
    EXPECT_EQ(child.GetHost(1), nullptr);
    // A found entry holds address and port, so it can be joined as it is.
    ASSERT_EQ(child.StartChild(*child.GetHost(0)), 0);
    EXPECT_TRUE(Pump([&] { return child.IsLinked(); }));
}

TEST_F(Link, WithoutNetworkEveryOperationGivesItsFixedResult) {
    // Set before the first call. The start and send calls then return the same values as with a
    // network, yet no link comes up and nothing arrives.
    host::GetConfig().offline = true;
    EXPECT_EQ(parent.InitializeNetwork(), 0);
    EXPECT_EQ(parent.StartDiscover(), 1);
    EXPECT_EQ(parent.StartParent(), 0);
    EXPECT_EQ(child.StartChild(Address()), 0);
    EXPECT_EQ(parent.SendData("x", 1, -1), 0);
    parent.Update(), child.Update(), child.UpdateDiscover();
    EXPECT_FALSE(parent.IsLinked());
    EXPECT_TRUE(child.got.empty());
    // The checks above are EXPECTs, so a failed one still gets here and the setting is not left
    // on.
    host::GetConfig().offline = false;
}

}  // namespace
