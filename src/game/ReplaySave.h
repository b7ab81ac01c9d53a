// The replay file of 32 slots.
#pragma once

class CReplaySave {
public:
    explicit CReplaySave(const char*) {}
    void Initialize() {}
    int SaveStartUpCheck() { return 0; }
};
