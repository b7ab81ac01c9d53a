// A stream over a memory buffer: a caller's buffer, an owned one, or a whole named resource loaded
// from the resource packs or a plain file. Reads and writes stay inside the buffer.
#pragma once
#include "system/Stream.h"

class CMemoryStream : public CStream {
public:
    // Wraps a caller's buffer; not owned.
    CMemoryStream(void* buffer, int length);
    // An owned, zeroed buffer of size bytes.
    explicit CMemoryStream(int size);
    // The whole named resource: the game's packs, then the online service's, then a plain file.
    // A name found nowhere gives an empty stream.
    explicit CMemoryStream(const char* name);
    ~CMemoryStream() override { Close(); }

    int GetLength() override { return m_nLength; }
    int GetPosition() override { return static_cast<int>(m_pCursor - m_pBuffer); }
    // Positions outside the buffer are clamped to it and reported with 0.
    int SetPosition(int offset) override;
    int Skip(int count) override;
    // A memory stream can always be written.
    bool IsReadOnly() override { return false; }
    // A read past the end copies what is left, zeroes the rest of the caller's buffer and returns the
    // short count; a write past the end writes what fits.
    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;
    void Close() override;

    unsigned char* GetBuffer() const { return m_pBuffer; }
    // Replaces the contents with the whole plain file; false when it cannot be opened.
    bool LoadFile(const char* name);

private:
    void LoadNamed(const char* name);

    unsigned char* m_pBuffer = nullptr;
    unsigned char* m_pCursor = nullptr;
    int m_nLength = 0;  // bytes
    bool m_bOwnsBuffer = false;
};
