// The pool of the free kick and its wall.
// A declared stand-in: it lays nothing out; it puts the ball down at the restart spot and steps the
// placement after fixed numbers of updates, so that every match state runs to its end.
#pragma once
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementFreekick : public CPlacementPool {
public:
    int GetType() override { return 14; }   // its row of the pool table
    int GetLevel() override { return 11; }  // its row of the pool table
    // No effect on this device: the stand-in lays nothing out.
    void OnPlacementStateChange() {}
    // Not built yet: the free kick and its wall; the set-piece work.
    void Update() override {
        UpdateRestart(MATCH_STATE_OFFSIDE, 10);
        UpdateRestart(MATCH_STATE_FREEKICK, 10);
    }
};
