// The pool of the corner kick.
// A declared stand-in: it lays nothing out; it puts the ball down at the restart spot and steps the
// placement after fixed numbers of updates, so that every match state runs to its end.
#pragma once
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementCornerKick : public CPlacementPool {
public:
    int GetType() override { return 11; }   // its row of the pool table
    int GetLevel() override { return 10; }  // its row of the pool table
    // Not built yet: the corner kick; the set-piece work.
    void Update() override {
        // The state change leaves this pool its players (the runners of a corner play on), so it lets
        // them go itself once the corner is over: kept, they would wait here for the rest of the match.
        _TeamShareStatus* ss = Status();
        if (ss && ss->nMatchState != MATCH_STATE_CORNER) {
            Clean();
            return;
        }
        UpdateRestart(MATCH_STATE_CORNER, 8);
    }
};
