// The platform's networking over POSIX: getaddrinfo_a for lookups that do not block the frame,
// non-blocking TCP sockets, and OpenSSL for secure sockets (the system's trusted certificates,
// SSL_CERT_FILE honoured, the server's name or address checked).
#include "osp/Net.h"
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include "HostInternal.h"

namespace Osp {
namespace Net {

using namespace Osp::Base;

// Networking that the caller drives by polling: each call takes a step, and E_WOULD_BLOCK means
// call again later. A name goes through DnsLookup first, and the numeric address it yields is what
// Socket::Connect and the datagram calls accept, since neither resolves names. A stream socket is
// constructed, connected by repeated Connect calls that cover TCP and then TLS, and only then used
// for Select, Send and Receive. A datagram socket is bound as soon as it is constructed. The
// configuration's offline flag, read here, makes lookups stay pending and makes constructing or
// connecting a socket fail.
bool IsNetworkServiceAvailable() { return !host::GetConfig().offline; }

namespace Sockets {

// The resolver works on this memory in the background while running is true, so request, hints and
// name must stay in place until Drop has ended the lookup.
struct DnsLookup::Impl {
    gaicb request{};
    addrinfo hints{};
    // The request points at this string's characters, so it may change only after Drop.
    std::string name;
    bool running = false;

