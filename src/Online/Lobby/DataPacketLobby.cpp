/*
 * Builds and reads messages in one growable buffer with one cursor shared by adds and gets. A
 * built message starts its fields at offset 2 and has no length until packMessage() fills the
 * first two bytes; a received one is loaded by setMessageBody() at offset 0, without that prefix.
 * Adds reserve room before writing, and gets are bounded by the message length, not by the
 * capacity. Fields carry no tags, so they must be read in the order they were written.
 */
#include "Online/Lobby/DataPacketLobby.h"
#include <cstdio>
#include <cstring>
#include <new>

DataPacketLobby::DataPacketLobby() : m_nCapacity(kInitialCapacity), m_pBuffer(new unsigned char[kInitialCapacity]()) {}

DataPacketLobby::~DataPacketLobby() { delete[] m_pBuffer; }

DataPacketLobby* DataPacketLobby::Clone() const {
    DataPacketLobby* copy = new (std::nothrow) DataPacketLobby();
    if (!copy) return nullptr;
    // Reserve() counts from the cursor, which is 2 in a new packet, so subtracting it asks for the
    // source's capacity in total.
    if (!copy->Reserve(m_nCapacity - copy->m_nCursor)) {
        delete copy;
        return nullptr;
    }
    std::memcpy(copy->m_pBuffer, m_pBuffer, m_nCapacity);
    // The cursor is copied too, so the clone continues where the source stood. The queue link is
    // not, so the clone belongs to no queue.
    copy->m_nCursor = m_nCursor;
    copy->m_nMessageLen = m_nMessageLen;
    copy->m_nDataType = m_nDataType;
    copy->m_nPort = m_nPort;
    std::memcpy(copy->m_szIP, m_szIP, sizeof m_szIP);
    return copy;
}

// With the cursor at 2046, four more bytes need 2050, so 2048 doubles to 4096. Growing frees the
// old buffer: pointers from getMessageBody(), packMessage() or Take() must not be kept across an
// add. On failure the buffer and cursor are unchanged.
bool DataPacketLobby::Reserve(int bytes) {
    if (bytes < 0 || m_nCursor + bytes > kMaxMessage) return false;
    int capacity = m_nCapacity;
    while (m_nCursor + bytes > capacity) capacity *= 2;
    if (capacity == m_nCapacity) return true;
    unsigned char* grown = new (std::nothrow) unsigned char[capacity]();
    if (!grown) return false;
    std::memcpy(grown, m_pBuffer, m_nCapacity);
    delete[] m_pBuffer;
    m_pBuffer = grown;
    m_nCapacity = capacity;
    return true;
}

// Returns a pointer into the buffer, not a copy. When too few bytes are left the cursor stays put.
const unsigned char* DataPacketLobby::Take(int bytes) {
    if (!Left(bytes)) return nullptr;
    m_nCursor += bytes;
    return m_pBuffer + m_nCursor - bytes;
}

// Does no bounds check: callers must have reserved the room first.
void DataPacketLobby::Put(const void* data, int len) {
    if (len > 0) std::memcpy(m_pBuffer + m_nCursor, data, len);
    m_nCursor += len;
}

int DataPacketLobby::addByte(unsigned char value) {
    if (!Reserve(1)) return 0;
    Put(&value, 1);
    return 1;
}

int DataPacketLobby::getByte(unsigned char& value) {
    value = 0;
    if (!Left(1)) return 0;
    value = m_pBuffer[m_nCursor++];
    return 1;
}

