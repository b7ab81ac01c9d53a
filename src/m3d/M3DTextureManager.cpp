/*
 * Keeps a linked list in which an entry holds a queued file name until loading swaps it for a
 * texture; ready-made textures skip that stage. Loading walks from the head, so textures arrive in
 * queueing order. Lookup by name passes over waiting entries, while index and count include them.
 */
#include "m3d/M3DTextureManager.h"
#include <cstring>
#include "m3d/M3DTexture2.h"

int _strnicmp(const char* a, const char* b, int n) {
    for (int i = 0; i < n; ++i) {
        int ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        // Equal characters that are both 0 end the loop too, so nothing past the terminators is
        // read.
        if (ca != cb || ca == 0) return ca - cb;
    }
    return 0;
}

CM3DTextureManager::~CM3DTextureManager() {
    for (Entry* e = m_pHead; e;) {
        Entry* next = e->pNext;
        delete e->pTexture;
        delete[] e->pszName;
        delete e;
        e = next;
    }
}

void CM3DTextureManager::Append(Entry* e) {
    if (m_pTail)
        m_pTail->pNext = e;
    else
        m_pHead = e;
    m_pTail = e;
}

void CM3DTextureManager::AddTextureToManager(const char* name) {
    Entry* e = new Entry{new char[256](), nullptr, nullptr};
    if (name) std::strncpy(e->pszName, name, 255);
    Append(e);
}

void CM3DTextureManager::AddTexture(CM3DTexture2* texture) { Append(new Entry{nullptr, texture, nullptr}); }

void CM3DTextureManager::LoadEntry(Entry* e) {
    e->pTexture = new CM3DTexture2(e->pszName, false);
    // The hook is given the name, so it runs before the buffer is freed; the null pointer then
    // marks the entry as no longer queued.
    OnLoadedTexture(e->pszName);
    delete[] e->pszName;
    e->pszName = nullptr;
}

void CM3DTextureManager::LoadTextureManager() {
    for (Entry* e = m_pHead; e; e = e->pNext)
        if (!e->pTexture && e->pszName) LoadEntry(e);
}

int CM3DTextureManager::LoadTextureManagerStep() {
    for (Entry* e = m_pHead; e; e = e->pNext)
        if (e->pszName) {
            LoadEntry(e);
            return 1;
        }
    return 0;
}

CM3DTexture2* CM3DTextureManager::GetTextureFromName(const char* name) const {
    if (!name || !*name) return nullptr;
    const int len = static_cast<int>(std::strlen(name));
    // Without an extension to drop there is nothing to compare: a short name matches nothing.
    if (len <= 3) return nullptr;
    // For "ball.gtx" n is 5, so "ball." is compared and the dot keeps "ball2.gtx" from matching.
    const int n = len - 3;
    for (Entry* e = m_pHead; e; e = e->pNext) {
        if (!e->pTexture) continue;
        const char* stored = e->pTexture->m_szName;
        if (_strnicmp(stored, name, n) == 0) return e->pTexture;
    }
    return nullptr;
}

CM3DTexture2* CM3DTextureManager::GetTextureFromIndex(int i) const {
    if (i < 0) return nullptr;
    Entry* e = m_pHead;
    for (; e && i > 0; --i) e = e->pNext;
    return e ? e->pTexture : nullptr;
}

int CM3DTextureManager::GetTextureCount() const {
    int n = 0;
    for (Entry* e = m_pHead; e; e = e->pNext) ++n;
    return n;
}

void CM3DTextureManager::AddTextureManager(CM3DTextureManager* other) {
    // Moving a list with textures into itself would never end, as each append adds another entry
    // to visit.
    if (!other || other == this) return;
    for (Entry* e = other->m_pHead; e; e = e->pNext)
        if (e->pTexture) {
            AddTexture(e->pTexture);
            // The emptied entry stays in other's list and count; names still queued there are not
            // moved.
            e->pTexture = nullptr;
        }
}
