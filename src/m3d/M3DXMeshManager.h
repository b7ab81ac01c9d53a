// A named list of static meshes that a game state fills with names and loads all at once or one per
// frame (the match's loading state), then looks up by name prefix or index. Owns its meshes.
#pragma once

class CM3DDevice2;
class CM3DTextureManager;
class CM3DXMesh;

class CM3DXMeshManager {
public:
    CM3DXMeshManager() {}
    virtual ~CM3DXMeshManager();
    CM3DXMeshManager(const CM3DXMeshManager&) = delete;
    CM3DXMeshManager& operator=(const CM3DXMeshManager&) = delete;

    void AddMeshToManager(const char* name);
    void AddMeshToManager(const char* name, const char* suffix);
    void LoadMeshManager(CM3DDevice2* device, CM3DTextureManager* textures);
    // Loads the first entry without a mesh: 1, or 0 when every entry has one.
    int LoadMeshManagerStep(CM3DDevice2* device, CM3DTextureManager* textures);
    // The first loaded mesh whose name begins with name (case-sensitive); null for an empty name.
    CM3DXMesh* GetMeshFromName(const char* name) const;
    CM3DXMesh* GetMeshFromIndex(int i) const;
    int GetMeshCount() const;

private:
    struct Entry {
        char szName[256];
        CM3DXMesh* pMesh;
        Entry* pNext;
    };
    Entry* m_pHead = nullptr;
    Entry* m_pTail = nullptr;
    void Append(const char* a, const char* b);
};
