/*
 * Links two devices over datagrams: one side hosts, the other finds it and joins. UpdateDiscover
 * runs its own socket, asks for hosts and reports the list when it changes. StartParent or
 * StartChild opens the session socket, and Update must then be called regularly, since it
 * receives, repeats joins, sends keep-alives and detects a silent peer. Each datagram begins with
 * a kind byte on which Handle acts. m_eRole, m_bLinked and the peer's address and port describe
 * the session, and because sends and callbacks can end it, the code checks them again afterwards.
 */
#include "Online/Multiplayer/Common/GameNetwork.h"
#include <chrono>
#include <cstring>
#include "osp/Log.h"
#include "osp/Net.h"

using Osp::Net::Sockets::DatagramSocket;

int CGameNetwork::m_iNetworkMode = 0;
int CGameNetwork::m_iListenPort = NETWORK_DEFAULT_PORT;
// Both devices of this system run on one machine: the link stays on loopback.
char CGameNetwork::m_szListenAddress[NETWORK_ADDRESS_BYTES] = "127.0.0.1";
char CGameNetwork::m_szDiscoverAddress[NETWORK_ADDRESS_BYTES] = "127.0.0.1";
// A peer not heard for this long is given up. With a keep-alive every 250 ms, about 20 in a row
// must go missing.
int CGameNetwork::m_iSilenceMs = 5000;

namespace {

// The first byte of every datagram.
enum : uint8_t {
    LINK_DISCOVER = 'D',  // client to any host: who is there?
    LINK_OFFER = 'O',     // host to the asker: name
    LINK_JOIN = 'J',      // client to host: name; repeated until welcomed
    LINK_WELCOME = 'W',   // host to its client: name
    LINK_DATA = 'M',      // one message of the protocol, its bytes as they are
    LINK_ALIVE = 'A',     // sent when nothing else was, so that silence means a lost peer
    LINK_BYE = 'B',       // the sender leaves
};

constexpr int kRepeatMs = 200;  // join and discovery requests
constexpr int kAliveMs = 250;   // the longest quiet before a keep-alive
constexpr int kReadsPerUpdate = 256;
constexpr int kLoggedStrangers = 8;  // datagrams from others are logged, the first few of them

// The link's silence is real time: a peer busy loading for seconds is not lost, whatever a headless
// run's virtual clock says.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool Online() { return Osp::Net::IsNetworkServiceAvailable(); }

// The target needs NETWORK_NAME_BYTES + 1 bytes. Clearing it first ends the name with a zero even
// when the sender filled every byte, and a length of 0 or less gives an empty name.
void CopyName(char* to, const void* from, int length) {
    const int n = length < NETWORK_NAME_BYTES ? length : NETWORK_NAME_BYTES;
    std::memset(to, 0, NETWORK_NAME_BYTES + 1);
    std::memcpy(to, from, size_t(n > 0 ? n : 0));
}

// Counts over the whole run and for all objects; a new session does not reset it.
int strangers = 0;

}  // namespace

CGameNetwork::CGameNetwork() { std::strcpy(m_szDeviceName, "Kavrin"); }

CGameNetwork::~CGameNetwork() {
    Stop();
    StopDiscover();
}

// The sockets open when a session starts.
int CGameNetwork::InitializeNetwork() { return 0; }

// Empties the host list but keeps a discovery socket that is already open.
int CGameNetwork::StartDiscover() {
    m_nHosts = 0;
    if (!Online()) return 1;
    if (!m_pDiscover) m_pDiscover = new DatagramSocket();
    if (m_pDiscover->Construct("", 0, true) != 0) AppLogException("host discovery: no socket");
    m_nLastDiscoverMs = 0;
    return 1;
}

void CGameNetwork::StopDiscover() {
    delete m_pDiscover;
    m_pDiscover = nullptr;
}

const _Network_Discover_ParentInfo* CGameNetwork::GetHost(int index) const {
    return index >= 0 && index < m_nHosts ? &m_Hosts[index] : nullptr;
}

