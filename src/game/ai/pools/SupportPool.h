// Pool 3 of a side: attackers offering themselves for a pass. Holds its members (at most 11).
#pragma once
#include "game/ai/AIPool.h"

class CSupportPool : public CAIPool {
public:
    int GetType() override { return 3; }  // its row of the pool table
    // Not built yet: attackers offering themselves for a pass; the team-AI work.
    void Update() override {}
};
