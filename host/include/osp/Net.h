// Networking of the platform stand-in: name lookups and TCP sockets, both non-blocking and polled by
// the game once a frame. A secure socket runs TLS over its connection and verifies the server's
// certificate for the server's name. On a device without network services (the host's --offline)
// lookups never answer and sockets do not open.
#pragma once
#include "osp/Base.h"

namespace Osp {
namespace Net {

// False on a device without network services.
bool IsNetworkServiceAvailable();

namespace Sockets {

// One name lookup that runs while the game goes on.
class DnsLookup : public Osp::Base::Object {
public:
    DnsLookup();
    ~DnsLookup() override;
    // Starts looking up a host name or a numeric address; a lookup already running is dropped.
    Osp::Base::result Start(const Osp::Base::String& hostName);
    // E_SUCCESS with the numeric address, E_WOULD_BLOCK while the lookup runs, E_HOST_NOT_FOUND.
    Osp::Base::result GetResult(Osp::Base::String& address);

private:
    struct Impl;
    Impl* m_impl = nullptr;
};

class Socket : public Osp::Base::Object {
public:
    Socket();
    ~Socket() override;
    // A non-blocking TCP socket; secure runs TLS over the connection, verified for serverName.
    Osp::Base::result Construct(bool secure = false, const Osp::Base::String& serverName = "");
    // Connects to a numeric address: E_SUCCESS once connected (and a secure socket's handshake done),
    // E_WOULD_BLOCK while under way (call again with the same arguments), E_CONNECTION_FAILED or
    // E_CERTIFICATE_REJECTED.
    Osp::Base::result Connect(const Osp::Base::String& address, int port);
    // Whether a Receive would not block now (bytes, the peer's close or an error are waiting).
    Osp::Base::result Select(bool& readable);
    // Sends up to length bytes; sent is what was taken (0 with E_WOULD_BLOCK).
    Osp::Base::result Send(const void* data, int length, int& sent);
    // E_SUCCESS with received > 0, E_SUCCESS with 0 once the peer has closed, E_WOULD_BLOCK, or
    // E_CONNECTION_FAILED.
    Osp::Base::result Receive(void* buffer, int length, int& received);
    Osp::Base::result Close();
    // The system's code of the last failure (errno, or the TLS library's), for logs.
    int GetLastErrorCode() const;

private:
    struct Impl;
    Impl* m_impl = nullptr;
};

// A non-blocking UDP socket over IPv4: what one SendTo sends, one ReceiveFrom receives whole, with the
// sender's address, so the receiver can check who sent it.
class DatagramSocket : public Osp::Base::Object {
public:
    DatagramSocket();
    ~DatagramSocket() override;
    // Opens the socket bound to a numeric IPv4 address ("" any) and port (0:
    // any free one); broadcast allows sending to broadcast addresses. E_CONNECTION_FAILED when the
    // address is taken or not ours, E_NETWORK_UNAVAILABLE on a device without network services.
    Osp::Base::result Construct(const Osp::Base::String& address, int port, bool broadcast = false);
    // The port it is bound to (useful after port 0).
    int GetLocalPort() const;
    Osp::Base::result SendTo(const void* data, int length, const Osp::Base::String& address, int port);
    // E_SUCCESS with one datagram, E_WOULD_BLOCK when none waits, E_OVERFLOW (the datagram dropped)
    // when it is longer than length.
    Osp::Base::result ReceiveFrom(void* buffer, int length, int& received, Osp::Base::String& address, int& port);
    Osp::Base::result Close();

private:
    struct Impl;
    Impl* m_impl = nullptr;
};

}  // namespace Sockets
}  // namespace Net
}  // namespace Osp
