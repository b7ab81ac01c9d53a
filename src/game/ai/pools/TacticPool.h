// Pool 2 of a side: the tactic runs of the team AI. Holds its members (at most 11).
#pragma once
#include "game/ai/AIPool.h"

class CTacticPool : public CAIPool {
public:
    int GetType() override { return 2; }  // its row of the pool table
    // Not built yet: the tactic runs of the team AI; the team-AI work.
    void Update() override {}
};
