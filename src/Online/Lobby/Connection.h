// The lobby's TCP stream: opens it, queues outgoing packets and sends them as the socket takes them,
// cuts the incoming bytes into frames (a 16-bit length, then the message) and keeps the link alive.
// Everything is polled from the frame update; nothing blocks.
#pragma once
#include <string>
#include "Online/Lobby/LobbyFrame.h"
#include "osp/Net.h"

class Connection {
public:
    enum ConnectState { CONNECT_IDLE = 0, CONNECT_CONNECTING = 1, CONNECT_OPEN = 2, CONNECT_FAILED = 3 };
    // A stream that has not opened by then has failed (a name that never resolves, a silent peer).
    static const unsigned kConnectTimeoutMs = 10000;
    // Packets waiting to be handled: a peer that sends faster is read later, not stored without end.
    static const int kMaxIncoming = 64;

    Connection(const char* host, int port);
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The plain connection has no stream of its own: the lobby's connection overrides these.
    virtual void sendData() {}
    virtual void receiveData(int) {}
    virtual void receiveDataLen() {}
    virtual void sendEstablishConnectionPackage() {}
    virtual void sendFinishConnectionPackage() {}

    // Once per update while not connected: 1 when the stream has just opened.
    int connect();
    void disconnect();
    // Takes ownership; dropped when not connected.
    void addOutgoingPacket(DataPacket* packet);
    // The oldest received packet (the caller owns it), or null.
    DataPacket* getNextIncomingPacket();
    // Keeps a copy of a request and the time it went out.
    void saveRetryData(DataPacket* packet);
    void setName(const char* name) { m_name = name ? name : ""; }
    bool isConnected() const { return m_bConnected; }
    int GetConnectState() const { return m_nConnectState; }
    bool HasSocket() const { return m_pSocket != nullptr; }
    int IncomingCount() const { return m_nIncoming; }

protected:
    void ClearQueue(DataPacket*& head, DataPacket*& tail);
    void AppendIncoming(DataPacket* packet);

    int m_nConnectState = CONNECT_IDLE;
    bool m_bConnected = false;
    Osp::Net::Sockets::Socket* m_pSocket = nullptr;
    Osp::Net::Sockets::DnsLookup m_lookup;
    bool m_bLookupDone = false;
    Osp::Base::String m_address;
    std::string m_host;
    int m_nPort;
    LobbyFrameAssembler m_receive;
    bool m_bPeerClosed = false;
    int m_nSentOfHead = 0;  // bytes of the first outgoing packet the socket has taken
    DataPacket* m_pIncomingHead = nullptr;
    DataPacket* m_pIncomingTail = nullptr;
    int m_nIncoming = 0;
    DataPacket* m_pOutgoingHead = nullptr;
    DataPacket* m_pOutgoingTail = nullptr;
    unsigned m_nLastSendTime = 0;
    unsigned m_nRequestTime = 0;
    unsigned m_nConnectStart = 0;
    DataPacketLobby* m_pRetry = nullptr;
    std::string m_name;
};

class ConnectionLobby : public Connection {
public:
    // The keep-alive goes out when nothing was sent for longer than this.
    static const unsigned kKeepAliveMs = 10000;

    ConnectionLobby(const char* host, int port) : Connection(host, port) {}
    void sendData() override;
    void receiveData(int len) override;
    void receiveDataLen() override;
    void sendEstablishConnectionPackage() override;
    void sendFinishConnectionPackage() override;
    // Queues the keep-alive after more than kKeepAliveMs without a successful send: 1 when it did.
    int keepConnectionAlive();
    unsigned GetWaitStart() const { return m_nWaitStart; }
    void StartWait();

private:
    unsigned m_nWaitStart = 0;
};
