// The match history: the 20 newest online match records.
#pragma once

class CMatchHistorySave {
public:
    explicit CMatchHistorySave(const char*) {}
    void Initialize() {}
    int SaveStartUpCheck() { return 0; }
};