    void Drop() {
        if (!running) return;
        // A lookup cannot always be cancelled: wait for it, since it writes into this request.
        if (gai_cancel(&request) != EAI_CANCELED) {
            // The loop checks gai_error again because gai_suspend can return early, for instance
            // when a signal arrives.
            const gaicb* list[1] = {&request};
            while (gai_error(&request) == EAI_INPROGRESS) gai_suspend(list, 1, nullptr);
        }
        // A lookup that finished owns an address list even if nobody asked for it.
        if (request.ar_result) freeaddrinfo(request.ar_result);
        request.ar_result = nullptr;
        running = false;
    }
};

DnsLookup::DnsLookup() : m_impl(new Impl) {}

DnsLookup::~DnsLookup() {
    m_impl->Drop();
    delete m_impl;
}

// Starting again abandons the previous lookup, which can wait if that one is already being worked
// on. Success means only that the request was queued; an unknown name shows up later in GetResult.
result DnsLookup::Start(const String& hostName) {
    m_impl->Drop();
    if (!IsNetworkServiceAvailable()) return E_SUCCESS;  // it never answers
    m_impl->name = hostName.Utf8();
    m_impl->hints = addrinfo{};
    m_impl->hints.ai_family = AF_UNSPEC;
    m_impl->hints.ai_socktype = SOCK_STREAM;
    // Clearing the request also nulls ar_result, so a later Drop cannot free a list that is
    // already gone.
    m_impl->request = gaicb{};
    m_impl->request.ar_name = m_impl->name.c_str();
    m_impl->request.ar_request = &m_impl->hints;
    gaicb* list[1] = {&m_impl->request};
    // No notification is asked for, so GetResult has to poll with gai_error.
    if (getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) return E_HOST_NOT_FOUND;
    m_impl->running = true;
    return E_SUCCESS;
}

// An answer can be collected once: success or failure ends in Drop, and a further call without a
// new Start returns E_HOST_NOT_FOUND. The address is written only on success.
result DnsLookup::GetResult(String& address) {
    // Matches Start, which reports success offline without queuing anything: the caller sees a
    // lookup that stays pending.
    if (!IsNetworkServiceAvailable()) return E_WOULD_BLOCK;
    if (!m_impl->running) return E_HOST_NOT_FOUND;
    int e = gai_error(&m_impl->request);
    if (e == EAI_INPROGRESS) return E_WOULD_BLOCK;
    result r = E_HOST_NOT_FOUND;
    if (e == 0 && m_impl->request.ar_result) {
        char text[INET6_ADDRSTRLEN] = {};
        // Only the first address of the list is used, in the order the resolver put them.
        const addrinfo* ai = m_impl->request.ar_result;
        // NI_NUMERICHOST turns the address into digits without a reverse lookup, which could
        // block.
        if (getnameinfo(ai->ai_addr, ai->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0) {
            address = String(text);
            r = E_SUCCESS;
        }
    }
    m_impl->Drop();
    return r;
}

// A socket moves from no fd, to connecting, to an open TCP link (perhaps with a TLS handshake
// under way), to connected. The connected flag is set after the handshake, so Send and Receive
// cannot put plain bytes on a secure socket.
struct Socket::Impl {
    int fd = -1;
    bool secure = false;
    std::string serverName;
    bool connecting = false;
    bool connected = false;
    SSL_CTX* ctx = nullptr;
    SSL* ssl = nullptr;
    // Holds an errno, an OpenSSL error or a certificate verify result, depending on which step
    // failed.
    int lastError = 0;

    // Frees the connection but keeps secure, serverName and lastError, so the cause of a failure
    // can still be read and Connect can be tried again without Construct.
    void Release() {
        if (ssl) SSL_free(ssl);
        if (ctx) SSL_CTX_free(ctx);
        // SSL_set_fd does not hand over ownership of the descriptor, so it is closed here and not
        // by SSL_free.
        if (fd >= 0) ::close(fd);
        ssl = nullptr;
        ctx = nullptr;
        fd = -1;
        connecting = connected = false;
    }
    result Fail(int code, result r) {
        lastError = code;
        return r;
    }
    // One step of the TLS handshake.
    result Handshake();
};

Socket::Socket() : m_impl(new Impl) {}

Socket::~Socket() {
    m_impl->Release();
    delete m_impl;
}

// No descriptor is made yet, because the address given to Connect decides between IPv4 and IPv6.
// Any earlier connection of this object is dropped, even when the call then fails for being
// offline.
result Socket::Construct(bool secure, const String& serverName) {
    m_impl->Release();
    if (!IsNetworkServiceAvailable()) return E_NETWORK_UNAVAILABLE;
    // A peer that closes while we write must end in an error, not in the signal's default of ending the game.
    std::signal(SIGPIPE, SIG_IGN);
    m_impl->secure = secure;
    m_impl->serverName = serverName.Utf8();
    return E_SUCCESS;
}

// Accepts numeric addresses only, IPv4 first: "::1" fails the first parse and passes the second.
// The caller checks the port's range, since the cast would silently wrap it. The length returned
// must fit the family, as connect expects.
static bool ToSockaddr(const std::string& address, int port, sockaddr_storage& out, socklen_t& len) {
    out = sockaddr_storage{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        len = sizeof *v4;
        return true;
    }
    if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        len = sizeof *v6;
        return true;
    }
    return false;
}

// The first call builds the context and session; later calls find ssl set and resume the same
// handshake. What a failed setup leaves behind is freed by Connect's Release.
result Socket::Impl::Handshake() {
    if (!ssl) {
        ctx = SSL_CTX_new(TLS_client_method());
        if (!ctx) return Fail(static_cast<int>(ERR_get_error()), E_CONNECTION_FAILED);
        SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
        // With a null callback OpenSSL's own verdict stands, so a certificate chain that does not
        // verify ends the handshake.
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
        if (SSL_CTX_set_default_verify_paths(ctx) != 1)
            return Fail(static_cast<int>(ERR_get_error()), E_CONNECTION_FAILED);
        ssl = SSL_new(ctx);
        if (!ssl) return Fail(static_cast<int>(ERR_get_error()), E_CONNECTION_FAILED);
        // Partial writes let Send report progress on a large buffer. The moving buffer mode lets a
        // caller retry a blocked write from another address, as long as the bytes are the same;
        // otherwise OpenSSL rejects the retry.
        SSL_set_mode(ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        SSL_set_fd(ssl, fd);
        unsigned char probe[16];
        X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
        // The parsed bytes in probe are not used; only whether the name is an address matters. An
        // address is matched against the certificate's IP entries and is not sent as a server
        // name, because that extension carries host names only.
        const bool literal =
            inet_pton(AF_INET, serverName.c_str(), probe) == 1 || inet_pton(AF_INET6, serverName.c_str(), probe) == 1;
        if (literal) {
            X509_VERIFY_PARAM_set1_ip_asc(param, serverName.c_str());
        } else {
            SSL_set_tlsext_host_name(ssl, serverName.c_str());
            // A wildcard has to fill its whole label: a pattern such as w* is refused.
            X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
            SSL_set1_host(ssl, serverName.c_str());
        }
    }
    // SSL_get_error also looks at this thread's error queue, so an entry left by an earlier call
    // could make a mere wait look like a failure.
    ERR_clear_error();
    int rc = SSL_connect(ssl);
    if (rc == 1) return E_SUCCESS;
    int e = SSL_get_error(ssl, rc);
    if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) return E_WOULD_BLOCK;
    // Asked before the general error, so that a rejected certificate gets its own result and its
    // verify code.
    if (SSL_get_verify_result(ssl) != X509_V_OK)
        return Fail(static_cast<int>(SSL_get_verify_result(ssl)), E_CERTIFICATE_REJECTED);
    return Fail(static_cast<int>(ERR_get_error()), E_CONNECTION_FAILED);
}

// Call this again with the same arguments until it stops returning E_WOULD_BLOCK. Once a
// descriptor exists, address and port are no longer read, and the call continues with whichever
// stage is unfinished.
result Socket::Connect(const String& address, int port) {
    Impl& s = *m_impl;
    if (!IsNetworkServiceAvailable()) return E_NETWORK_UNAVAILABLE;
    if (s.connected) return E_SUCCESS;
    if (s.fd < 0) {
        sockaddr_storage sa;
        socklen_t len = 0;
        if (port <= 0 || port > 65535 || !ToSockaddr(address.Utf8(), port, sa, len))
            return s.Fail(EINVAL, E_INVALID_ARG);
        s.fd = ::socket(sa.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (s.fd < 0) return s.Fail(errno, E_CONNECTION_FAILED);
        // Without TCP_NODELAY small writes can be held back until earlier data is acknowledged.
        int one = 1;
        ::setsockopt(s.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(s.fd, reinterpret_cast<sockaddr*>(&sa), len) != 0) {
            if (errno != EINPROGRESS) {
                // Saved first, because the close inside Release may change errno.
                int e = errno;
                s.Release();
                return s.Fail(e, E_CONNECTION_FAILED);
            }
            s.connecting = true;
        }
    }
    if (s.connecting) {
        // A zero timeout only asks for the present state. Writable means the attempt has ended,
        // well or badly, and SO_ERROR tells which.
        pollfd p{s.fd, POLLOUT, 0};
        if (::poll(&p, 1, 0) == 0) return E_WOULD_BLOCK;
        int err = 0;
        socklen_t el = sizeof err;
        ::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &err, &el);
        if (err != 0) {
            s.Release();
            return s.Fail(err, E_CONNECTION_FAILED);
        }
        s.connecting = false;
    }
    if (s.secure) {
        result r = s.Handshake();
        if (r != E_SUCCESS) {
            // A failed handshake cannot be resumed, so the next Connect starts with a new
            // descriptor and session.
            if (r != E_WOULD_BLOCK) s.Release();
            return r;
        }
    }
    s.connected = true;
    return E_SUCCESS;
}

// Readable can also mean that the peer closed or the link failed; Receive then tells which. On a
// secure socket it may still return E_WOULD_BLOCK, when only part of a record has arrived.
result Socket::Select(bool& readable) {
    Impl& s = *m_impl;
    readable = false;
    if (!s.connected) return E_INVALID_STATE;
    // Bytes OpenSSL has already taken off the descriptor and decrypted are invisible to poll, so
    // without this check the end of a reply could sit unnoticed.
    if (s.ssl && SSL_pending(s.ssl) > 0) {
        readable = true;
        return E_SUCCESS;
    }
    pollfd p{s.fd, POLLIN, 0};
    int n = ::poll(&p, 1, 0);
    if (n < 0) return s.Fail(errno, E_CONNECTION_FAILED);
    readable = n > 0;
    return E_SUCCESS;
}

// Success may cover only part of the data: if 600 of 1000 bytes are sent, the caller passes the
// remaining 400 next time.
result Socket::Send(const void* data, int length, int& sent) {
    Impl& s = *m_impl;
    sent = 0;
    if (!s.connected) return E_INVALID_STATE;
    if (length <= 0) return E_SUCCESS;
    if (s.ssl) {
        ERR_clear_error();
        int rc = SSL_write(s.ssl, data, length);
        if (rc > 0) {
            sent = rc;
            return E_SUCCESS;
        }
        int e = SSL_get_error(s.ssl, rc);
        // TLS may need to read before it can write, so both directions count as waiting.
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) return E_WOULD_BLOCK;
        return s.Fail(static_cast<int>(ERR_get_error()), E_CONNECTION_FAILED);
    }
    // MSG_NOSIGNAL covers this send alone; writes made inside OpenSSL depend on SIGPIPE being
    // ignored in Construct.
    ssize_t n = ::send(s.fd, data, static_cast<size_t>(length), MSG_NOSIGNAL);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return E_WOULD_BLOCK;
        return s.Fail(errno, E_CONNECTION_FAILED);
    }
    sent = static_cast<int>(n);
    return E_SUCCESS;
}

// Success with received at 0 means the peer has finished sending, while no data yet is
// E_WOULD_BLOCK.
result Socket::Receive(void* buffer, int length, int& received) {
    Impl& s = *m_impl;
    received = 0;
    if (!s.connected) return E_INVALID_STATE;
    // A zero length is refused because its result of 0 would look like the end of the stream.
    if (length <= 0) return E_INVALID_ARG;
    if (s.ssl) {
        ERR_clear_error();
        int rc = SSL_read(s.ssl, buffer, length);
        if (rc > 0) {
            received = rc;
            return E_SUCCESS;
        }
        int e = SSL_get_error(s.ssl, rc);
        // The peer sent its TLS close notice, so the data is complete.
        if (e == SSL_ERROR_ZERO_RETURN) return E_SUCCESS;
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) return E_WOULD_BLOCK;
        // A close without TLS's own close notice may be a cut reply: an error, not an end.
        return s.Fail(static_cast<int>(ERR_get_error()), E_CONNECTION_FAILED);
    }
    ssize_t n = ::recv(s.fd, buffer, static_cast<size_t>(length), 0);
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return E_WOULD_BLOCK;
        return s.Fail(errno, E_CONNECTION_FAILED);
    }
    received = static_cast<int>(n);
    return E_SUCCESS;
}

