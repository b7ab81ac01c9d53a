// The pool of the walk-off at the end of a period: every player walks off over the touchline by the
// middle, and the set-piece side's pool ends the scene after its time. It reports the emotion pool's type.
#pragma once
#include <cstdint>
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementHalfTime : public CPlacementPool {
public:
    enum { SCENE_UPDATES = 300 };

    int GetType() override { return 8; }    // its row of the pool table
    int GetLevel() override { return 10; }  // its row of the pool table
    void OnInitializeAction() override;
    void Update() override;
    void Skip() override { SetPlacementState(PLACEMENT_DONE); }

    int GetTimerLimit() const { return m_nTimerLimit; }

private:
    int m_nTimerLimit = SCENE_UPDATES;
};
