/*
 * Runs one HTTP exchange as a state machine that moves a step with each call of Run: resolve,
 * connect, send, receive, deliver. The request text is borrowed from the observer piece by piece,
 * and the reply gathers in m_received, from which TakeHeader strips the header. The body ends at
 * its announced length or when the peer closes the connection; chunked bodies are decoded only at
 * that close. SetPeer and Start must come before Run, and a failure at any step goes through Fail,
 * which drops what was received.
 */
#include "QuillmarLive/Online/Common/QMVarnetSocket.h"
#include <cstdlib>
#include <cstring>
#include "QuillmarLive/Online/Common/Win32Socket.h"
#include "QuillmarLive/Online/Common/XP_API.h"

QMVarnetSocket::QMVarnetSocket(const char* host, int port, QMVarnetSocketObserver* observer)
    : m_nPort(port), m_host(host ? host : ""), m_pObserver(observer) {
    std::memset(m_recvChunk, 0, sizeof m_recvChunk);
}

void QMVarnetSocket::Start() {
    // The old connection is closed before m_nHandle is reset to -1 below.
    CloseSocket();
    m_nBytesSent = m_nContentLength = m_nSendProgress = 0;
    std::memset(m_recvChunk, 0, sizeof m_recvChunk);
    m_received.clear();
    m_state = STATE_RESOLVE;
    m_nHandle = -1;
    m_bResolved = false;
    m_bConnecting = false;
    m_nStartTime = XP_API_GET_TIME();
}

// The host may be set after the reset, because the name is looked up only by a later Run.
void QMVarnetSocket::Start(const char* host) {
    Start();
    m_host = host ? host : "";
}

// Only stores the peer; a connection already open is not moved, so this belongs before Start.
void QMVarnetSocket::SetPeer(const char* host, int port, bool secure) {
    m_host = host ? host : "";
    m_nPort = port;
    m_bSecure = secure;
}

void QMVarnetSocket::Cancel() {
    // A finished or failed exchange keeps its state, so IsErrorOccurred still answers true when
    // Cancel follows an error.
    if (m_state == STATE_CREATED || m_state == STATE_DONE || m_state == STATE_ERROR) return;
    m_state = STATE_CANCELLED;
    CloseSocket();
}

// STATE_RECEIVED still counts as in progress, since the observer gets the body only on the next
// Run.
bool QMVarnetSocket::IsInProgress() const {
    return m_state != STATE_CREATED && m_state != STATE_DONE && m_state != STATE_ERROR && m_state != STATE_CANCELLED;
}

bool QMVarnetSocket::IsErrorOccurred() const { return m_state == STATE_ERROR; }

void QMVarnetSocket::Fail() {
    XP_DEBUG_OUT("XSocket::Run() err = %d \n", GetLastError());
    CloseSocket();
    m_received.clear();
    m_state = STATE_ERROR;
}

// The observer must copy the data during the call, as the buffer is cleared right after it. It
// must not start a new request from there either, because STATE_DONE would overwrite the new
// state.
void QMVarnetSocket::Deliver() {
    m_pObserver->SetResponseData(m_received.empty() ? nullptr : &m_received[0], static_cast<int>(m_received.size()));
    m_received.clear();
    m_state = STATE_DONE;
}

