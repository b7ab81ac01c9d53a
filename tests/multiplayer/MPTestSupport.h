// The other device of a multiplayer test, played by hand over a raw socket of the link, and a
// manager that records its callbacks.
#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>
#include "Wireless/MultiPlayerManager3.h"
#include "game/ai/AIManager.h"
#include "host/Host.h"
#include "osp/Net.h"

namespace mptest {

using Bytes = std::vector<uint8_t>;

inline Bytes Words(std::initializer_list<int> words) {
    Bytes b;
    for (int w : words) b.push_back(uint8_t(w)), b.push_back(uint8_t(w >> 8));
    return b;
}

inline int WordAt(const Bytes& b, int at) { return int16_t(b[at] | b[at + 1] << 8); }

// The other device, played by the test over a raw socket of the link.
struct Peer {
    Peer() { EXPECT_EQ(socket.Construct("127.0.0.1", 0), 0); }
    void Raw(uint8_t kind, const Bytes& payload = {}) {
        Bytes d{kind};
        d.insert(d.end(), payload.begin(), payload.end());
        socket.SendTo(d.data(), int(d.size()), "127.0.0.1", port);
    }
    void Send(const Bytes& message) { Raw('M', message); }
    // Everything that arrived, messages only (their kind byte removed).
    std::vector<Bytes> Read() {
        std::vector<Bytes> got;
        uint8_t buf[2048];
        for (;;) {
            Osp::Base::String from;
            int length = 0, fromPort = 0;
            if (socket.ReceiveFrom(buf, sizeof buf, length, from, fromPort) != 0) break;
            if (!port) port = fromPort;  // a client's port, learnt from its join
            if (length > 0 && buf[0] == 'M') got.emplace_back(buf + 1, buf + length);
            if (length > 0 && buf[0] == 'J') Raw('W', Bytes(32, 'H'));
        }
        all.insert(all.end(), got.begin(), got.end());
        return got;
    }
    // The kind byte of the next datagram waiting (J: a join), 0 when none waits.
    uint8_t NextKind() {
        uint8_t buf[64];
        Osp::Base::String from;
        int length = 0, fromPort = 0;
        return socket.ReceiveFrom(buf, sizeof buf, length, from, fromPort) == 0 && length > 0 ? buf[0] : 0;
    }
    // The messages of that id received so far.
    std::vector<Bytes> Of(int id) const {
        std::vector<Bytes> out;
        for (const Bytes& m : all)
            if (m.size() >= 2 && WordAt(m, 0) == id) out.push_back(m);
        return out;
    }
    Osp::Net::Sockets::DatagramSocket socket;
    int port = 0;
    std::vector<Bytes> all;
};

struct Recording : CMultiPlayerManager3 {
    void OnMsg_RestartMatch() override { events.push_back("restart"); }
    void OnMsg_ConnectParent(int ok) override { events.push_back("connect " + std::to_string(ok)); }
    void OnMsg_ChildDisconnect(int slot) override { events.push_back("child lost " + std::to_string(slot)); }
    void OnMsg_ParentDisconnect() override { events.push_back("host lost"); }
    std::vector<std::string> events;
    using CMultiPlayerManager3::m_nPendingPause;
};

inline void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }

// Loopback only, on ports the system gives, so that tests run side by side.
struct LoopbackLink {
    LoopbackLink() {
        host::ResetConfig();
        std::strcpy(CGameNetwork::m_szListenAddress, "127.0.0.1");
        std::strcpy(CGameNetwork::m_szDiscoverAddress, "127.0.0.1");
        CGameNetwork::m_iListenPort = 0;
        CGameNetwork::m_iSilenceMs = 5000;
    }
    ~LoopbackLink() {
        CGameNetwork::m_iListenPort = NETWORK_DEFAULT_PORT;
        std::strcpy(CGameNetwork::m_szListenAddress, "127.0.0.1");
        std::strcpy(CGameNetwork::m_szDiscoverAddress, "127.0.0.1");
        CGameNetwork::m_iSilenceMs = 5000;
    }
};

// One device under test with the test's peer as the other: the frame as the game runs it.
struct OneEnd {
    OneEnd() { mp.SetupAIManager(&ai); }
    // One frame of the game: the flag cleared, the manager updated, what it sent read.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            mp.m_bMessageHandled = 0;
            mp.UpdateMPManager();
            Settle();
            peer.Read();
        }
    }
    // The host with the test's peer joined as its client.
    void Host() {
        ASSERT_EQ(mp.StartHost(), 0);
        peer.port = mp.GetListenPort();
        peer.Raw('J', Bytes(32, 'G'));
        Settle();
    }
    // A client of the test's peer, welcomed.
    void Client() {
        peer.port = 0;
        ASSERT_EQ(mp.StartConnect("127.0.0.1", peer.socket.GetLocalPort()), 0);
        Settle();
        peer.Read();
        Frame();
        ASSERT_TRUE(mp.IsLinked());
        // The slots as the side choice fills them.
        mp.SetPlayerInfo("Host", 0), mp.SetPlayerInfo("Me", 1);
    }
    // A message straight into the manager, as the link hands it over.
    void Deliver(int from, const Bytes& m) {
        mp.m_bMessageHandled = 0;
        Bytes copy = m;
        mp.OnDataReceived(from, copy.data(), int(copy.size()));
    }
    std::vector<int> AnnouncedStates() const {
        std::vector<int> s;
        for (const Bytes& m : peer.Of(MPM3_MSG_ENTER_STATE)) s.push_back(WordAt(m, 2));
        return s;
    }

    CAIManager ai;
    Recording mp;
    Peer peer;
};

}  // namespace mptest
