// The match history: the 20 newest online match records.
#pragma once

// Not built yet: the match-history file and its start-up check; the match-screen work.
class CMatchHistorySave {
public:
    explicit CMatchHistorySave(const char*) {}
    void Initialize() {}
    int SaveStartUpCheck() { return 0; }
};
