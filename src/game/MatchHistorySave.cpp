#include "game/MatchHistorySave.h"
#include <cstdio>
#include <cstring>
#include <vector>
#include "osp/Log.h"
#include "system/AtomicFile.h"

namespace {

bool IsRecord(int n) { return n >= 0 && n < CMatchHistorySave::RECORD_COUNT; }
unsigned int Bit(int n) { return 1u << n; }

int CountOf(unsigned int map) {
    int count = 0;
    for (int n = 0; n < CMatchHistorySave::RECORD_COUNT; ++n) count += (map & Bit(n)) ? 1 : 0;
    return count;
}

unsigned int ReadMap(const unsigned char* b) {
    return static_cast<unsigned int>(b[0]) | (static_cast<unsigned int>(b[1]) << 8) |
           (static_cast<unsigned int>(b[2]) << 16) | (static_cast<unsigned int>(b[3]) << 24);
}

void WriteMap(unsigned char* b, unsigned int map) {
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(map >> (8 * i));
}

}  // namespace

CMatchHistorySave::CMatchHistorySave(const char* name) {
    std::snprintf(m_szName, sizeof m_szName, "%s", name ? name : "");
}

bool CMatchHistorySave::IsFileExist(const char* name) {
    CFileStream file;
    bool open = file.Open(name, CRawFile::OPEN_READ) != 0;
    file.Close();
    return open;
}

int CMatchHistorySave::SaveStartUpCheck() {
    if (!IsFileExist(m_szName)) {
        const unsigned char zero[4] = {0, 0, 0, 0};
        if (!CAtomicFile::Write(m_szName, zero, sizeof zero))
            AppLogException("CMatchHistorySave: cannot create %s", m_szName);
        return 1;
    }
    if (!m_File.Open(m_szName, CRawFile::OPEN_READ)) return 0;
    unsigned int map = m_File.ReadUIntLE();
    int length = m_File.GetLength();
    m_File.Close();
    int highest = -1;
    for (int n = 0; n < RECORD_COUNT; ++n)
        if (map & Bit(n)) highest = n;
    return highest < 0 || length >= RecordOffset(highest) ? 1 : 0;
}

unsigned int CMatchHistorySave::GetSaveMap() {
    if (!m_File.Open(m_szName, CRawFile::OPEN_READ)) return 0;
    unsigned int map = m_File.ReadUIntLE();
    m_File.Close();
    return map;
}

int CMatchHistorySave::GetMatchHistoryCount() { return CountOf(GetSaveMap()); }

int CMatchHistorySave::GetMatchHistory(int n, void* buffer, int length) {
    if (!IsRecord(n) || !buffer || length <= 0 || length > RECORD_SIZE) return 0;
    if (!m_File.Open(m_szName, CRawFile::OPEN_READ)) return 0;
    bool ok =
        (m_File.ReadUIntLE() & Bit(n)) && m_File.SetPosition(RecordOffset(n)) && m_File.Read(buffer, length) == length;
    m_File.Close();
    return ok ? 1 : 0;
}

int CMatchHistorySave::SaveMatchHistory(const void* buffer, int length) {
    if (!buffer || length <= 0 || length > RECORD_SIZE) {
        AppLogException("CMatchHistorySave: refused a record of %d bytes", length);
        return -1;
    }
    // The whole history is at most 1,444 bytes: it is read, shifted in memory and written whole.
    std::vector<unsigned char> bytes(FILE_SIZE, 0);
    if (!m_File.Open(m_szName, CRawFile::OPEN_READ)) {
        AppLogException("CMatchHistorySave: cannot open %s", m_szName);
        return -1;
    }
    int length0 = m_File.GetLength();
    int kept = length0 < FILE_SIZE ? length0 : FILE_SIZE;
    bool ok = kept <= 0 || m_File.Read(bytes.data(), kept) == kept;
    m_File.Close();
    if (!ok) return -1;

    unsigned int map = ReadMap(bytes.data());
    // Every record up to the highest used one moves a place, and its bit with it: in a sound file that
    // is the count of records, and a damaged bitmap with a gap neither hides the new record nor has an
    // old one written over.
    int highest = -1;
    for (int n = 0; n < RECORD_COUNT; ++n)
        if (map & Bit(n)) highest = n;
    int moved = highest + 1 < RECORD_COUNT ? highest + 1 : RECORD_COUNT - 1;
    std::memmove(&bytes[RecordOffset(1)], &bytes[RecordOffset(0)], static_cast<size_t>(moved) * RECORD_SIZE);
    WriteMap(bytes.data(), ((map << 1) | 1) & (Bit(RECORD_COUNT) - 1));
    std::memcpy(&bytes[RecordOffset(0)], buffer, static_cast<size_t>(length));

    // The file ends where the bytes written in place would end: it grows only as records are added.
    int size = kept;
    if (moved > 0 && RecordOffset(1 + moved) > size) size = RecordOffset(1 + moved);
    if (RecordOffset(0) + length > size) size = RecordOffset(0) + length;
    if (!CAtomicFile::Write(m_szName, bytes.data(), size)) {
        AppLogException("CMatchHistorySave: writing %s failed; the history is kept", m_szName);
        return -1;
    }
    return 0;
}
