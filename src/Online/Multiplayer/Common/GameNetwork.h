// The local link of a two-device match: the host (peer 0) listens, a client (peer 1) finds it or is
// given its address and joins; the multiplayer manager derives it and receives through the On*
// callbacks, all on the frame (Update polls the socket). Each datagram is one kind byte and, for a
// message, the message's own bytes, so messages keep their boundaries and layouts. The host answers
// only the client that joined and the client only its host. On a device without network services
// every operation returns its fixed result and moves no data.
#pragma once
#include <cstdint>

namespace Osp {
namespace Net {
namespace Sockets {
class DatagramSocket;
}
}  // namespace Net
}  // namespace Osp

enum { NETWORK_NAME_BYTES = 32, NETWORK_ADDRESS_BYTES = 16, NETWORK_DEFAULT_PORT = 7890, NETWORK_MAX_HOSTS = 16 };
// The largest message the link carries; the manager refuses what its pool cannot hold.
enum { NETWORK_MAX_MESSAGE = 1024 };

// A host found by discovery, or one built from a typed address.
struct _Network_Discover_ParentInfo {
    char szName[NETWORK_NAME_BYTES + 1] = {};  // terminated
    char szAddress[NETWORK_ADDRESS_BYTES] = {};
    int nPort = NETWORK_DEFAULT_PORT;
};

class CGameNetwork {
public:
    CGameNetwork();
    virtual ~CGameNetwork();

    // What the link reports; the base listens to none of it.
    virtual void OnHostsInfoEnumBegin(int) {}
    virtual void OnHostsInfoEnum(_Network_Discover_ParentInfo, int) {}
    virtual void OnHostsInfoEnumEnd() {}
    virtual void OnChildConnected(int, const char*) {}
    virtual void OnDataReceived(int, void*, int) {}
    virtual void OnDisconnected(int) {}

    int InitializeNetwork();
    // Starts looking for hosts: 1.
    int StartDiscover();
    void UpdateDiscover();
    void StopDiscover();
    // Listens for one client on the listen port: 0 on success.
    int StartParent();
    // Joins that host: 0 once the join is under way (the host's welcome arrives through Update).
    int StartChild(const _Network_Discover_ParentInfo& host);
    // Sends one message to a peer (-1: the other one): 0 on success.
    int SendData(const void* data, int length, int peer);
    // Polls the link: delivers what arrived, repeats a join, notices a silent peer.
    void Update();
    // Leaves the session, telling the other side.
    void Stop();
    void CleanUp() { Stop(); }

    // The hosts found so far.
    int GetHostCount() const { return m_nHosts; }
    const _Network_Discover_ParentInfo* GetHost(int index) const;
    // The number a client gets: one client, so always 1.
    int GetOwnChildNumber() const { return 1; }
    bool IsLinked() const { return m_bLinked; }
    // The port a host listens on (the listen port, or the one given for port 0); 0 when not listening.
    int GetListenPort() const;

    // The transport kind: 0 is the only one of this system (no link header, peers from 0).
    static int m_iNetworkMode;
    // Where a host listens and where discovery asks; tests use their own.
    static int m_iListenPort;
    static char m_szListenAddress[NETWORK_ADDRESS_BYTES];
    static char m_szDiscoverAddress[NETWORK_ADDRESS_BYTES];
    // A peer silent this long is lost (ms of the device's clock).
    static int m_iSilenceMs;

    char m_szDeviceName[NETWORK_NAME_BYTES + 1] = {};  // this device's name, terminated

private:
    enum Role { ROLE_NONE, ROLE_PARENT, ROLE_CHILD };
    void Receive();
    void Handle(const uint8_t* data, int length, const char* address, int port);
    void SendKind(uint8_t kind, const void* payload, int length, const char* address, int port);
    bool FromPeer(const char* address, int port) const;
    void Lose();

    Osp::Net::Sockets::DatagramSocket* m_pSocket = nullptr;
    Osp::Net::Sockets::DatagramSocket* m_pDiscover = nullptr;
    Role m_eRole = ROLE_NONE;
    bool m_bLinked = false;
    char m_szPeerAddress[NETWORK_ADDRESS_BYTES] = {};
    int m_nPeerPort = 0;
    long long m_nLastHeardMs = 0, m_nLastJoinMs = 0, m_nLastDiscoverMs = 0, m_nLastSentMs = 0;
    _Network_Discover_ParentInfo m_Hosts[NETWORK_MAX_HOSTS];
    int m_nHosts = 0;
};
