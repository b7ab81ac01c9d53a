// The replay file of 32 slots.
#pragma once

// Not built yet: the replay file and its start-up check; the match-screen work.
class CReplaySave {
public:
    explicit CReplaySave(const char*) {}
    void Initialize() {}
    int SaveStartUpCheck() { return 0; }
};
