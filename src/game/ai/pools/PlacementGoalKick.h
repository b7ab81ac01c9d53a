// The pool of the goal kick.
// A declared stand-in: it lays nothing out; it puts the ball down at the restart spot and steps the
// placement after fixed numbers of updates, so that every match state runs to its end.
#pragma once
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementGoalKick : public CPlacementPool {
public:
    int GetType() override { return 10; }   // its row of the pool table
    int GetLevel() override { return 10; }  // its row of the pool table
    // Not built yet: the goal kick; the set-piece work.
    void Update() override { UpdateRestart(MATCH_STATE_GOALKICK, 0); }
};
