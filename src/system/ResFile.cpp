#include "system/ResFile.h"
#include <lzma.h>
#include <zlib.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include "osp/Log.h"

char* strlwr(char* text) {
    for (char* p = text; *p; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return text;
}

int CResFile::Open(const char* name) { return OpenStream(false, name); }
int CResFile::OpenNewDB(const char* name) { return OpenStream(true, name); }

// The pack is outside input (the database pack comes from a download), so the count and every offset
// are checked before any record is read: records lie after the index, in order, inside the file.
int CResFile::OpenStream(bool newDB, const char* name) {
    Close();
    m_pStream = new CFileStream();
    int opened = newDB ? m_pStream->OpenNewDB(name, CRawFile::OPEN_READ) : m_pStream->Open(name, CRawFile::OPEN_READ);
    if (!opened) {
        Close();
        return 0;
    }
    long long length = m_pStream->GetLength();
    int count = m_pStream->ReadIntLE();
    int method = m_pStream->ReadIntLE();
    long long rest = length - m_pStream->GetPosition();
    if (length < HEADER_SIZE || count < 0 || (static_cast<long long>(count) + 1) * ENTRY_SIZE > rest) {
        AppLogException("CResFile: %s: bad record count %d for %lld bytes", name, count, length);
        Close();
        return 0;
    }
    m_pIndex = new (std::nothrow) _ResIndexEntry[count + 1];
    if (!m_pIndex) {
        Close();
        return 0;
    }
    long long indexEnd = HEADER_SIZE + (static_cast<long long>(count) + 1) * ENTRY_SIZE;
    long long previous = indexEnd - RECORD_SIZE_FIELD;
    for (int i = 0; i <= count; ++i) {
        m_pIndex[i].m_nHash = m_pStream->ReadUIntLE();
        m_pIndex[i].m_nOffset = m_pStream->ReadUIntLE();
        long long offset = m_pIndex[i].m_nOffset;
        // Each record holds at least its size field; the sentinel may equal the end of the file.
        bool ok = i == 0 ? offset >= indexEnd : offset >= previous + RECORD_SIZE_FIELD;
        if (!ok || offset > length) {
            AppLogException("CResFile: %s: bad offset %lld in entry %d", name, offset, i);
            Close();
            return 0;
        }
        previous = offset;
    }
    m_nCount = count;
    m_nMethod = method;
    return 1;
}

void CResFile::Close() {
    delete[] m_pIndex;
    m_pIndex = nullptr;
    delete m_pStream;
    m_pStream = nullptr;
    m_nCount = 0;
}

const _ResIndexEntry* CResFile::FindRecord(const char* name) const {
    if (!m_pIndex) return nullptr;
    unsigned int hash = ComputeHash(name);
    int lo = 0, hi = m_nCount - 1, mid = m_nCount / 2;
    for (;;) {
        if (m_pIndex[mid].m_nHash == hash) return mid < m_nCount ? &m_pIndex[mid] : nullptr;
        if (hi <= lo) return nullptr;
        if (m_pIndex[mid].m_nHash < hash)
            lo = mid + 1;
        else
            hi = mid - 1;
        mid = (lo + hi) / 2;
        if (mid < 0) return nullptr;
    }
}

unsigned int CResFile::GetRecordSize(const _ResIndexEntry* entry) {
    if (!entry || !m_pStream || !m_pStream->SetPosition(static_cast<int>(entry->m_nOffset))) return 0;
    unsigned char b[4];
    if (m_pStream->Read(b, 4) != 4) return 0;
    unsigned int size = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned int>(b[3]) << 24);
    // A size the payload cannot produce is damage; taken at its word, the reader would allocate it
    // and hand out a stream longer than the data.
    unsigned int payload = static_cast<unsigned int>(GetRecordPackedSize(entry) - RECORD_SIZE_FIELD);
    if ((m_nMethod == METHOD_STORED && size != payload) ||
        (m_nMethod == METHOD_ZLIB && size / MAX_ZLIB_RATIO > payload)) {
        AppLogException("CResFile: record at %u states %u bytes for a payload of %u", entry->m_nOffset, size, payload);
        return 0;
    }
    return size;
}

int CResFile::GetRecordPackedSize(const _ResIndexEntry* entry) const {
    return entry ? static_cast<int>(entry[1].m_nOffset - entry[0].m_nOffset) : 0;
}