// Reads the waiting offers, reports the complete list if a host was added or renamed, and asks
// again every 200 ms. The read limit keeps a flood of datagrams from holding up the caller.
void CGameNetwork::UpdateDiscover() {
    if (!m_pDiscover) return;
    uint8_t buf[1 + NETWORK_NAME_BYTES];
    bool changed = false;
    for (int n = 0; n < kReadsPerUpdate; ++n) {
        Osp::Base::String address;
        int port = 0, length = 0;
        const Osp::Base::result r = m_pDiscover->ReceiveFrom(buf, sizeof buf, length, address, port);
        if (r == Osp::Base::E_WOULD_BLOCK || r == Osp::Base::E_INVALID_STATE) break;
        // Anything but a well-formed offer is skipped, and so is an address too long to be stored
        // with its terminating zero.
        if (r != 0 || length < 1 || buf[0] != LINK_OFFER || address.Utf8().size() >= NETWORK_ADDRESS_BYTES) continue;
        int i = 0;
        while (i < m_nHosts && !(m_Hosts[i].nPort == port && address.Utf8() == m_Hosts[i].szAddress)) ++i;
        // The search ended without a match and the list is full. This check must come before
        // m_Hosts[i] is used, as that index would lie past the end.
        if (i == NETWORK_MAX_HOSTS) continue;
        _Network_Discover_ParentInfo& h = m_Hosts[i];
        char name[NETWORK_NAME_BYTES + 1];
        CopyName(name, buf + 1, length - 1);
        // A known host answers every request, so an unchanged name must not count as a change.
        if (i < m_nHosts && std::strcmp(name, h.szName) == 0) continue;
        if (i == m_nHosts) ++m_nHosts;
        std::memcpy(h.szName, name, sizeof name);
        std::strcpy(h.szAddress, address.Utf8().c_str());
        h.nPort = port;
        changed = true;
    }
    if (changed) {
        OnHostsInfoEnumBegin(m_nHosts);
        for (int i = 0; i < m_nHosts; ++i) OnHostsInfoEnum(m_Hosts[i], i);
        OnHostsInfoEnumEnd();
    }
    const long long now = NowMs();
    if (now - m_nLastDiscoverMs >= kRepeatMs) {
        const uint8_t ask = LINK_DISCOVER;
        m_pDiscover->SendTo(&ask, 1, m_szDiscoverAddress, m_iListenPort);
        m_nLastDiscoverMs = now;
    }
}

// Ends any earlier session first. Returns 1 only when the port cannot be opened; without network
// service it returns 0 and no session exists.
int CGameNetwork::StartParent() {
    Stop();
    if (!Online()) return 0;
    m_pSocket = new DatagramSocket();
    if (m_pSocket->Construct(m_szListenAddress, m_iListenPort) != 0) {
        AppLogException("multiplayer host: cannot listen on port %d", m_iListenPort);
        Stop();
        return 1;
    }
    m_eRole = ROLE_PARENT;
    return 0;
}

int CGameNetwork::StartChild(const _Network_Discover_ParentInfo& host) {
    Stop();
    if (!Online()) return 0;
    // The host record must hold a usable port and a terminated address, because strcpy below
    // relies on the zero.
    if (host.nPort <= 0 || host.nPort > 65535 || !std::memchr(host.szAddress, 0, sizeof host.szAddress)) return 1;
    m_pSocket = new DatagramSocket();
    if (m_pSocket->Construct("", 0) != 0) {
        Stop();
        return 1;
    }
    std::strcpy(m_szPeerAddress, host.szAddress);
    m_nPeerPort = host.nPort;
    m_eRole = ROLE_CHILD;
    // The silence limit counts from here, so a host that never answers is given up after
    // m_iSilenceMs even though no link was made.
    m_nLastHeardMs = NowMs();
    m_nLastJoinMs = 0;
    SendKind(LINK_JOIN, m_szDeviceName, NETWORK_NAME_BYTES, m_szPeerAddress, m_nPeerPort);
    if (m_eRole != ROLE_CHILD) return 1;  // the address was not one to send to
    m_nLastJoinMs = m_nLastHeardMs;
    return 0;
}