int DataPacketLobby::addShort(short value) {
    if (!Reserve(2)) return 0;
    const unsigned short v = static_cast<unsigned short>(value);
    const unsigned char bytes[2] = {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    Put(bytes, 2);
    return 1;
}

int DataPacketLobby::getShort(short& value) {
    value = 0;
    const unsigned char* p = Take(2);
    if (!p) return 0;
    // The cast restores the sign: FF FE becomes 0xFFFE, which reads as -2.
    value = static_cast<short>((p[0] << 8) | p[1]);
    return 1;
}

int DataPacketLobby::addInt(int value) {
    if (!Reserve(4)) return 0;
    const unsigned v = static_cast<unsigned>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    Put(bytes, 4);
    return 1;
}

int DataPacketLobby::getInt(int& value) {
    value = 0;
    const unsigned char* p = Take(4);
    if (!p) return 0;
    value = static_cast<int>((unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3]);
    return 1;
}

int DataPacketLobby::addFloat(float value) {
    if (!Reserve(4)) return 0;
    unsigned bits;
    // Copies the bit pattern instead of converting the value. 1.0f is 0x3F800000 and goes out as
    // 00 00 80 3F, the reverse of addInt()'s byte order.
    std::memcpy(&bits, &value, 4);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    Put(bytes, 4);
    return 1;
}

int DataPacketLobby::getFloat(float& value) {
    value = 0;
    const unsigned char* p = Take(4);
    if (!p) return 0;
    const unsigned bits = p[0] | (unsigned(p[1]) << 8) | (unsigned(p[2]) << 16) | (unsigned(p[3]) << 24);
    std::memcpy(&value, &bits, 4);
    return 1;
}

// Writes raw bytes with no length in front, so a reader must learn the size some other way.
int DataPacketLobby::addQueryString(const char* data, short len) {
    if (!data || len <= 0 || !Reserve(len)) return 0;
    Put(data, len);
    return 1;
}

int DataPacketLobby::addShortLenString(const char* text, short len) {
    // Room for length and text is reserved together, so a length is never written without its
    // text. Empty text is refused and writes nothing.
    if (!text || len <= 0 || !Reserve(2 + len)) return 0;
    addShort(len);
    Put(text, len);
    return 1;
}

int DataPacketLobby::getShortLenString(char*& text, short& len) {
    text = nullptr;
    len = 0;
    if (!Left(2)) return 0;
    const int n = (m_pBuffer[m_nCursor] << 8) | m_pBuffer[m_nCursor + 1];
    // Checked before the cursor moves, so a truncated string leaves it at the length bytes. A zero
    // length is stepped over even though the result is 0.
    if (!Left(2 + n)) return 0;
    m_nCursor += 2;
    if (n == 0) return 0;
    text = new char[n + 1];
    std::memcpy(text, m_pBuffer + m_nCursor, n);
    text[n] = 0;
    m_nCursor += n;
    len = static_cast<short>(n);
    return 1;
}

int DataPacketLobby::addBlob(char* data, short len) {
    // Null data or a negative length becomes an empty blob. Its two zero bytes are still written,
    // which keeps the following fields in place for the reader.
    if (!data || len < 0) len = 0;
    if (!Reserve(2 + len)) return 0;
    addShort(len);
    Put(data, len);
    return 1;
}

int DataPacketLobby::getBlob(char*& data, short& len) {
    data = nullptr;
    len = 0;
    short n = 0;
    const int start = m_nCursor;
    if (!getShort(n)) return 0;
    // getShort() has already moved the cursor, so it is put back when the length is negative or
    // exceeds what is left.
    if (n < 0 || !Left(n)) {
        m_nCursor = start;
        return 0;
    }
    data = new char[n + 1];
    std::memcpy(data, m_pBuffer + m_nCursor, n);
    data[n] = 0;
    m_nCursor += n;
    len = n;
    return 1;
}

int DataPacketLobby::addPacket(DataPacket* packet) {
    // The inner packet must be packed first, or its length is 0 and an empty one is embedded. The
    // length includes the inner packet's own two-byte prefix, which getPacket() therefore hands
    // back as the first bytes to read.
    const int n = packet ? packet->getMessageLen() : 0;
    if (!packet || n > 0xFFFF || !Reserve(2 + n)) {
        std::fputs("addPacket failed : memory leak\n", stderr);
        return 0;
    }
    addShort(static_cast<short>(n));
    Put(packet->getMessageBody(), n);
    return 1;
}

int DataPacketLobby::getPacket(DataPacket*& packet) {
    packet = nullptr;
    if (!Left(2)) return 0;
    const int n = (m_pBuffer[m_nCursor] << 8) | m_pBuffer[m_nCursor + 1];
    if (!Left(2 + n)) return 0;
    DataPacketLobby* inner = new (std::nothrow) DataPacketLobby();
    if (!inner || !inner->setMessageBody(m_pBuffer + m_nCursor + 2, n)) {
        delete inner;
        return 0;
    }
    m_nCursor += 2 + n;
    packet = inner;
    return 1;
}

// The stored length leaves out its own two bytes: a cursor at 8 gives a message length of 8 and
// writes 00 06. The cursor does not move, so more fields may follow if the message is packed
// again.
unsigned char* DataPacketLobby::packMessage() {
    m_nMessageLen = m_nCursor;
    const int body = m_nMessageLen - 2;
    m_pBuffer[0] = static_cast<unsigned char>(body >> 8);
    m_pBuffer[1] = static_cast<unsigned char>(body);
    return m_pBuffer;
}

int DataPacketLobby::setMessageBody(unsigned char* data, int len) {
    if (len < 0 || (len > 0 && !data)) return 0;
    // Rewound before Reserve(), which measures from the cursor; reading then starts at the first
    // byte of data.
    m_nCursor = 0;
    if (!Reserve(len)) return 0;
    if (len > 0) std::memcpy(m_pBuffer, data, len);
    m_nMessageLen = len;
    return 1;
}

void DataPacketLobby::setIP(char* ip) { std::snprintf(m_szIP, sizeof m_szIP, "%s", ip ? ip : ""); }

int DataPacketLobby::Packet2String(char* out, int& len) {
    const int need = 2 + m_nMessageLen;
    if (!out || len < need || m_nMessageLen > 0xFFFF) return 0;
    out[0] = static_cast<char>(m_nMessageLen >> 8);
    out[1] = static_cast<char>(m_nMessageLen);
    if (m_nMessageLen > 0) std::memcpy(out + 2, m_pBuffer, m_nMessageLen);
    len = need;
    return 1;
}

// Returns the bytes consumed, prefix included, so a caller can step to what follows; -1 means
// incomplete or refused input.
int DataPacketLobby::String2Packet(char* data, int len) {
    if (!data || len < 2) return -1;
    const int n = (static_cast<unsigned char>(data[0]) << 8) | static_cast<unsigned char>(data[1]);
    if (len < 2 + n) return -1;
    if (!setMessageBody(reinterpret_cast<unsigned char*>(data) + 2, n)) return -1;
    return 2 + n;
}

// Two marker bytes precede the id. GetMessageType() reads at the cursor and does not skip them, so
// in a received message they must be read first.
void DataPacketLobby::InitMessage(int id) {
    addByte(1);
    addByte(2);
    addInt(id);
}

int DataPacketLobby::GetMessageType() {
    int id = 0;
    getInt(id);
    return id;
}