// Reads the size field and the whole payload of a record into a new buffer.
bool CResFile::ReadPayload(const _ResIndexEntry* entry, unsigned int& unpacked, unsigned char*& payload, int& length) {
    payload = nullptr;
    length = GetRecordPackedSize(entry) - RECORD_SIZE_FIELD;
    unpacked = GetRecordSize(entry);  // leaves the position at the payload
    if (length < 0) return false;
    payload = new (std::nothrow) unsigned char[length > 0 ? length : 1];
    if (!payload) return false;
    return m_pStream->Read(payload, length) == length || length == 0;
}

// liblzma's raw LZMA1 decoder stands in for the RAM decoder the packs were made for: the stream may
// end with or without its end marker once the stated size is produced.
static bool DecodeLzma(const unsigned char* payload, int length, unsigned char* out, unsigned int capacity,
                       unsigned int unpacked) {
    if (length < CResFile::LZMA_HEADER_SIZE || payload[0] > 1 || payload[1] >= 9 * 5 * 5) return false;
    unsigned int d = payload[1];
    lzma_options_lzma opt;
    std::memset(&opt, 0, sizeof opt);
    opt.lc = d % 9;
    opt.lp = (d / 9) % 5;
    opt.pb = d / 45;
    opt.dict_size = payload[2] | (payload[3] << 8) | (payload[4] << 16) | (static_cast<unsigned int>(payload[5]) << 24);
    unsigned long long stated = 0;
    for (int i = 0; i < 8; ++i) stated |= static_cast<unsigned long long>(payload[6 + i]) << (8 * i);
    if (stated != UINT64_MAX && stated != unpacked) return false;
    // No dictionary larger than the output is ever needed.
    if (opt.dict_size > unpacked) opt.dict_size = unpacked;
    if (opt.dict_size < LZMA_DICT_SIZE_MIN) opt.dict_size = LZMA_DICT_SIZE_MIN;
    opt.ext_size_low = static_cast<uint32_t>(stated);
    opt.ext_size_high = static_cast<uint32_t>(stated >> 32);
    opt.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream strm = LZMA_STREAM_INIT;
    if (lzma_raw_decoder(&strm, filters) != LZMA_OK) return false;
    strm.next_in = payload + CResFile::LZMA_HEADER_SIZE;
    strm.avail_in = static_cast<size_t>(length - CResFile::LZMA_HEADER_SIZE);
    strm.next_out = out;
    strm.avail_out = capacity;
    lzma_ret r = lzma_code(&strm, LZMA_FINISH);
    unsigned long long produced = strm.total_out;
    lzma_end(&strm);
    return (r == LZMA_STREAM_END || (r == LZMA_OK && stated == UINT64_MAX)) && produced == unpacked;
}

int CResFile::ReadRecord(const _ResIndexEntry* entry, void* destination, int capacity) {
    if (!entry || !m_pStream || !destination || capacity < 0) return 0;
    unsigned char* out = static_cast<unsigned char*>(destination);
    unsigned int unpacked = 0;
    unsigned char* payload = nullptr;
    int length = 0;
    bool ok = false;
    switch (m_nMethod) {
        case METHOD_STORED:
            if (capacity >= GetRecordPackedSize(entry) - RECORD_SIZE_FIELD &&
                ReadPayload(entry, unpacked, payload, length) && unpacked == static_cast<unsigned int>(length)) {
                if (length > 0) std::memcpy(out, payload, static_cast<size_t>(length));
                ok = true;
            }
            break;
        case METHOD_ZLIB:
            // The destination must hold the stated size; uncompress never writes past it then.
            if (ReadPayload(entry, unpacked, payload, length) && unpacked <= static_cast<unsigned int>(capacity)) {
                uLongf produced = unpacked;
                ok = uncompress(out, &produced, payload, static_cast<uLong>(length)) == Z_OK && produced == unpacked;
            }
            break;
        case METHOD_LZMA:
            // An incompressible record's payload may be longer than its data; it is read all the same.
            if (ReadPayload(entry, unpacked, payload, length) && unpacked <= static_cast<unsigned int>(capacity))
                ok = DecodeLzma(payload, length, out, static_cast<unsigned int>(capacity), unpacked);
            break;
        default: break;
    }
    delete[] payload;
    if (!ok) AppLogException("CResFile: record at %u could not be unpacked (method %d)", entry->m_nOffset, m_nMethod);
    return ok ? 1 : 0;
}