int CGameNetwork::SendData(const void* data, int length, int) {
    if (!Online()) return 0;
    if (!m_bLinked || !data || length < 0 || length > NETWORK_MAX_MESSAGE) return 1;
    SendKind(LINK_DATA, data, length, m_szPeerAddress, m_nPeerPort);
    // The send itself may have stopped the session, so the link is tested again.
    return m_bLinked ? 0 : 1;
}

// Needs an open socket and a length of at most NETWORK_MAX_MESSAGE, which the callers ensure. An
// address that cannot be sent to ends the whole session without a callback, so callers that go on
// must look at the role or link again.
void CGameNetwork::SendKind(uint8_t kind, const void* payload, int length, const char* address, int port) {
    uint8_t buf[1 + NETWORK_MAX_MESSAGE];
    buf[0] = kind;
    if (length > 0) std::memcpy(buf + 1, payload, size_t(length));
    const Osp::Base::result r = m_pSocket->SendTo(buf, 1 + length, address, port);
    if (r == Osp::Base::E_INVALID_ARG) {
        AppLogException("multiplayer link: cannot send to %s:%d", address, port);
        Stop();
        return;
    }
    // A full send queue drops the datagram as the link would: the protocol repeats what matters.
    m_nLastSentMs = NowMs();
}

void CGameNetwork::Update() {
    if (!m_pSocket) return;
    Receive();
    // A received datagram or a callback may have closed the socket.
    if (!m_pSocket) return;
    const long long now = NowMs();
    if (m_eRole == ROLE_CHILD && !m_bLinked && now - m_nLastJoinMs >= kRepeatMs) {
        SendKind(LINK_JOIN, m_szDeviceName, NETWORK_NAME_BYTES, m_szPeerAddress, m_nPeerPort);
        m_nLastJoinMs = now;
    }
    // A child is timed even while it is still joining; a host only while linked, since waiting for
    // a first client may take forever.
    if ((m_bLinked || m_eRole == ROLE_CHILD) && now - m_nLastHeardMs > m_iSilenceMs) {
        AppLogException("multiplayer link: no word from %s:%d for %d ms", m_szPeerAddress, m_nPeerPort, m_iSilenceMs);
        Lose();
        return;
    }
    if (m_bLinked && now - m_nLastSentMs >= kAliveMs) SendKind(LINK_ALIVE, nullptr, 0, m_szPeerAddress, m_nPeerPort);
}

void CGameNetwork::Receive() {
    uint8_t buf[1 + NETWORK_MAX_MESSAGE];
    // The socket is tested on every round because handling a datagram can stop the session.
    for (int n = 0; n < kReadsPerUpdate && m_pSocket; ++n) {
        Osp::Base::String address;
        int port = 0, length = 0;
        const Osp::Base::result r = m_pSocket->ReceiveFrom(buf, sizeof buf, length, address, port);
        if (r == Osp::Base::E_WOULD_BLOCK || r == Osp::Base::E_INVALID_STATE) return;
        if (r == Osp::Base::E_OVERFLOW) {
            AppLogException("multiplayer link: a datagram from %s:%d longer than %d bytes dropped",
                            address.Utf8().c_str(), port, NETWORK_MAX_MESSAGE);
            continue;
        }
        if (r != 0 || length < 1) continue;
        Handle(buf, length, address.Utf8().c_str(), port);
    }
}

bool CGameNetwork::FromPeer(const char* address, int port) const {
    return port == m_nPeerPort && std::strcmp(address, m_szPeerAddress) == 0;
}

