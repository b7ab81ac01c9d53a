// Searches up to three resource packs in slot order. The game's manager holds "res.pak" (slot 0) and
// the database pack (slot 1); the online service keeps one of its own. Packs are not owned.
#pragma once

class CResFile;
class CMemoryStream;
struct _ResIndexEntry;

class CResourceManager {
public:
    enum { SLOT_COUNT = 3 };

    CResourceManager() {}
    virtual ~CResourceManager() {}

    // Puts the pack into the first empty one of slots 0..n-1 unless it is already among them.
    void AddResFile(CResFile* pack, int n);
    // Empties the one of slots 0 and 1 that holds the pack.
    void RemoveResFile(CResFile* pack);
    // Tries slots 0..n-1 in order; the first pack that holds the name gives the entry, the pack and the
    // unpacked size. With no hit entry is null and size 0 (pack holds the last pack tried).
    void FindRecord(const char* name, const _ResIndexEntry*& entry, CResFile*& pack, int& size, int n);
    // The record of slot 0, else the plain file, as a new owned stream; null when neither can be read.
    CMemoryStream* GetResourceAsStream(const char* name);

    CResFile* m_pResFile[SLOT_COUNT] = {nullptr, nullptr, nullptr};
};