// The value of a header field, its name matched without regard to case; false when it is absent.
static bool FindHeader(const std::string& header, const char* name, std::string& value) {
    const size_t n = std::strlen(name);
    // The search starts at the first line break, which skips the status line. The first field with
    // the name wins.
    for (size_t line = header.find("\r\n"); line != std::string::npos; line = header.find("\r\n", line + 2)) {
        const size_t start = line + 2;
        // The length check guarantees a character after the name, and that must be the colon, so a
        // longer field name with the same beginning does not match.
        if (header.size() - start > n && XP_API_STRICMP(header.c_str() + start, name, static_cast<int>(n)) == 0 &&
            header[start + n] == ':') {
            size_t end = header.find("\r\n", start);
            value = header.substr(start + n + 1, end == std::string::npos ? std::string::npos : end - start - n - 1);
            while (!value.empty() && (value[0] == ' ' || value[0] == '\t')) value.erase(0, 1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
            return true;
        }
    }
    return false;
}

// False means that the reply is to be refused. An incomplete header within the size limit returns
// true and leaves m_bHeaderExpected set, so the next piece is tried again.
bool QMVarnetSocket::TakeHeader() {
    const size_t end = m_received.find("\r\n\r\n");
    if (end == std::string::npos) return m_received.size() <= static_cast<size_t>(kMaxHeaderBytes);
    if (end > static_cast<size_t>(kMaxHeaderBytes)) return false;
    // The last field keeps its line break, which gives FindHeader an end for its value.
    std::string header = m_received.substr(0, end + 2);
    // Only a success carries a reply of the protocol.
    if (header.compare(0, 5, "HTTP/") != 0) return false;
    // The status code follows the first space: "HTTP/1.1 200 OK" passes by its '2', while a 302 or
    // 404 is refused.
    const size_t space = header.find(' ');
    if (space == std::string::npos || header[space + 1] != '2') return false;
    std::string value;
    m_bChunked = FindHeader(header, "Transfer-Encoding", value) && XP_API_STRICMP(value.c_str(), "chunked", -1) == 0;
    // Chunked coding takes precedence, so a Content-Length beside it is ignored.
    if (!m_bChunked && FindHeader(header, "Content-Length", value)) {
        char* stop = nullptr;
        long long length = std::strtoll(value.c_str(), &stop, 10);
        if (value.empty() || *stop || length < 0 || length > kMaxBodyBytes) return false;
        m_nContentLength = static_cast<int>(length);
        m_bLengthKnown = true;
    }
    // Body bytes that arrived together with the header stay in m_received.
    m_received.erase(0, end + 4);
    m_bHeaderExpected = false;
    return true;
}

// Replaces text by its decoded body, or leaves it unchanged and returns false. For
// "3\r\nabc\r\n0\r\n" the size line gives 3, "abc" is copied, pos moves from 3 to 8, and the size
// 0 ends the loop. Whatever follows the zero chunk is dropped.
bool QMVarnetSocket::DecodeChunks(std::string& text) {
    std::string body;
    size_t pos = 0;
    while (true) {
        const size_t eol = text.find("\r\n", pos);
        if (eol == std::string::npos) return false;
        std::string sizeLine = text.substr(pos, eol - pos);
        const size_t cut = sizeLine.find_first_of(" ;");
        if (cut != std::string::npos) sizeLine.erase(cut);
        // Seven hex digits reach at most 268435455, which fits a 32-bit long, so the size cannot
        // overflow.
        if (sizeLine.empty() || sizeLine.size() > 7) return false;
        char* stop = nullptr;
        const long size = std::strtol(sizeLine.c_str(), &stop, 16);
        if (*stop || size < 0) return false;
        pos = eol + 2;
        if (size == 0) break;
        // Both the data and its closing line break must be there, so a chunk cut short fails here.
        if (text.size() - pos < static_cast<size_t>(size) + 2 || text.compare(pos + size, 2, "\r\n") != 0) return false;
        body.append(text, pos, static_cast<size_t>(size));
        pos += static_cast<size_t>(size) + 2;
    }
    text.swap(body);
    return true;
}

void QMVarnetSocket::Run() {
    switch (m_state) {
        case STATE_RESOLVE: {
            if (!m_bResolved) {
                // A negative result is a failure, 0 means that the lookup is still pending, and a
                // positive one that the name is resolved.
                int r = GetHostByName(m_host.c_str());
                if (r < 0) return Fail();
                m_bResolved = r > 0;
            }
            if (m_bResolved) {
                // When no socket can be created the state stays as it is, so each further Run
                // tries again until the resolve timeout.
                if (CreateSocket() > 0) {
                    m_state = STATE_CONNECT;
                    m_nSendProgress = 0;
                } else {
                    XP_DEBUG_OUT("XSocket::Run() err = %d \n", GetLastError());
                }
            }
            if (m_state == STATE_RESOLVE &&
                XP_API_GET_TIME() - m_nStartTime >= static_cast<unsigned>(kResolveTimeoutMs))
                Fail();
            return;
        }
        case STATE_CONNECT: {
            if (Connect() > 0) {
                XP_DEBUG_OUT("XSocket::Run(): Connected \n");
                m_nBytesSent = 0;
                m_state = STATE_SEND;
                m_nConnectTime = XP_API_GET_TIME();
            } else if (m_bConnecting) {
                XP_DEBUG_OUT("XSocket::Run(): Connecting... \n");
            } else {
                Fail();
            }
            return;
        }
        case STATE_SEND: {
            // The request is read afresh on each pass and m_nBytesSent is an offset into it, so
            // the observer must not change it while it is being sent.
            const int total = m_pObserver->GetRequestLength();
            char* data = m_pObserver->GetRequestData();
            int piece = total - m_nBytesSent;
            if (piece > kPieceBytes) piece = kPieceBytes;
            int sent = piece > 0 ? Send(data + m_nBytesSent, piece) : 0;
            if (sent < 0) return Fail();
            m_nBytesSent += sent;
            // Progress is shown only for requests above 10000 bytes: 25000 of 40000 gives 62. The
            // long long factor keeps the product from overflowing, and the cap below means that
            // 100 is never reported.
            m_nSendProgress = total > 10000 ? static_cast<int>(m_nBytesSent * 100LL / total) : 0;
            if (m_nSendProgress > 99) m_nSendProgress = 99;
            if (m_nBytesSent >= total) {
                XP_DEBUG_OUT("XSocket::Run(): Send successful. \n");
                m_received.clear();
                m_bHeaderExpected = true;
                m_bLengthKnown = m_bChunked = false;
                m_nContentLength = 0;
                m_state = STATE_RECEIVE;
                m_nRecvTime = XP_API_GET_TIME();
            }
            return;
        }
        case STATE_RECEIVE: {
            int ready = Select(XSOCKET_SELECT_READ);
            if (ready < 0) return Fail();
            if (ready == 0) return;
            XP_DEBUG_OUT("XSocket::Run(): Have someting to receive. \n");
            std::memset(m_recvChunk, 0, sizeof m_recvChunk);
            int got = Recv(m_recvChunk, kPieceBytes);
            // Tested before the error check, so that a read with nothing to take yet does not end
            // the exchange.
            if (got == RECV_WOULD_BLOCK) return;
            if (got < 0) {
                Fail();
                // Earlier pieces may have raised the reported length, so it goes back to 0.
                m_pObserver->SetResponseLen(0);
                return;
            }
            if (got == 0) {
                XP_DEBUG_OUT("XSocket::Run(): Close connection \n");
                CloseSocket();
                // A reply cut before its header, its announced length or its last chunk is an error.
                if (m_bHeaderExpected ||
                    (m_bLengthKnown && m_received.size() < static_cast<size_t>(m_nContentLength)) ||
                    (m_bChunked && !DecodeChunks(m_received)))
                    return Fail();
                // With neither a length nor chunks, the close itself marks the end of the body.
                return Deliver();
            }
            m_received.append(m_recvChunk, static_cast<size_t>(got));
            // The header must be taken off first, so that the sizes below count only body bytes.
            if (m_bHeaderExpected && !TakeHeader()) return Fail();
            if (m_received.size() > static_cast<size_t>(kMaxBodyBytes) + 16) return Fail();
            // Reports the bytes gathered so far; in a chunked reply these still include the size
            // lines.
            if (!m_bHeaderExpected) m_pObserver->SetResponseLen(static_cast<int>(m_received.size()));
            if (m_bLengthKnown && m_received.size() >= static_cast<size_t>(m_nContentLength)) {
                // Bytes past the announced length are dropped. A Content-Length of 0 completes as
                // soon as the header is in.
                m_received.resize(static_cast<size_t>(m_nContentLength));
                m_state = STATE_RECEIVED;
                XP_DEBUG_OUT("XSocket::Run(): The amount of recv is: %d\n", static_cast<int>(m_received.size()));
                XP_DEBUG_OUT("XSocket::Run(): The time of recv is: %d\n",
                             static_cast<int>(XP_API_GET_TIME() - m_nRecvTime));
            }
            return;
        }
        case STATE_RECEIVED:
            XP_DEBUG_OUT("XSocket::Run(): Close connection \n");
            CloseSocket();
            return Deliver();
        case STATE_CREATED:
        case STATE_ERROR:
        case STATE_CANCELLED: XP_DEBUG_OUT("QMVarnetSocket::Run(): m_state is %d, quit Run()!!\n", m_state); return;
        default: return;
    }
}

// The caller owns the returned socket and deletes it, as QMVarnetHttp does; the observer must
// outlive its use.
QMVarnetSocket* QMVarnetSocketFactory::GetSocket(const char* host, int port, QMVarnetSocketObserver* observer) {
    return new CWin32Socket(host, port, observer);
}
