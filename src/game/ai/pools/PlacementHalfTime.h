// The pool of the players leaving at the end of a period. It reports the emotion pool's type.
// A declared stand-in: it lays nothing out; it puts the ball down at the restart spot and steps the
// placement after fixed numbers of updates, so that every match state runs to its end.
#pragma once
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementHalfTime : public CPlacementPool {
public:
    int GetType() override { return 8; }    // its row of the pool table
    int GetLevel() override { return 10; }  // its row of the pool table
    // Not built yet: the players leaving at the end of a period; the set-piece work.
    void Update() override {
        _TeamShareStatus* ss = Status();
        if (!ss || ss->nMatchState != MATCH_STATE_PERIOD_END || ss->nPlacementState != PLACEMENT_READY) return;
        if (m_pTeam->m_nTeamIndex == 0 && Waited(SCENE_UPDATES)) SetPlacementState(PLACEMENT_DONE);
    }
};
