/*
 * Keeps replays in numbered slots of one file, where the leading bitmap alone decides which slots
 * count as used. Every operation that touches the bitmap, a slot or a level goes through the one
 * stream m_File and closes it before returning, so helpers that open the file themselves are
 * called only while it is closed. Saving without a slot number picks a free slot from the bitmap
 * and hands over to the numbered version. The upload copy takes a separate path: it is compressed
 * in memory and replaces its file as a whole.
 */
#include "game/ReplaySave.h"
#include <zlib.h>
#include <cstdio>
#include <cstring>
#include <vector>
#include "osp/Log.h"
#include "system/AtomicFile.h"

namespace {

bool IsSlot(int n) { return n >= 0 && n < CReplaySave::SLOT_COUNT; }
// The shift is unsigned so that slot 31 gives 0x80000000 without overflowing a signed int.
unsigned int Bit(int n) { return 1u << n; }

// Scans from slot 31 down, so the map 0x05 gives 2. An empty map gives -1, which compares below
// every slot number.
int HighestBit(unsigned int map) {
    for (int n = CReplaySave::SLOT_COUNT - 1; n >= 0; --n)
        if (map & Bit(n)) return n;
    return -1;
}

// The upload copy and a new replay file both start as one 32-bit zero.
bool CreateZeroFile(const char* name) {
    const unsigned char zero[4] = {0, 0, 0, 0};
    return CAtomicFile::Write(name, zero, sizeof zero);
}

}  // namespace

CReplaySave::CReplaySave(const char* name) {
    std::snprintf(m_szName, sizeof m_szName, "%s", name ? name : "");
    // Built from the already shortened name: at most 63 characters, 7 for the suffix and the
    // terminator make 71 bytes, which fit the 72 of the buffer.
    std::snprintf(m_szUploadName, sizeof m_szUploadName, "%s_upload", m_szName);
}

unsigned int CReplaySave::ReadSaveMap(CFileStream& file) {
    file.SetPosition(0);
    return file.ReadUIntLE();
}

bool CReplaySave::WriteSaveMap(CFileStream& file, unsigned int map) {
    // The flush belongs to the step: SaveReplay relies on one bitmap change being handed on before
    // the slot bytes or the next change follow.
    return file.SetPosition(0) && file.WriteIntLE(static_cast<int>(map)) == 4 && file.Flush();
}

bool CReplaySave::IsFileExist(const char* name) {
    CFileStream file;
    bool open = file.Open(name, CRawFile::OPEN_READ) != 0;
    file.Close();
    return open;
}

int CReplaySave::SaveStartUpCheck() {
    if (!IsFileExist(m_szUploadName) && !CreateZeroFile(m_szUploadName))
        AppLogException("CReplaySave: cannot create %s", m_szUploadName);
    if (!IsFileExist(m_szName)) {
        if (!CreateZeroFile(m_szName)) AppLogException("CReplaySave: cannot create %s", m_szName);
        return 1;
    }
    if (!m_File.Open(m_szName, CRawFile::OPEN_READ)) return 0;
    unsigned int map = ReadSaveMap(m_File);
    int length = m_File.GetLength();
    m_File.Close();
    // With the map 0x05 the highest slot is 2, so the file must reach byte 36 + 2 * 236,520 =
    // 473,076. Lower slots need no test of their own, since they end at or before that offset.
    int highest = HighestBit(map);
    // A file that ends inside its highest slot passes; GetReplay reports such a slot empty.
    return highest < 0 || length >= SlotOffset(highest) ? 1 : 0;
}

unsigned int CReplaySave::GetSaveMap() {
    if (!m_File.Open(m_szName, CRawFile::OPEN_READ)) return 0;
    unsigned int map = ReadSaveMap(m_File);
    m_File.Close();
    return map;
}

int CReplaySave::GetReplayCount() {
    unsigned int map = GetSaveMap();
    int count = 0;
    for (int n = 0; n < SLOT_COUNT; ++n) count += (map & Bit(n)) ? 1 : 0;
    return count;
}

int CReplaySave::GetReplay(int n, void* buffer, int length) {
    if (!IsSlot(n) || !buffer || length <= 0 || length > SLOT_SIZE) return 0;
    if (!m_File.Open(m_szName, CRawFile::OPEN_READ)) return 0;
    // The order of the tests matters: reading the bitmap moves the file position, so the seek to
    // the slot has to come after it. A short read returns 0 but may already have changed part of
    // the buffer.
    bool ok =
        (ReadSaveMap(m_File) & Bit(n)) && m_File.SetPosition(SlotOffset(n)) && m_File.Read(buffer, length) == length;
    m_File.Close();
    return ok ? 1 : 0;
}

