/*
 * Builds the integer calls of CStream on the two block calls, Read and Write, that a derived
 * stream supplies. Values are put together and taken apart with shifts, so the byte order in the
 * stream doesn't depend on the processor. Signed reads convert the result of their unsigned
 * counterpart.
 */
#include "system/Stream.h"

// Each value is one Read call, so a file stream issues one platform read per integer.
signed char CStream::ReadByte() { return static_cast<signed char>(ReadUByte()); }

unsigned char CStream::ReadUByte() {
    unsigned char b = 0;
    Read(&b, 1);
    return b;
}

unsigned short CStream::ReadUShortLE() {
    unsigned char b[2] = {0, 0};
    Read(b, 2);
    return static_cast<unsigned short>(b[0] | (b[1] << 8));
}

// The bytes FE FF form 0xFFFE, which becomes -2.
short CStream::ReadShortLE() { return static_cast<short>(ReadUShortLE()); }

unsigned int CStream::ReadUIntLE() {
    unsigned char b[4] = {0, 0, 0, 0};
    Read(b, 4);
    // Each byte is made unsigned before shifting, because a top byte of 0x80 or more would
    // otherwise reach the sign bit of an int.
    return static_cast<unsigned int>(b[0]) | (static_cast<unsigned int>(b[1]) << 8) |
           (static_cast<unsigned int>(b[2]) << 16) | (static_cast<unsigned int>(b[3]) << 24);
}

int CStream::ReadIntLE() { return static_cast<int>(ReadUIntLE()); }

unsigned short CStream::ReadUShortBE() {
    // If only the byte 0x12 is left, the result is 0x1200 here, but 0x0012 in the little-endian
    // form.
    unsigned char b[2] = {0, 0};
    Read(b, 2);
    return static_cast<unsigned short>((b[0] << 8) | b[1]);
}

short CStream::ReadShortBE() { return static_cast<short>(ReadUShortBE()); }

unsigned int CStream::ReadUIntBE() {
    unsigned char b[4] = {0, 0, 0, 0};
    Read(b, 4);
    return (static_cast<unsigned int>(b[0]) << 24) | (static_cast<unsigned int>(b[1]) << 16) |
           (static_cast<unsigned int>(b[2]) << 8) | static_cast<unsigned int>(b[3]);
}

int CStream::ReadIntBE() { return static_cast<int>(ReadUIntBE()); }

int CStream::WriteByte(int value) {
    // Only the low eight bits are kept: 300 is written as 44.
    unsigned char b = static_cast<unsigned char>(value);
    return Write(&b, 1);
}

int CStream::WriteShortLE(int value) {
    unsigned char b[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
    return Write(b, 2);
}

int CStream::WriteIntLE(int value) {
    unsigned int v = static_cast<unsigned int>(value);
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return Write(b, 4);
}

int CStream::WriteShortBE(int value) {
    unsigned char b[2] = {static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    return Write(b, 2);
}

int CStream::WriteIntBE(int value) {
    // 0x01020304 goes out as 01 02 03 04, and -2 as FF FF FF FE.
    unsigned int v = static_cast<unsigned int>(value);
    unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                          static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    return Write(b, 4);
}
