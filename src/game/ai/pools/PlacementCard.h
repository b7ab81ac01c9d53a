// The pool of the referee showing a card.
// A declared stand-in: it lays nothing out; it puts the ball down at the restart spot and steps the
// placement after fixed numbers of updates, so that every match state runs to its end.
#pragma once
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementCard : public CPlacementPool {
public:
    int GetType() override { return 13; }  // its row of the pool table
    int GetLevel() override { return 8; }  // its row of the pool table
    // Not built yet: the referee showing a card; the set-piece work.
    void Update() override {
        _TeamShareStatus* ss = Status();
        if (!ss || ss->nMatchState != MATCH_STATE_CARD || ss->nPlacementState != PLACEMENT_PREPARE) return;
        if (IsActingSide() && Waited(CARD_UPDATES)) SetPlacementState(PLACEMENT_SCENE_END);
    }
};
