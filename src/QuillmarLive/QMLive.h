// The online community service's screens.
#pragma once

class CResourceManager;

class CQMLive {
public:
    CQMLive(void*, void*, void*, int language, char*, bool) : m_nLanguage(language) {}
    // Not built yet: the service screens (login, profile, friends, messages, trophies, chat); the online-service work.
    void Initialize() {}
    void Update() {}
    void Paint() {}
    int m_nLanguage;
    unsigned char m_bFinished = 0;
    // The service's own packs (font, resource, strings); named streams search it after the game's.
    CResourceManager* m_pResourceManager = nullptr;
};
