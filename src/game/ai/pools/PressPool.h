// Pool 6 of a side: pressing the ball owner. Holds its members (at most 2).
#pragma once
#include "game/ai/AIPool.h"

class CPressPool : public CAIPool {
public:
    int GetType() override { return 6; }  // its row of the pool table
    void InitializePool(CTeam* team) override {
        m_pTeam = team;
        SetCapacity(2);
        Clean();
    }
    // Not built yet: pressing the ball owner; the team-AI work.
    void Update() override {}
};
