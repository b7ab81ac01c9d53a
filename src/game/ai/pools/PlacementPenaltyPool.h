// The pool of the penalty kick.
// A declared stand-in: it lays nothing out; it puts the ball down at the restart spot and steps the
// placement after fixed numbers of updates, so that every match state runs to its end.
#pragma once
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementPenaltyPool : public CPlacementPool {
public:
    int GetType() override { return 15; }   // its row of the pool table
    int GetLevel() override { return 10; }  // its row of the pool table
    // No effect on this device: the stand-in lays nothing out.
    void OnPlacementStateChange() {}
    // Not built yet: the penalty kick; the set-piece work.
    // The kick is scored or missed by a draw: the ball flies into the goal or wide of it.
    void Update() override;
};
