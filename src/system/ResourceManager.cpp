/*
 * Looks a name up across pack slots and turns the hit into a memory stream. FindRecord only
 * locates a record and its size; the caller allocates the buffer and has the pack unpack into it.
 * Slot order is priority: a name in an earlier pack hides the same name in later ones.
 */
#include "system/ResourceManager.h"
#include <climits>
#include <cstdio>
#include "osp/Log.h"
#include "system/MemoryStream.h"
#include "system/ResFile.h"

static int ClampSlots(int n) { return n < 0 ? 0 : n > CResourceManager::SLOT_COUNT ? CResourceManager::SLOT_COUNT : n; }

void CResourceManager::AddResFile(CResFile* pack, int n) {
    if (!pack) return;
    n = ClampSlots(n);
    // All n slots are compared first: with slots {empty, P}, adding P must not fill slot 0 as
    // well.
    for (int i = 0; i < n; ++i)
        if (m_pResFile[i] == pack) return;
    for (int i = 0; i < n; ++i) {
        if (!m_pResFile[i]) {
            m_pResFile[i] = pack;
            return;
        }
    }
}

void CResourceManager::RemoveResFile(CResFile* pack) {
    for (int i = 0; i < 2; ++i) {
        if (m_pResFile[i] == pack) {
            m_pResFile[i] = nullptr;
            return;
        }
    }
}

void CResourceManager::FindRecord(const char* name, const _ResIndexEntry*& entry, CResFile*& pack, int& size, int n) {
    entry = nullptr;
    pack = nullptr;
    size = 0;
    n = ClampSlots(n);
    for (int i = 0; i < n; ++i) {
        if (!m_pResFile[i]) continue;
        pack = m_pResFile[i];
        const _ResIndexEntry* e = pack->FindRecord(name);
        if (!e) continue;
        // A hit with an unreadable size gives 0 and still ends the search, so callers test entry
        // and size together.
        unsigned int unpacked = pack->GetRecordSize(e);
        if (unpacked > static_cast<unsigned int>(INT_MAX)) {
            AppLogException("CResourceManager: %s: unpacked size %u does not fit", name, unpacked);
            return;
        }
        entry = e;
        size = static_cast<int>(unpacked);
        return;
    }
}

CMemoryStream* CResourceManager::GetResourceAsStream(const char* name) {
    const _ResIndexEntry* entry = nullptr;
    CResFile* pack = nullptr;
    int size = 0;
    FindRecord(name, entry, pack, size, 1);
    if (entry && size > 0) {
        CMemoryStream* s = new CMemoryStream(size);
        if (s->GetLength() == size && pack->ReadRecord(entry, s->GetBuffer(), size)) return s;
        delete s;
        // A record that fails to unpack does not fall back to the plain file.
        return nullptr;
    }
    CMemoryStream* s = new CMemoryStream(0);
    if (s->LoadFile(name)) return s;
    delete s;
    return nullptr;
}
