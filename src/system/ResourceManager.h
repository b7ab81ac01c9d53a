// The game's resource packs (two slots); lookups fall through to plain files.
#pragma once

class CResFile;

class CResourceManager {
public:
    // Adds a pack; returns the slot used, or -1.
    int AddResFile(CResFile* pack, int kind);
    CResFile* m_pResFiles[2] = {nullptr, nullptr};
};
