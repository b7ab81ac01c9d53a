// The stream interface of every load and save: raw blocks plus little- and big-endian integers.
// Implemented by CFileStream (a platform file) and CMemoryStream (a buffer). ReadInt/WriteInt and
// ReadShort/WriteShort are the big-endian forms the save file uses; formats read with the LE calls are
// little-endian.
#pragma once

class CStream {
public:
    virtual ~CStream() {}

    virtual int GetLength() = 0;
    virtual int GetPosition() = 0;
    virtual int SetPosition(int offset) = 0;
    virtual int Skip(int count) = 0;
    virtual bool IsReadOnly() = 0;
    // Returns the number of bytes read; bytes past the end are not touched.
    virtual int Read(void* buffer, int count) = 0;

    // A short read leaves the missing bytes zero, so the value is assembled from what was there.
    virtual signed char ReadByte();
    virtual unsigned char ReadUByte();
    virtual short ReadShortLE();
    virtual unsigned short ReadUShortLE();
    virtual int ReadIntLE();
    virtual unsigned int ReadUIntLE();
    virtual short ReadShortBE();
    virtual unsigned short ReadUShortBE();
    virtual int ReadIntBE();
    virtual unsigned int ReadUIntBE();

    // Returns the number of bytes written (0 on failure).
    virtual int Write(const void* buffer, int count) = 0;
    virtual int WriteByte(int value);
    virtual int WriteShortLE(int value);
    virtual int WriteIntLE(int value);
    virtual int WriteShortBE(int value);
    virtual int WriteIntBE(int value);

    virtual void Close() = 0;

    int ReadInt() { return ReadIntBE(); }
    int WriteInt(int value) { return WriteIntBE(value); }
    short ReadShort() { return ReadShortBE(); }
    int WriteShort(int value) { return WriteShortBE(value); }
};
