// The lobby's field packet: big-endian integers, the float's bytes least significant first, strings
// and blobs behind a 16-bit length. The buffer starts at 2,048 bytes and doubles as fields need; the
// first two bytes are kept for the frame's length, which packMessage writes.
#pragma once
#include "Online/Lobby/DataPacket.h"

class DataPacketLobby : public DataPacket {
public:
    static const int kInitialCapacity = 2048;
    // A frame's length is 16 bits: a message never grows past what it can announce.
    static const int kMaxMessage = 2 + 0xFFFF;

    DataPacketLobby();
    ~DataPacketLobby() override;
    DataPacketLobby(const DataPacketLobby&) = delete;
    DataPacketLobby& operator=(const DataPacketLobby&) = delete;
    // A copy of the message and its settings, for the retry copy of a request; null when out of memory.
    DataPacketLobby* Clone() const;

    int addByte(unsigned char value) override;
    int getByte(unsigned char& value) override;
    int addInt(int value) override;
    int getInt(int& value) override;
    int addFloat(float value) override;
    int getFloat(float& value) override;
    int addShort(short value) override;
    int getShort(short& value) override;
    // Byte-length and wide strings are not part of the lobby's protocol: refused.
    int addByteLenString(const char*, unsigned char) override { return 0; }
    int getByteLenString(char*&, unsigned char&) override { return 0; }
    int addByteLenWideString(const wchar_t*, unsigned char) override { return 0; }
    int getByteLenWideString(wchar_t*&, unsigned char&) override { return 0; }
    int addQueryString(const char* data, short len) override;
    int addShortLenString(const char* text, short len) override;
    // A new[] terminated copy in text; length 0 gives a null text and 0.
    int getShortLenString(char*& text, short& len) override;
    // Wide strings are not part of the lobby's protocol: refused.
    int addShortLenWideString(const wchar_t*, unsigned char) override { return 0; }
    int getShortLenWideString(wchar_t*&, unsigned char&) override { return 0; }
    int addBlob(char* data, short len) override;
    // A new[] terminated copy in data (an empty one for length 0).
    int getBlob(char*& data, short& len) override;
    int addPacket(DataPacket* packet) override;
    int getPacket(DataPacket*& packet) override;
    unsigned char* packMessage() override;
    int getMessageLen() override { return m_nMessageLen; }
    unsigned char* getMessageBody() override { return m_pBuffer; }
    int setMessageBody(unsigned char* data, int len) override;
    DataPacket* getNextPacket() override { return m_pNext; }
    void setNextPacket(DataPacket* next) override { m_pNext = next; }
    int getDataType() override { return m_nDataType; }
    void setDataType(int type) override { m_nDataType = type; }
    int getPort() override { return m_nPort; }
    void setPort(int port) override { m_nPort = port; }
    const char* getIP() override { return m_szIP; }
    void setIP(char* ip) override;
    bool IsSendByTcp() override { return m_nDataType == 1 || m_nDataType == 3; }
    bool IsSendByUdp() override { return m_nDataType == 2; }
    // len gives out's room on entry and the bytes written on return; 0 when they do not fit.
    int Packet2String(char* out, int& len) override;
    int String2Packet(char* data, int len) override;
    void InitMessage(int id) override;
    int GetMessageType() override;

    int GetCapacity() const { return m_nCapacity; }
    int GetCursor() const { return m_nCursor; }

private:
    // Grows the buffer by doubling until bytes more fit behind the cursor.
    bool Reserve(int bytes);
    bool Left(int bytes) const { return bytes >= 0 && m_nCursor + bytes <= m_nMessageLen; }
    void Put(const void* data, int len);
    // The next bytes of the message, stepped over; null when fewer are left.
    const unsigned char* Take(int bytes);

    int m_nCapacity;
    unsigned char* m_pBuffer;
    int m_nCursor = 2;
    int m_nMessageLen = 0;
    DataPacket* m_pNext = nullptr;
    int m_nDataType = 1;
    char m_szIP[64] = {};
    int m_nPort = 0;
};