// Sends the close notice without waiting for the peer's. It is skipped before the handshake is
// done, when SSL_shutdown may not be used.
result Socket::Close() {
    if (m_impl->ssl && m_impl->connected) SSL_shutdown(m_impl->ssl);
    m_impl->Release();
    return E_SUCCESS;
}

// A later success does not clear this, so read it only after a call has failed.
int Socket::GetLastErrorCode() const { return m_impl->lastError; }

}  // namespace Sockets
}  // namespace Net
}  // namespace Osp

namespace Osp {
namespace Net {
namespace Sockets {

using namespace Osp::Base;

// An fd of -1 means closed, and port is then 0.
struct DatagramSocket::Impl {
    int fd = -1;
    int port = 0;
    void Release() {
        if (fd >= 0) ::close(fd);
        fd = -1, port = 0;
    }
};

DatagramSocket::DatagramSocket() : m_impl(new Impl) {}

DatagramSocket::~DatagramSocket() {
    m_impl->Release();
    delete m_impl;
}

// IPv4 only. An empty address stands for all local interfaces, which is what a listening socket
// binds to. The caller checks the port's range.
static bool ToSockaddr4(const std::string& address, int port, sockaddr_in& out) {
    out = sockaddr_in{};
    out.sin_family = AF_INET;
    out.sin_port = htons(static_cast<uint16_t>(port));
    if (address.empty()) {
        out.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    return inet_pton(AF_INET, address.c_str(), &out.sin_addr) == 1;
}

// Port 0 lets the system choose a free one. The descriptor is stored only after bind succeeds, so
// a failure leaves the object closed.
result DatagramSocket::Construct(const String& address, int port, bool broadcast) {
    m_impl->Release();
    if (!IsNetworkServiceAvailable()) return E_NETWORK_UNAVAILABLE;
    sockaddr_in a;
    if (port < 0 || port > 65535 || !ToSockaddr4(address.Utf8(), port, a)) return E_INVALID_ARG;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return E_CONNECTION_FAILED;
    const int on = 1;
    // Without this option the system refuses to send to a broadcast address.
    if (broadcast) setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return E_CONNECTION_FAILED;
    }
    // Reads back the bound address, since after asking for port 0 only the system knows the number
    // GetLocalPort should return.
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    m_impl->fd = fd;
    m_impl->port = ntohs(a.sin_port);
    return E_SUCCESS;
}

int DatagramSocket::GetLocalPort() const { return m_impl->port; }

// A datagram goes out whole or not at all, so there is no count to return. Length 0 is allowed, as
// an empty datagram is valid, but port 0 is no destination.
result DatagramSocket::SendTo(const void* data, int length, const String& address, int port) {
    if (m_impl->fd < 0) return E_INVALID_STATE;
    sockaddr_in a;
    if (length < 0 || port <= 0 || port > 65535 || !ToSockaddr4(address.Utf8(), port, a)) return E_INVALID_ARG;
    ssize_t n = ::sendto(m_impl->fd, data, static_cast<size_t>(length), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    if (n == length) return E_SUCCESS;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return E_WOULD_BLOCK;
    return E_CONNECTION_FAILED;
}

// Success with received at 0 is an empty datagram here, not an end as it is for a stream socket.
result DatagramSocket::ReceiveFrom(void* buffer, int length, int& received, String& address, int& port) {
    received = 0;
    if (m_impl->fd < 0) return E_INVALID_STATE;
    if (length < 0) return E_INVALID_ARG;
    sockaddr_in a{};
    socklen_t len = sizeof a;
    // MSG_TRUNC gives the datagram's own length, so one longer than the buffer is seen and refused.
    ssize_t n =
        ::recvfrom(m_impl->fd, buffer, static_cast<size_t>(length), MSG_TRUNC, reinterpret_cast<sockaddr*>(&a), &len);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? E_WOULD_BLOCK : E_CONNECTION_FAILED;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    address = String(text);
    port = ntohs(a.sin_port);
    // With a 512-byte buffer and a 700-byte datagram n is 700: the call returns E_OVERFLOW,
    // received stays 0, the sender is filled in, and the datagram is gone from the queue.
    if (n > length) return E_OVERFLOW;
    received = static_cast<int>(n);
    return E_SUCCESS;
}

result DatagramSocket::Close() {
    m_impl->Release();
    return E_SUCCESS;
}

}  // namespace Sockets
}  // namespace Net
}  // namespace Osp
