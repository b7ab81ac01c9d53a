// Pool 1 of a side: the ball owner's decisions. Holds its members (at most 1).
#pragma once
#include "game/ai/AIPool.h"
#include "game/ai/pools/CPUDecision.h"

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
    // Not built yet: the weighted count of opponents around a player; the team-AI work.
    int GetOpPlayerAroundMe(CPlayer* player, int radius) {
        (void)player, (void)radius;
        return 0;
    }
    // Not built yet: the scores of a short and a long pass to a team-mate; the team-AI work.
    int GetShortPassScore(CPlayer* player, int around) {
        (void)player, (void)around;
        return 0;
    }
    int GetLongPassScore(CPlayer* player, int around) {
        (void)player, (void)around;
        return 0;
    }
    // Not built yet: the draw of one decision among scored ones; the team-AI work. -1 none.
    int SelectOneDecision(_CPUDecision* list, int count, int minimum, int forced) {
        (void)list, (void)count, (void)minimum, (void)forced;
        return -1;
    }
};
