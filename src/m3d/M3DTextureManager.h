// A named list of textures that the match and the menus queue by file name, load at once or one per
// frame, and look up by name (letter case and the three-letter extension ignored). Owns its textures.
#pragma once

class CM3DTexture2;

// Lowers both characters; stops at the first difference, the end of a or after n characters.
int _strnicmp(const char* a, const char* b, int n);

class CM3DTextureManager {
public:
    CM3DTextureManager() {}
    virtual ~CM3DTextureManager();
    // Called after each texture is loaded; the base needs no notice.
    virtual void OnLoadedTexture(char*) {}
    CM3DTextureManager(const CM3DTextureManager&) = delete;
    CM3DTextureManager& operator=(const CM3DTextureManager&) = delete;

    void AddTextureToManager(const char* name);
    void LoadTextureManager();
    // Loads the first queued name: 1, or 0 when none is left.
    int LoadTextureManagerStep();
    CM3DTexture2* GetTextureFromName(const char* name) const;
    CM3DTexture2* GetTextureFromIndex(int i) const;
    int GetTextureCount() const;
    // Moves every texture of other to the end of this list; only this manager deletes them afterwards.
    void AddTextureManager(CM3DTextureManager* other);
    // Appends an already created texture (owned from now on).
    void AddTexture(CM3DTexture2* texture);

private:
    struct Entry {
        char* pszName;  // 256-byte pending name, freed once loaded
        CM3DTexture2* pTexture;
        Entry* pNext;
    };
    Entry* m_pHead = nullptr;
    Entry* m_pTail = nullptr;
    void Append(Entry* e);
    void LoadEntry(Entry* e);
};
