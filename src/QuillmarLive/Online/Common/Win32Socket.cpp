/*
 * Translates the platform's socket results into the values the polled exchange expects. A lookup
 * fills m_address, CreateSocket makes the socket and Connect joins the two, so they must run in
 * that order. Failures are kept in m_nLastError, and E_WOULD_BLOCK becomes a "not yet" answer.
 */
#include "QuillmarLive/Online/Common/Win32Socket.h"

using namespace Osp::Base;

CWin32Socket::CWin32Socket(const char* host, int port, QMVarnetSocketObserver* observer)
    : QMVarnetSocket(host, port, observer) {}

CWin32Socket::~CWin32Socket() { delete m_pSocket; }

int CWin32Socket::GetHostByName(const char* host) {
    // The first call starts the lookup and later ones poll it; once it has finished, the flag
    // drops and the next call starts afresh.
    if (!m_bLookupStarted) {
        m_bLookupStarted = true;
        result r = m_lookup.Start(String(host));
        if (IsFailed(r)) return (m_nLastError = r, -1);
    }
    result r = m_lookup.GetResult(m_address);
    if (r == E_WOULD_BLOCK) return 0;
    m_bLookupStarted = false;
    if (IsFailed(r)) return (m_nLastError = r, -1);
    return 1;
}

int CWin32Socket::CreateSocket() {
    delete m_pSocket;
    m_pSocket = new Osp::Net::Sockets::Socket();
    result r = m_pSocket->Construct(m_bSecure, String(m_host));
    if (IsFailed(r)) {
        m_nLastError = r;
        delete m_pSocket;
        m_pSocket = nullptr;
        return 0;
    }
    // Not a real descriptor, just a mark that a socket exists; CloseSocket sets it back to -1.
    m_nHandle = 1;
    return 1;
}

int CWin32Socket::GetLastError() {
    return m_pSocket && m_pSocket->GetLastErrorCode() ? m_pSocket->GetLastErrorCode() : m_nLastError;
}

int CWin32Socket::Connect() {
    m_bConnecting = false;
    if (!m_pSocket) return 0;
    result r = m_pSocket->Connect(m_address, m_nPort);
    if (r == E_SUCCESS) return 1;
    m_nLastError = r;
    // Tells a connect under way from a failed one, as both return 0.
    m_bConnecting = r == E_WOULD_BLOCK;
    return 0;
}

int CWin32Socket::CloseSocket() {
    m_bLookupStarted = false;
    // The object is kept until CreateSocket or the destructor deletes it.
    if (m_pSocket) m_pSocket->Close();
    m_nHandle = -1;
    return 1;
}

int CWin32Socket::Select(XSocketSelectFlag) {
    bool readable = false;
    if (!m_pSocket || IsFailed(m_pSocket->Select(readable))) return -1;
    return readable ? 1 : 0;
}

int CWin32Socket::Send(char* data, int length) {
    int sent = 0;
    if (!m_pSocket) return -1;
    result r = m_pSocket->Send(data, length, sent);
    if (r == E_WOULD_BLOCK) return 0;
    return IsFailed(r) ? -1 : sent;
}

int CWin32Socket::Recv(char* buffer, int length) {
    int received = 0;
    if (!m_pSocket) return -1;
    result r = m_pSocket->Receive(buffer, length, received);
    // Needs a value of its own, because 0 means the peer has closed.
    if (r == E_WOULD_BLOCK) return RECV_WOULD_BLOCK;
    return IsFailed(r) ? -1 : received;
}
