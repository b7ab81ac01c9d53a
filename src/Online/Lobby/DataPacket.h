// A message of the lobby's stream, built from fields and read back field by field. Every add and get
// returns 1 on success and 0 on failure; a get that fails leaves a zero value.
#pragma once
#include <cwchar>

class DataPacket {
public:
    virtual ~DataPacket() {}
    virtual int addByte(unsigned char value) = 0;
    virtual int getByte(unsigned char& value) = 0;
    virtual int addInt(int value) = 0;
    virtual int getInt(int& value) = 0;
    virtual int addFloat(float value) = 0;
    virtual int getFloat(float& value) = 0;
    virtual int addShort(short value) = 0;
    virtual int getShort(short& value) = 0;
    virtual int addByteLenString(const char* text, unsigned char len) = 0;
    virtual int getByteLenString(char*& text, unsigned char& len) = 0;
    virtual int addByteLenWideString(const wchar_t* text, unsigned char len) = 0;
    virtual int getByteLenWideString(wchar_t*& text, unsigned char& len) = 0;
    virtual int addQueryString(const char* data, short len) = 0;
    virtual int addShortLenString(const char* text, short len) = 0;
    virtual int getShortLenString(char*& text, short& len) = 0;
    virtual int addShortLenWideString(const wchar_t* text, unsigned char len) = 0;
    virtual int getShortLenWideString(wchar_t*& text, unsigned char& len) = 0;
    // A packet kind without blobs refuses them.
    virtual int addBlob(char*, short) { return 0; }
    virtual int getBlob(char*&, short&) { return 0; }
    virtual int addPacket(DataPacket* packet) = 0;
    virtual int getPacket(DataPacket*& packet) = 0;
    virtual unsigned char* packMessage() = 0;
    virtual int getMessageLen() = 0;
    virtual unsigned char* getMessageBody() = 0;
    virtual int setMessageBody(unsigned char* data, int len) = 0;
    virtual DataPacket* getNextPacket() = 0;
    virtual void setNextPacket(DataPacket* next) = 0;
    virtual int getDataType() = 0;
    virtual void setDataType(int type) = 0;
    virtual int getPort() = 0;
    virtual void setPort(int port) = 0;
    virtual const char* getIP() = 0;
    virtual void setIP(char* ip) = 0;
    virtual bool IsSendByTcp() = 0;
    virtual bool IsSendByUdp() = 0;
    virtual int Packet2String(char* out, int& len) = 0;
    virtual int String2Packet(char* data, int len) = 0;
    // A packet kind without message ids writes none and reads -1.
    virtual void InitMessage(int) {}
    virtual int GetMessageType() { return -1; }
};
