/*
 * Changes blocks of a file behind an undo record. Write compares each block with the file page by
 * page, reads the old bytes under the changed runs and stores them as one journal before the
 * file's first byte changes. Recover goes the other way: it parses the journal, writes the old
 * bytes back and cuts the file to its old length. Write calls it first, to settle an earlier
 * journal, and again when its own writes fail. The journal is removed last on both paths, so a
 * stop in between leaves it for another Recover.
 */
#include "system/BlockJournal.h"
#include <zlib.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "osp/Log.h"
#include "system/AtomicFile.h"
#include "system/FileStream.h"
#include "system/FolderLock.h"
#include "system/RawFile.h"

namespace {

const unsigned char kMagic[4] = {'K', 'V', 'J', '1'};

// Lowest byte first, whatever the machine's own order: 4096 (0x1000) is stored as 00 10 00 00.
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

uint32_t GetU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t Checksum(const unsigned char* bytes, size_t size) {
    return static_cast<uint32_t>(::crc32(0L, bytes, static_cast<uInt>(size)));
}

// A changed run of pages: where it starts, its new bytes and the old bytes it covers inside the file.
struct Run {
    int offset;
    // Points into the caller's block, so a run is usable only while that block lives unchanged.
    const unsigned char* bytes;
    int size;
};

// The runs of whole pages (cut to the block) in which a block differs from the file, or reaches past
// its end; false when the old bytes cannot be read.
bool ChangedRuns(CFileStream& file, int length, const CBlockJournal::Block& b, std::vector<Run>& runs) {
    const int end = b.offset + static_cast<int>(b.bytes.size());
    std::vector<unsigned char> old;
    // The part of the block the file already has. With length 8500, a block of 4000 bytes at 5000
    // ends at 9000 and has 3500 old bytes to compare; a block wholly past the end has none.
    int inFile = std::max(0, std::min(end, length) - b.offset);
    old.resize(static_cast<size_t>(inFile));
    if (inFile > 0 && (!file.SetPosition(b.offset) || file.Read(old.data(), inFile) != inFile)) return false;
    for (int at = b.offset; at < end;) {
        // Page borders count from the start of the file, not of the block: the block at 5000
        // splits at 8192 into 3192 and 808 bytes.
        int pageEnd = std::min(end, (at / CBlockJournal::PAGE_SIZE + 1) * CBlockJournal::PAGE_SIZE);
        int n = pageEnd - at, rel = at - b.offset;
        // The length test must come first: old holds nothing past the file's end, so a page
        // reaching there counts as changed without a comparison.
        bool changed = pageEnd > length || std::memcmp(&b.bytes[rel], &old[rel], static_cast<size_t>(n)) != 0;
        if (changed) {
            if (!runs.empty() && runs.back().offset + runs.back().size == at)
                runs.back().size += n;
            else
                runs.push_back({at, &b.bytes[rel], n});
        }
        at = pageEnd;
    }
    return true;
}

bool ReadAt(CFileStream& file, int offset, int count, std::vector<unsigned char>& out) {
    out.resize(static_cast<size_t>(std::max(0, count)));
    return count <= 0 || (file.SetPosition(offset) && file.Read(out.data(), count) == count);
}

}  // namespace

bool CBlockJournal::JournalName(const char* name, char* out, int size) {
    // snprintf returns the length it wanted, so n >= size means a cut name, which is refused. With
    // NAME_SIZE 256, 251 characters fit before ".jnl".
    int n = name ? std::snprintf(out, static_cast<size_t>(size), "%s.jnl", name) : -1;
    return n > 0 && n < size;
}

// Twelve bytes of header, eight before each page's bytes and four of checksum: a single page of
// 4096 old bytes makes 4120.
std::vector<unsigned char> CBlockJournal::Build(int oldLength, const std::vector<Page>& pages) {
    std::vector<unsigned char> out(kMagic, kMagic + 4);
    PutU32(out, static_cast<uint32_t>(oldLength));
    PutU32(out, static_cast<uint32_t>(pages.size()));
    for (const Page& p : pages) {
        PutU32(out, static_cast<uint32_t>(p.offset));
        PutU32(out, static_cast<uint32_t>(p.old.size()));
        out.insert(out.end(), p.old.begin(), p.old.end());
    }
    PutU32(out, Checksum(out.data(), out.size()));
    return out;
}

// The two results are set only after the last check, so a refused journal leaves the caller's
// values alone.
bool CBlockJournal::Parse(const unsigned char* bytes, int size, int maxSize, int& oldLength, std::vector<Page>& pages) {
    if (size < 16 || std::memcmp(bytes, kMagic, 4) != 0) return false;
    if (GetU32(bytes + size - 4) != Checksum(bytes, static_cast<size_t>(size - 4))) return false;
    uint32_t length = GetU32(bytes + 4), count = GetU32(bytes + 8);
    if (length > static_cast<uint32_t>(maxSize)) return false;
    std::vector<Page> out;
    int at = 12;
    for (uint32_t i = 0; i < count; ++i) {
        if (size - 4 - at < 8) return false;
        uint32_t offset = GetU32(bytes + at), n = GetU32(bytes + at + 4);
        at += 8;
        // Old bytes lie inside the old file; the checksum alone would not stop a journal we wrote wrong.
        if (offset > length || n > length - offset || n > static_cast<uint32_t>(size - 4 - at)) return false;
        out.push_back({static_cast<int>(offset), std::vector<unsigned char>(bytes + at, bytes + at + n)});
        at += static_cast<int>(n);
    }
    // Bytes left between the last page and the checksum mean that the count and the contents
    // disagree.
    if (at != size - 4) return false;
    oldLength = static_cast<int>(length);
    pages.swap(out);
    return true;
}

