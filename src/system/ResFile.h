// One resource pack: a sorted index of name hashes and offsets, and records stored plain, with zlib or
// with LZMA. CResourceManager searches the game's packs; named memory streams read the records.
// The pack layout below is shared with the pack writer of tools/lib.
#pragma once
#include "system/FileStream.h"
#include "system/PackFormat.h"

// Pack layout, all little-endian: int32 record count N, int32 storage method, then N + 1 index entries
// {uint32 name hash, uint32 offset from the file start} sorted by hash (entry N is a sentinel whose
// offset ends the last record), then the records: uint32 unpacked size followed by the payload.
struct _ResIndexEntry {
    unsigned int m_nHash;
    unsigned int m_nOffset;  // bytes from the start of the pack
};

class CResFile {
public:
    enum {
        METHOD_STORED = PackFormat::METHOD_STORED,
        METHOD_ZLIB = PackFormat::METHOD_ZLIB,
        METHOD_LZMA = PackFormat::METHOD_LZMA,
    };
    enum {
        HEADER_SIZE = 8,        // count and method
        ENTRY_SIZE = 8,         // one index entry
        RECORD_SIZE_FIELD = 4,  // the unpacked size before each payload
        // LZMA payload header: filter flag, 5 property bytes, uint64 unpacked size.
        LZMA_HEADER_SIZE = 14,
        MAX_HASHED_NAME = PackFormat::MAX_HASHED_NAME,
        MAX_ZLIB_RATIO = 1032,  // deflate never unpacks one byte into more than this many
        // Lengths and offsets are read as 32-bit signed numbers: a pack, and so every record, is at
        // most this many bytes.
        MAX_PACK_SIZE = 0x7FFFFFFF,
    };

    CResFile() {}
    virtual ~CResFile() { Close(); }

    // 1 when the header and a consistent index were read; 0 otherwise (the pack is then empty).
    int Open(const char* name);
    // The database pack's open (CFileStream::OpenNewDB).
    int OpenNewDB(const char* name);
    void Close();

    const _ResIndexEntry* FindRecord(const char* name) const;
    // The record's stored unpacked size; 0 when it cannot be read or its payload cannot hold it.
    unsigned int GetRecordSize(const _ResIndexEntry* entry);
    int GetRecordPackedSize(const _ResIndexEntry* entry) const;
    // Unpacks the record into destination (capacity bytes). 1 when exactly the record's unpacked size
    // was produced; 0 on any failure (the caller must not use the destination then).
    int ReadRecord(const _ResIndexEntry* entry, void* destination, int capacity);

    int GetRecordCount() const { return m_nCount; }
    int GetMethod() const { return m_nMethod; }
    const _ResIndexEntry* GetEntry(int i) const { return i >= 0 && i < m_nCount ? &m_pIndex[i] : nullptr; }

    static unsigned int ComputeHash(const char* name) { return PackFormat::NameHash(name); }

private:
    int OpenStream(bool newDB, const char* name);
    bool ReadPayload(const _ResIndexEntry* entry, unsigned int& unpacked, unsigned char*& payload, int& length);

    int m_nCount = 0;
    _ResIndexEntry* m_pIndex = nullptr;  // m_nCount + 1 entries
    CFileStream* m_pStream = nullptr;
    int m_nMethod = METHOD_STORED;
};

// Lower-cases a text in place (A-Z only).
char* strlwr(char* text);
