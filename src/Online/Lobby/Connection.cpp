/*
 * Runs a polled TCP link from name lookup through opening to closing. connect() is called
 * repeatedly and moves from idle through connecting to open or failed; on opening it sends the
 * establish message and makes a first read. Outgoing packets form a linked queue that sendData()
 * drains from the head, while receiveDataLen() and receiveData() feed m_receive and append
 * finished frames to the incoming queue. A failed send or receive ends in disconnect(), which
 * frees both queues, so check isConnected() again after either.
 */
#include "Online/Lobby/Connection.h"
#include "QuillmarLive/Online/Common/XP_API.h"

using namespace Osp::Base;

Connection::Connection(const char* host, int port) : m_host(host ? host : ""), m_nPort(port) {
    m_pSocket = new Osp::Net::Sockets::Socket();
}

Connection::~Connection() {
    disconnect();
    delete m_pSocket;
}

void Connection::ClearQueue(DataPacket*& head, DataPacket*& tail) {
    while (head) {
        // The link is read before the delete, since it lives inside the packet being freed.
        DataPacket* next = head->getNextPacket();
        delete head;
        head = next;
    }
    tail = nullptr;
}

int Connection::connect() {
    // The first call only validates, builds the socket and starts the lookup; later calls poll.
    // Nothing in this class sets the state back to idle, so a failed attempt is final for this
    // object.
    if (m_nConnectState == CONNECT_IDLE) {
        if (m_host.empty() || m_nPort <= 0 || m_nPort > 0xFFFF || !m_pSocket || IsFailed(m_pSocket->Construct())) {
            m_nConnectState = CONNECT_FAILED;
            return 0;
        }
        m_bLookupDone = false;
        m_lookup.Start(String(m_host.c_str()));
        m_nConnectStart = XP_API_GET_TIME();
        m_nConnectState = CONNECT_CONNECTING;
        return 0;
    }
    if (m_nConnectState != CONNECT_CONNECTING) return 0;
    // The clock started with the lookup, so one limit covers both name resolution and the TCP
    // connect.
    if (XP_API_GET_TIME() - m_nConnectStart > kConnectTimeoutMs) {
        m_nConnectState = CONNECT_FAILED;
        return 0;
    }
    if (!m_bLookupDone) {
        const result r = m_lookup.GetResult(m_address);
        if (r == E_WOULD_BLOCK) return 0;
        if (IsFailed(r)) {
            m_nConnectState = CONNECT_FAILED;
            return 0;
        }
        // Remembered so that later polls go straight to Connect() while it is still pending,
        // without asking for the lookup result again.
        m_bLookupDone = true;
    }
    const result r = m_pSocket->Connect(m_address, m_nPort);
    if (r == E_WOULD_BLOCK) return 0;
    if (IsFailed(r)) {
        m_nConnectState = CONNECT_FAILED;
        return 0;
    }
    // Must be set before the establish message is queued: addOutgoingPacket() deletes packets
    // while this is false.
    m_bConnected = true;
    m_nConnectState = CONNECT_OPEN;
    sendEstablishConnectionPackage();
    receiveDataLen();
    // Starts the keep-alive interval at the opening, even if the first message has not fully left
    // yet.
    m_nLastSendTime = XP_API_GET_TIME();
    return 1;
}

void Connection::disconnect() {
    m_bConnected = false;
    if (m_pSocket) {
        m_pSocket->Close();
        delete m_pSocket;
        m_pSocket = nullptr;
    }
    delete m_pRetry;
    m_pRetry = nullptr;
    ClearQueue(m_pIncomingHead, m_pIncomingTail);
    ClearQueue(m_pOutgoingHead, m_pOutgoingTail);
    m_nIncoming = 0;
    // The send offset and the half-read frame belong to the closed stream; kept, they would make
    // later data start in the middle of a message.
    m_nSentOfHead = 0;
    m_receive.Reset();
    m_bPeerClosed = false;
    m_nLastSendTime = m_nRequestTime = 0;
}

void Connection::addOutgoingPacket(DataPacket* packet) {
    if (!packet) return;
    if (!m_bConnected) {
        delete packet;
        return;
    }
    packet->setNextPacket(nullptr);
    // An empty queue is sent at once, and the packet may already be deleted when this returns, so
    // the caller must not touch it again. With packets ahead of it, it waits for a later
    // sendData(), which keeps the order.
    if (!m_pOutgoingHead) {
        m_pOutgoingHead = m_pOutgoingTail = packet;
        sendData();
        return;
    }
    if (!m_pOutgoingTail) {
        XP_DEBUG_OUT("addOutgoingPacket: Error!");
        DataPacket* last = m_pOutgoingHead;
        while (last->getNextPacket()) last = last->getNextPacket();
        m_pOutgoingTail = last;
    }
    m_pOutgoingTail->setNextPacket(packet);
    m_pOutgoingTail = packet;
}

DataPacket* Connection::getNextIncomingPacket() {
    DataPacket* packet = m_pIncomingHead;
    if (!packet) return nullptr;
    m_pIncomingHead = packet->getNextPacket();
    // AppendIncoming() tests the tail to decide whether the queue is empty, so a stale tail would
    // link new packets behind one already handed out.
    if (!m_pIncomingHead) m_pIncomingTail = nullptr;
    packet->setNextPacket(nullptr);
    --m_nIncoming;
    return packet;
}

