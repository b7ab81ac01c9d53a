// The online community service's screens.
#pragma once

class CResourceManager;

class CQMLive {
public:
    CQMLive(void*, void*, void*, int language, char*, bool) : m_nLanguage(language) {}
    void Initialize() {}
    void Update() {}
    void Paint() {}
    int m_nLanguage;
    unsigned char m_bFinished = 0;
    // The service's own packs (font, resource, strings); named streams search it after the game's.
    CResourceManager* m_pResourceManager = nullptr;
};
