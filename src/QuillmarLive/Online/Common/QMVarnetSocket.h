// The polled HTTP exchange under every web request: resolve, connect, send in pieces, receive, take
// the header off, find the body's end (length, chunks or the peer's close) and hand the body back.
// One step a frame (Run); the platform operations below are the device's socket (CWin32Socket).
#pragma once
#include <string>

// The owner of a socket: it gives the bytes to send and takes the body.
class QMVarnetSocketObserver {
public:
    virtual char* GetRequestData() = 0;
    // Bytes of body received so far.
    virtual void SetResponseLen(int length) = 0;
    virtual int GetRequestLength() = 0;
    // The finished body (length bytes, which may hold zeros).
    virtual void SetResponseData(char* data, int length) = 0;
    virtual ~QMVarnetSocketObserver() {}
};

enum XSocketSelectFlag { XSOCKET_SELECT_READ = 1 };

class QMVarnetSocket {
public:
    enum State : unsigned char {
        STATE_CREATED = 0,
        STATE_RESOLVE = 1,
        STATE_CONNECT = 2,
        STATE_SEND = 3,
        STATE_RECEIVE = 4,
        STATE_RECEIVED = 5,
        STATE_DONE = 6,
        STATE_ERROR = 7,
        STATE_CANCELLED = 8,
    };
    static const int kPieceBytes = 2048;         // sent or received in one step
    static const int kResolveTimeoutMs = 10000;  // a name that does not resolve by then is an error
    // The largest reply body taken (the largest download with room to spare) and header: a longer
    // reply is a network error, never an allocation of what the peer announces.
    static const int kMaxBodyBytes = 8 * 1024 * 1024;
    static const int kMaxHeaderBytes = 16 * 1024;
    // Recv's answer when a secure socket has nothing for the caller yet.
    static const int RECV_WOULD_BLOCK = -2;

    QMVarnetSocket(const char* host, int port, QMVarnetSocketObserver* observer);
    QMVarnetSocket(const QMVarnetSocket&) = delete;
    QMVarnetSocket& operator=(const QMVarnetSocket&) = delete;
    virtual ~QMVarnetSocket() {}

    virtual void Start();
    // Starts again for another host.
    virtual void Start(const char* host);
    // The next request's peer: a host name or numeric address, its port, and whether TLS runs over it.
    void SetPeer(const char* host, int port, bool secure);
    virtual void Run();
    virtual void Cancel();
    virtual bool IsInProgress() const;
    virtual bool IsErrorOccurred() const;
    int GetState() const { return m_state; }
    int GetSendProgress() const { return m_nSendProgress; }

protected:
    // The platform's operations. Non-zero is success, negative failure, 0 nothing yet.
    virtual int GetHostByName(const char* host) = 0;
    virtual int CreateSocket() = 0;
    virtual int GetLastError() = 0;
    virtual int Connect() = 0;  // 0 with m_bConnecting set while a connect is under way
    virtual int CloseSocket() = 0;
    virtual int Select(XSocketSelectFlag flag) = 0;
    virtual int Send(char* data, int length) = 0;    // bytes taken
    virtual int Recv(char* buffer, int length) = 0;  // bytes, 0 when the peer closed, or RECV_WOULD_BLOCK

    void Fail();
    void Deliver();
    // Takes the header off the received text once it is whole; false for a reply that is refused.
    bool TakeHeader();
    // Decodes a chunked body in place; false when it is cut or malformed.
    static bool DecodeChunks(std::string& text);

    unsigned char m_state = STATE_CREATED;
    bool m_bResolved = false;
    int m_nPort;
    std::string m_host;
    bool m_bSecure = false;
    QMVarnetSocketObserver* m_pObserver;
    char m_recvChunk[kPieceBytes];
    std::string m_received;
    int m_nHandle = -1;
    int m_nBytesSent = 0;
    int m_nContentLength = 0;
    unsigned int m_nConnectTime = 0, m_nStartTime = 0, m_nRecvTime = 0;
    bool m_bConnecting = false;
    bool m_bLengthKnown = false, m_bHeaderExpected = true, m_bChunked = false;
    int m_nSendProgress = 0;
};

// Makes the device's socket for the HTTP layer and the lobby connection.
class QMVarnetSocketFactory {
public:
    static QMVarnetSocket* GetSocket(const char* host, int port, QMVarnetSocketObserver* observer);
};
