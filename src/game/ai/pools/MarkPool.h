// Pool 5 of a side: man-marking. Holds its members (at most 11).
#pragma once
#include "game/ai/AIPool.h"

class CMarkPool : public CAIPool {
public:
    int GetType() override { return 5; }  // its row of the pool table
    // Not built yet: man-marking; the team-AI work.
    void Update() override {}
};
