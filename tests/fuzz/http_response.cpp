// Fuzzes the HTTP response reader of the service client's socket: header, lengths, chunks and the
// body's end, on bytes a peer sends in pieces of the sizes the input gives.
#include <cstdint>
#include <cstring>
#include <string>
#include "QuillmarLive/Online/Common/QMVarnetSocket.h"

namespace {

struct Owner : QMVarnetSocketObserver {
    std::string request = "GET / HTTP/1.1\r\n\r\n", body;
    char* GetRequestData() override { return &request[0]; }
    int GetRequestLength() override { return static_cast<int>(request.size()); }
    void SetResponseLen(int) override {}
    void SetResponseData(char* data, int length) override { body.assign(data ? data : "", data ? length : 0); }
};

// A peer that answers with the input: each piece's size is taken from the input's next byte.
class ScriptedSocket : public QMVarnetSocket {
public:
    ScriptedSocket(const uint8_t* data, size_t size, Owner* owner)
        : QMVarnetSocket("peer", 80, owner), m_data(data), m_size(size) {}

protected:
    int GetHostByName(const char*) override { return 1; }
    int CreateSocket() override { return 1; }
    int GetLastError() override { return 0; }
    int Connect() override { return 1; }
    int CloseSocket() override { return 1; }
    int Select(XSocketSelectFlag) override { return 1; }
    int Send(char*, int length) override { return length; }
    int Recv(char* buffer, int length) override {
        if (m_at >= m_size) return 0;
        size_t piece = 1 + m_data[m_at++] % 64;
        if (piece > m_size - m_at) piece = m_size - m_at;
        if (piece > static_cast<size_t>(length)) piece = static_cast<size_t>(length);
        std::memcpy(buffer, m_data + m_at, piece);
        m_at += piece;
        return static_cast<int>(piece);
    }

private:
    const uint8_t* m_data;
    size_t m_size, m_at = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Owner owner;
    ScriptedSocket socket(data, size, &owner);
    socket.Start();
    for (size_t step = 0; step < 4 * size + 16 && socket.IsInProgress(); ++step) socket.Run();
    if (socket.IsInProgress()) __builtin_trap();  // a peer that has closed always ends the exchange
    return 0;
}