int CReplaySave::GetNextReplay(int n, void* buffer, int length) {
    int highest = HighestBit(GetSaveMap());
    if (highest <= n) return -1;
    return GetReplay(highest, buffer, length) ? highest : -1;
}

int CReplaySave::SaveReplay(int n, const void* buffer, int length) {
    if (!IsSlot(n) || !buffer || length <= 0 || length > SLOT_SIZE) {
        AppLogException("CReplaySave: refused to save %d bytes into slot %d", length, n);
        return -1;
    }
    if (!m_File.Open(m_szName, CRawFile::OPEN_UPDATE)) {
        AppLogException("CReplaySave: cannot open %s", m_szName);
        return -1;
    }
    unsigned int map = ReadSaveMap(m_File);
    // A slot being overwritten is marked free first, so that a write cut short never shows as a
    // replay made of two.
    bool ok = !(map & Bit(n)) || WriteSaveMap(m_File, map & ~Bit(n));
    // For slot 2 and the map 0x05 the file goes through three flushed states: map 0x01, the new
    // slot bytes, map 0x05 again. After a failed step the remaining ones are skipped, so the bit
    // is not set over incomplete data.
    ok = ok && m_File.SetPosition(SlotOffset(n)) && m_File.Write(buffer, length) == length && m_File.Flush();
    ok = ok && WriteSaveMap(m_File, map | Bit(n));
    m_File.Close();
    if (!ok) AppLogException("CReplaySave: writing slot %d of %s failed; the slot is free", n, m_szName);
    return ok ? n : -1;
}

int CReplaySave::SaveReplay(const void* buffer, int length) {
    // GetSaveMap has closed the file again by the time the numbered SaveReplay opens it and reads
    // the bitmap anew.
    unsigned int map = GetSaveMap();
    for (int n = 0; n < SLOT_COUNT; ++n)
        if (!(map & Bit(n))) return SaveReplay(n, buffer, length);
    return -1;
}

int CReplaySave::DeleteReplay(int n) {
    if (!IsSlot(n) || !m_File.Open(m_szName, CRawFile::OPEN_UPDATE)) return 0;
    // Deleting a slot that is already free writes the same bitmap back and counts as success. The
    // level byte is not touched.
    bool ok = WriteSaveMap(m_File, ReadSaveMap(m_File) & ~Bit(n));
    m_File.Close();
    return ok ? 1 : 0;
}

int CReplaySave::SetReplayLevel(int n, int level) {
    if (!IsSlot(n) || !m_File.Open(m_szName, CRawFile::OPEN_UPDATE)) return 0;
    // Just the low 8 bits are kept, so 256 is stored as 0. The bitmap is not consulted, so a free
    // slot can be given a level too.
    bool ok = m_File.SetPosition(OFS_LEVELS + n) && m_File.WriteByte(level & 0xFF) == 1 && m_File.Flush();
    m_File.Close();
    return ok ? 1 : 0;
}

int CReplaySave::GetReplayLevel(int n) {
    if (!IsSlot(n) || !m_File.Open(m_szName, CRawFile::OPEN_READ)) return 0;
    unsigned char level = 0;
    if (!m_File.SetPosition(OFS_LEVELS + n) || m_File.Read(&level, 1) != 1) level = 0;
    m_File.Close();
    return level;
}

// No information is stored apart from the slots themselves.
int CReplaySave::GetReplayInfo(int, void*, int) { return 0; }

int CReplaySave::SaveUploadReplay(const void* buffer, int length) {
    if (!buffer || length <= 0) return 0;
    std::vector<Bytef> packed(UPLOAD_CAPACITY);
    // The copy may be no larger than its source: a 5,000-byte image gets 5,000 bytes of room, a
    // 236,520-byte one gets 100,000.
    int capacity = length < UPLOAD_CAPACITY ? length : UPLOAD_CAPACITY;
    // compress reads this as the room available and overwrites it with the size produced, which is
    // the length written to the file below.
    uLongf produced = static_cast<uLongf>(capacity);
    if (compress(packed.data(), &produced, static_cast<const Bytef*>(buffer), static_cast<uLong>(length)) != Z_OK) {
        AppLogException("CReplaySave: the replay does not compress into %d bytes; no upload copy written", capacity);
        return 0;
    }
    // Written whole, so a longer earlier copy leaves no tail behind and a failed write keeps it.
    return CAtomicFile::Write(m_szUploadName, packed.data(), static_cast<int>(produced)) ? 1 : 0;
}
