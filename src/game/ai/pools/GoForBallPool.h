// Pool 7 of a side: the one player who goes for a free ball. Holds its members (at most 1).
#pragma once
#include "game/ai/AIPool.h"

class CGoForBallPool : public CAIPool {
public:
    int GetType() override { return 7; }  // its row of the pool table
    void InitializePool(CTeam* team) override {
        m_pTeam = team;
        SetCapacity(1);
        Clean();
    }
    // Not built yet: the one player who goes for a free ball; the team-AI work.
    void Update() override {}
};
