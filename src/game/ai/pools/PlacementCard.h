// The pool of the referee showing a card, both sides: the carded player walks away from the spot, the
// others stand clear of it, and the card is shown for a fixed time before the scene ends.
#pragma once
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementCard : public CPlacementPool {
public:
    enum {
        SHOW_UPDATES = 180,
        WALK_AWAY = 5120,    // how far ahead of himself the carded player walks
        EMOTION_CARD = 11,   // the walk of a carded player
        CARD_COMMENT = 101,  // the first of two commentary streams on a red card
    };
    int GetType() override { return 13; }  // its row of the pool table
    int GetLevel() override { return 8; }  // its row of the pool table
    void OnInitializeAction() override;
    void Update() override;

    int m_nTimer = 0;
};
