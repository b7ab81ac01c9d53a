// Pool 1 of a side: the ball owner's decisions. Holds its members (at most 1).
#pragma once
#include "game/ai/AIPool.h"

class CDribblePool : public CAIPool {
public:
    int GetType() override { return 1; }  // its row of the pool table
    void InitializePool(CTeam* team) override {
        m_pTeam = team;
        SetCapacity(1);
        Clean();
    }
    // Not built yet: the ball owner's decisions; the team-AI work.
    void Update() override {}
};