CBlockJournal::RECOVERY CBlockJournal::Recover(const char* name, int maxSize) {
    char journal[NAME_SIZE];
    if (!JournalName(name, journal, sizeof journal)) return FAILED;
    // Tested before the lock is taken, so a call that finds no journal never waits for the folder.
    if (!CRawFile::IsRegularFile(journal)) return NOTHING;
    CFolderLock::Scope hold;
    if (!hold.Held()) return FAILED;
    std::vector<unsigned char> bytes;
    {
        CFileStream j;
        if (!j.Open(journal, CRawFile::OPEN_READ)) return FAILED;
        int size = j.GetLength();
        // The old pages of a whole file and their headers, at most.
        long long limit = 16LL + 2LL * maxSize + 8LL * (maxSize / PAGE_SIZE + 2);
        if (size < 0 || size > limit || !ReadAt(j, 0, size, bytes)) return FAILED;
    }
    int oldLength = 0;
    std::vector<Page> pages;
    if (!Parse(bytes.data(), static_cast<int>(bytes.size()), maxSize, oldLength, pages)) {
        // Cut before it was flushed whole: nothing of the file was touched yet.
        AppLog("CBlockJournal: %s was cut short before %s was written; dropped", journal, name);
        return CRawFile::Remove(journal) && CRawFile::FlushFolder(journal) ? DROPPED : FAILED;
    }
    bool ok;
    {
        CFileStream f;
        ok = f.Open(name, CRawFile::OPEN_UPDATE) != 0;
        for (const Page& p : pages) {
            int n = static_cast<int>(p.old.size());
            ok = ok && f.SetPosition(p.offset) && f.Write(p.old.data(), n) == n;
        }
        // Truncate takes off what the stopped write appended. A run that began at the old end has
        // no old bytes and is undone by this step alone.
        ok = ok && f.Truncate(oldLength) && f.Flush();
    }
    if (!ok) {
        AppLogException("CBlockJournal: the old blocks of %s could not be put back; %s is kept", name, journal);
        return FAILED;
    }
    AppLog("CBlockJournal: a write of %s was cut short; its old blocks are back", name);
    // Removed only once the old bytes are flushed; a stop before this makes the next Recover write
    // the same bytes again, with the same result.
    return CRawFile::Remove(journal) && CRawFile::FlushFolder(journal) ? ROLLED_BACK : FAILED;
}

bool CBlockJournal::Write(const char* name, const std::vector<Block>& blocks, int maxSize) {
    char journal[NAME_SIZE];
    if (!JournalName(name, journal, sizeof journal)) return false;
    // Recover takes the lock again inside this hold. Holds nest, so its release does not free the
    // folder halfway through.
    CFolderLock::Scope hold;
    if (!hold.Held()) {
        AppLogException("CBlockJournal: %s is not written", name);
        return false;
    }
    // What another program's stopped write left goes back first, or its journal would undo this write.
    if (Recover(name, maxSize) == FAILED) return false;
    CFileStream file;
    if (!file.Open(name, CRawFile::OPEN_UPDATE)) {
        AppLogException("CBlockJournal: cannot open %s", name);
        return false;
    }
    int length = file.GetLength();
    std::vector<Run> runs;
    for (const Block& b : blocks) {
        // Summed as long long, so a large offset cannot wrap around the maxSize test; ChangedRuns
        // adds the same values as int afterwards.
        long long end = static_cast<long long>(b.offset) + static_cast<long long>(b.bytes.size());
        if (b.offset < 0 || end > maxSize || !ChangedRuns(file, length, b, runs)) {
            AppLogException("CBlockJournal: a block of %s lies outside it or cannot be read", name);
            return false;
        }
    }
    if (runs.empty()) return true;
    std::vector<Page> pages;
    for (const Run& r : runs) {
        Page p{r.offset, {}};
        // Old bytes stop at the old length: a run of 808 bytes at 8192 in a file of 8500 keeps
        // 308.
        if (!ReadAt(file, r.offset, std::max(0, std::min(r.offset + r.size, length) - r.offset), p.old)) return false;
        pages.push_back(std::move(p));
    }
    std::vector<unsigned char> record = Build(length, pages);
    {
        CFileStream j;
        if (!CAtomicFile::CreateTemp(journal, j)) return false;
        int n = static_cast<int>(record.size());
        if (j.Write(record.data(), n) != n || !j.Flush()) {
            j.Close();
            CRawFile::Remove(journal);
            AppLogException("CBlockJournal: the journal of %s could not be written; the file is as it was", name);
            return false;
        }
    }
    // The journal's name must survive a power cut before the file changes.
    bool ok = CRawFile::FlushFolder(journal);
    // If the folder flush failed, ok is already false and no run is written.
    for (const Run& r : runs) ok = ok && file.SetPosition(r.offset) && file.Write(r.bytes, r.size) == r.size;
    ok = ok && file.Flush();
    file.Close();
    if (!ok) {
        AppLogException("CBlockJournal: writing %s failed; its old blocks are put back", name);
        // The result changes nothing here, as the write has failed either way; if the put-back
        // fails too, the journal stays for a later Recover.
        Recover(name, maxSize);
        return false;
    }
    // The new blocks are in place; a journal left behind would only put the old ones back.
    if (!CRawFile::Remove(journal) || !CRawFile::FlushFolder(journal))
        AppLogException("CBlockJournal: %s could not be removed after a whole write of %s", journal, name);
    return true;
}