void Connection::AppendIncoming(DataPacket* packet) {
    if (m_pIncomingTail)
        m_pIncomingTail->setNextPacket(packet);
    else
        m_pIncomingHead = packet;
    m_pIncomingTail = packet;
    ++m_nIncoming;
}

void Connection::saveRetryData(DataPacket* packet) {
    delete m_pRetry;
    // Packets of another kind cannot be cloned here: they leave no retry copy, but the request
    // time is still updated.
    DataPacketLobby* lobby = dynamic_cast<DataPacketLobby*>(packet);
    m_pRetry = lobby ? lobby->Clone() : nullptr;
    m_nRequestTime = XP_API_GET_TIME();
}

void ConnectionLobby::StartWait() { m_nWaitStart = XP_API_GET_TIME(); }

void ConnectionLobby::sendData() {
    while (m_pOutgoingHead) {
        if (!m_bConnected || !m_pSocket) {
            XP_DEBUG_OUT("sendData: PPP not open, disconnect.\n");
            disconnect();
            return;
        }
        DataPacket* packet = m_pOutgoingHead;
        const int length = packet->getMessageLen();
        int sent = 0;
        // Resumes behind the bytes already taken: with length 12 and 5 sent, it offers 7 bytes
        // from offset 5. A packet that was never packed has length 0 and is dropped without
        // touching the socket.
        const result r = length > m_nSentOfHead
                             ? m_pSocket->Send(packet->getMessageBody() + m_nSentOfHead, length - m_nSentOfHead, sent)
                             : E_SUCCESS;
        // Would-block is no failure: the packet and its offset stay in place for the next call.
        if (r == E_WOULD_BLOCK) {
            XP_DEBUG_OUT("sendData: select error.\n");
            return;
        }
        if (IsFailed(r)) {
            disconnect();
            return;
        }
        m_nSentOfHead += sent;
        // The socket took part of it: the rest goes at the next update.
        if (m_nSentOfHead < length) return;
        // Only a completed packet counts as a send for the keep-alive. The offset returns to 0
        // before the next packet becomes the head.
        m_nLastSendTime = XP_API_GET_TIME();
        m_nSentOfHead = 0;
        m_pOutgoingHead = packet->getNextPacket();
        if (!m_pOutgoingHead) m_pOutgoingTail = nullptr;
        delete packet;
    }
}

void ConnectionLobby::receiveDataLen() {
    // The peer closed behind whole frames: they are handled before the stream ends.
    if (m_bPeerClosed) {
        // The disconnect would delete packets still queued, so it waits until the caller has taken
        // the last one.
        if (m_nIncoming == 0) disconnect();
        return;
    }
    // Whole frames as long as bytes wait, each completed however it was split.
    while (m_bConnected && m_pSocket && !m_bPeerClosed && m_nIncoming < kMaxIncoming) {
        bool readable = false;
        if (IsFailed(m_pSocket->Select(readable))) {
            disconnect();
            return;
        }
        if (!readable) return;
        int want = 0;
        // Only the count matters here, as receiveData() fetches the address itself. A frame with a
        // message takes at least two passes: two length bytes, then the message.
        m_receive.Space(want);
        receiveData(want);
    }
}

void ConnectionLobby::receiveData(int len) {
    if (!m_bConnected || !m_pSocket || len < 0) return;
    int want = 0;
    unsigned char* space = m_receive.Space(want);
    if (len < want) want = len;
    int got = 0;
    const result r = want > 0 ? m_pSocket->Receive(space, want, got) : E_SUCCESS;
    if (r == E_WOULD_BLOCK) return;
    // A successful read of 0 bytes means the peer closed. With frames still queued this is only
    // noted, and receiveDataLen() disconnects once they are gone.
    if (r == E_SUCCESS && want > 0 && got == 0 && m_nIncoming > 0) {
        m_bPeerClosed = true;
        return;
    }
    // A failure, the peer's close or a frame longer than the buffer ends the stream.
    if (IsFailed(r) || (want > 0 && got == 0)) {
        disconnect();
        return;
    }
    const int took = m_receive.Took(got);
    if (took < 0) {
        XP_DEBUG_OUT("receiveData: frame too long, disconnect.\n");
        disconnect();
        return;
    }
    if (took == 1) AppendIncoming(m_receive.TakePacket());
}

void ConnectionLobby::sendEstablishConnectionPackage() {
    DataPacketLobby* packet = NewLobbyMessage(1);
    packet->addInt(XP_API_GET_RANDOM(nullptr, 0));
    // Packing comes before queueing, because sendData() relies on the length that packMessage()
    // sets.
    packet->packMessage();
    m_nRequestTime = XP_API_GET_TIME();
    StartWait();
    addOutgoingPacket(packet);
}

void ConnectionLobby::sendFinishConnectionPackage() {
    DataPacketLobby* packet = NewLobbyMessage(3);
    packet->addInt(XP_API_GET_RANDOM(nullptr, 0));
    packet->packMessage();
    m_nRequestTime = XP_API_GET_TIME();
    addOutgoingPacket(packet);
}

int ConnectionLobby::keepConnectionAlive() {
    if (XP_API_GET_TIME() - m_nLastSendTime <= kKeepAliveMs) return 0;
    DataPacketLobby* packet = NewLobbyMessage(9);
    // With no fields this packs to 8 bytes: 00 06, the markers 01 02, then the id 00 00 00 09.
    packet->packMessage();
    addOutgoingPacket(packet);
    return 1;
}
