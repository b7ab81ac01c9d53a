// The pool of the kick-off.
// A declared stand-in: it lays nothing out; it puts the ball down at the restart spot and steps the
// placement after fixed numbers of updates, so that every match state runs to its end.
#pragma once
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementKickOffPool : public CPlacementPool {
public:
    int GetType() override { return 9; }    // its row of the pool table
    int GetLevel() override { return 10; }  // its row of the pool table
    // Not built yet: the kick-off; the set-piece work.
    void Update() override {
        _TeamShareStatus* ss = Status();
        if (!ss || (ss->nMatchState != MATCH_STATE_KICKOFF && ss->nMatchState != MATCH_STATE_KICKOFF_GOAL)) return;
        if (ss->nPlacementState != PLACEMENT_READY || !IsActingSide()) return;
        bool done = Waited(TAKE_UPDATES);
        PutBallDownOnce(0, 0);
        if (done) TakeRestart(10);
    }
};
