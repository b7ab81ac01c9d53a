// The device's socket under the online service: the platform's name lookup and non-blocking TCP
// socket (TLS for a secure peer). On a device without network services the name never resolves,
// so every request ends in the socket's error state.
#pragma once
#include "QuillmarLive/Online/Common/QMVarnetSocket.h"
#include "osp/Net.h"

class CWin32Socket : public QMVarnetSocket {
public:
    CWin32Socket(const char* host, int port, QMVarnetSocketObserver* observer);
    ~CWin32Socket() override;
    // No effect on this device: the platform's sockets need no start-up or clean-up of their own.
    static int Startup() { return 0; }
    static int Clearup() { return 0; }

protected:
    int GetHostByName(const char* host) override;
    int CreateSocket() override;
    int GetLastError() override;
    int Connect() override;
    int CloseSocket() override;
    int Select(XSocketSelectFlag flag) override;
    int Send(char* data, int length) override;
    int Recv(char* buffer, int length) override;

private:
    Osp::Net::Sockets::DnsLookup m_lookup;
    Osp::Net::Sockets::Socket* m_pSocket = nullptr;
    Osp::Base::String m_address;
    bool m_bLookupStarted = false;
    int m_nLastError = 0;
};
