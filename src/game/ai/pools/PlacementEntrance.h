// The pool of the teams' entrance. It reports the free-kick pool's type.
// A declared stand-in: it lays nothing out; it puts the ball down at the restart spot and steps the
// placement after fixed numbers of updates, so that every match state runs to its end.
#pragma once
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementEntrance : public CPlacementPool {
public:
    int GetType() override { return 14; }   // its row of the pool table
    int GetLevel() override { return 11; }  // its row of the pool table
    // The entrance starts again at its first step.
    void Start() {
        m_nStep = 0;
        m_nStepUpdates = 0;
        m_bSkip = 0;
    }
    // No effect on this device: the stand-in lays nothing out.
    void OnPlacementStateChange() {}
    // The entrance step: 0 walking out .. 3 lined up.
    int GetStep() const { return m_nStep; }
    // Not built yet: the teams' entrance; the set-piece work.
    void Update() override {
        _TeamShareStatus* ss = Status();
        if (!ss || ss->nMatchState != MATCH_STATE_ENTRANCE || ss->nPlacementState != PLACEMENT_BEGIN) return;
        if (!IsActingSide()) return;
        if (m_bSkip) {
            SetPlacementState(PLACEMENT_DONE);
            return;
        }
        if (++m_nStepUpdates < ENTRANCE_STEP_UPDATES) return;
        m_nStepUpdates = 0;
        if (++m_nStep <= 3)
            SetPlacementState(PLACEMENT_BEGIN);
        else
            SetPlacementState(PLACEMENT_DONE);
    }

private:
    int m_nStep = 0;
    int m_nStepUpdates = 0;
};
