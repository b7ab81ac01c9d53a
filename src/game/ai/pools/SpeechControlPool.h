// Pool 4 of a side: players told what to do by a team-mate. Holds its members (at most 11).
#pragma once
#include "game/ai/AIPool.h"

class CSpeechControlPool : public CAIPool {
public:
    int GetType() override { return 4; }  // its row of the pool table
    // Not built yet: players told what to do by a team-mate; the team-AI work.
    void Update() override {}
};
