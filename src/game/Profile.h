// The profiling object of the global data: a table of named time spans. The match and renderer hooks
// call Begin and End, which record nothing, so the states' profile overlay stays empty.
#pragma once

class CProfile {
public:
    enum { MAX_ENTRIES = 256, NAME_SIZE = 256 };
    struct Entry {
        char szName[NAME_SIZE];
        int nStart;  // ms tick
        int nEnd;
    };

    CProfile() {}
    void Clear() { m_nCount = 0; }
    // No effect on this device: the hooks record nothing, so the profile overlay stays empty.
    void Begin(const char*) {}
    void End(const char*) {}
    int GetCount() const { return m_nCount; }
    const Entry& GetEntry(int i) const { return m_Entries[i]; }

    Entry m_Entries[MAX_ENTRIES] = {};
    int m_nCount = 0;
};
