// Pool 0 of a side: every member keeps his formation spot. Holds its members (at most 11).
#pragma once
#include "game/ai/AIPool.h"

class CFormationPool : public CAIPool {
public:
    int GetType() override { return 0; }   // its row of the pool table
    int GetLevel() override { return 5; }  // its row of the pool table
    // Not built yet: the members' delays after a change of possession; the team-AI work.
    void ForceRefresh() {}
    // Not built yet: every member keeps his formation spot; the team-AI work.
    void Update() override {}
};
