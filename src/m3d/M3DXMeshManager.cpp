/*
 * Keeps a singly linked list of names in the order they were added and gives each entry its mesh
 * when a load step reaches it. Names go in first, then loading, then lookups; entries added later
 * are picked up by the next load step.
 */
#include "m3d/M3DXMeshManager.h"
#include <cstdio>
#include <cstring>
#include "m3d/M3DXMesh.h"

CM3DXMeshManager::~CM3DXMeshManager() {
    for (Entry* e = m_pHead; e;) {
        Entry* next = e->pNext;
        delete e->pMesh;
        delete e;
        e = next;
    }
}

void CM3DXMeshManager::Append(const char* a, const char* b) {
    // The parentheses zero the entry, so its null pMesh marks it as not loaded.
    Entry* e = new Entry();
    // The joined name is cut at 255 characters.
    std::snprintf(e->szName, sizeof e->szName, "%s%s", a ? a : "", b ? b : "");
    if (m_pTail)
        m_pTail->pNext = e;
    else
        m_pHead = e;
    m_pTail = e;
}

void CM3DXMeshManager::AddMeshToManager(const char* name) { Append(name, nullptr); }

void CM3DXMeshManager::AddMeshToManager(const char* name, const char* suffix) { Append(name, suffix); }

void CM3DXMeshManager::LoadMeshManager(CM3DDevice2* device, CM3DTextureManager* textures) {
    while (LoadMeshManagerStep(device, textures)) {
    }
}

int CM3DXMeshManager::LoadMeshManagerStep(CM3DDevice2* device, CM3DTextureManager* textures) {
    for (Entry* e = m_pHead; e; e = e->pNext) {
        if (e->pMesh) continue;
        e->pMesh = new CM3DXMesh();
        // The result is not checked: an entry whose load failed still has a mesh, which lets
        // LoadMeshManager's loop end.
        e->pMesh->Load(e->szName, device, textures);
        return 1;
    }
    return 0;
}

CM3DXMesh* CM3DXMeshManager::GetMeshFromName(const char* name) const {
    if (!name || !*name) return nullptr;
    const size_t n = std::strlen(name);
    // List order decides between several matches: "ball" returns "ball_a" if that was added before
    // "ball".
    for (Entry* e = m_pHead; e; e = e->pNext)
        if (e->pMesh && std::strncmp(e->szName, name, n) == 0) return e->pMesh;
    return nullptr;
}

CM3DXMesh* CM3DXMeshManager::GetMeshFromIndex(int i) const {
    if (i < 0) return nullptr;
    Entry* e = m_pHead;
    for (; e && i > 0; --i) e = e->pNext;
    // Unloaded entries count towards the index and give null.
    return e ? e->pMesh : nullptr;
}

int CM3DXMeshManager::GetMeshCount() const {
    int n = 0;
    for (Entry* e = m_pHead; e; e = e->pNext) ++n;
    return n;
}
