// The online community service's screens.
#pragma once

class CQMLive {
public:
    CQMLive(void*, void*, void*, int language, char*, bool) : m_nLanguage(language) {}
    void Initialize() {}
    void Update() {}
    void Paint() {}
    int m_nLanguage;
    unsigned char m_bFinished = 0;
};