// A host without a link answers discovery and takes the first sender of a join as its peer. After
// that only datagrams from exactly that address and port count, and each of them, keep-alives
// included, restarts the silence timer.
void CGameNetwork::Handle(const uint8_t* data, int length, const char* address, int port) {
    const uint8_t kind = data[0];
    if (m_eRole == ROLE_PARENT && !FromPeer(address, port)) {
        if (kind == LINK_DISCOVER && !m_bLinked) {
            SendKind(LINK_OFFER, m_szDeviceName, NETWORK_NAME_BYTES, address, port);
            return;
        }
        // The peer is recorded before the welcome goes out, so a repeated join from the same
        // client is recognised below and only gets the welcome again.
        if (kind == LINK_JOIN && !m_bLinked && std::strlen(address) < NETWORK_ADDRESS_BYTES) {
            std::strcpy(m_szPeerAddress, address);
            m_nPeerPort = port;
            m_bLinked = true;
            m_nLastHeardMs = NowMs();
            char name[NETWORK_NAME_BYTES + 1];
            CopyName(name, data + 1, length - 1);
            SendKind(LINK_WELCOME, m_szDeviceName, NETWORK_NAME_BYTES, address, port);
            OnChildConnected(GetOwnChildNumber(), name);
            return;
        }
    }
    // Reached by strangers on either side, including a second client trying to join a host that is
    // already linked.
    if (!FromPeer(address, port)) {
        if (kind != LINK_DISCOVER && strangers++ < kLoggedStrangers)
            AppLogException("multiplayer link: datagram '%c' from %s:%d, not the peer, dropped", kind, address, port);
        return;
    }
    m_nLastHeardMs = NowMs();
    switch (kind) {
        case LINK_JOIN:  // our welcome was lost
            if (m_eRole == ROLE_PARENT) SendKind(LINK_WELCOME, m_szDeviceName, NETWORK_NAME_BYTES, address, port);
            break;
        case LINK_WELCOME:
            if (m_eRole == ROLE_CHILD) m_bLinked = true;
            break;
        case LINK_DATA:
            // Data arriving before the link is made is dropped. The pointer leads into the receive
            // buffer of Receive, so the handler must copy what it wants to keep.
            if (m_bLinked)
                OnDataReceived(m_eRole == ROLE_PARENT ? GetOwnChildNumber() : 0, const_cast<uint8_t*>(data + 1),
                               length - 1);
            break;
        case LINK_BYE: Lose(); break;
        default: break;
    }
}

// Peer and report are worked out first because the steps below clear the role and the link.
// Clearing m_bLinked before Stop also keeps a goodbye from being sent to a lost peer. A host keeps
// its socket and can accept a new client, while a child's session ends. The callback comes last,
// when the state is settled.
void CGameNetwork::Lose() {
    const int peer = m_eRole == ROLE_PARENT ? GetOwnChildNumber() : 0;
    const bool report = m_bLinked || m_eRole == ROLE_CHILD;
    m_bLinked = false;
    if (m_eRole == ROLE_PARENT) m_szPeerAddress[0] = 0, m_nPeerPort = 0;  // listens on for nobody
    if (m_eRole == ROLE_CHILD) Stop();
    if (report) OnDisconnected(peer);
}

// Can be called with nothing open, and calls no callback. A linked peer is told with a goodbye, so
// it need not wait for the silence limit.
void CGameNetwork::Stop() {
    if (m_pSocket && m_bLinked) {
        const uint8_t bye = LINK_BYE;
        // Sent directly rather than through SendKind, which calls Stop on a bad address and would
        // come back here without end.
        m_pSocket->SendTo(&bye, 1, m_szPeerAddress, m_nPeerPort);
    }
    delete m_pSocket;
    m_pSocket = nullptr;
    m_eRole = ROLE_NONE;
    m_bLinked = false;
    m_szPeerAddress[0] = 0;
    m_nPeerPort = 0;
}

// Asks the socket for its actual port; 0 means that this side is not hosting.
int CGameNetwork::GetListenPort() const { return m_eRole == ROLE_PARENT && m_pSocket ? m_pSocket->GetLocalPort() : 0; }
