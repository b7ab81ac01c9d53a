// The pool of the teams' walk-on: out of the tunnel, onto the pitch, the line-up for the anthems, then
// to the kick-off spots. Side 0's pool times the steps. It reports the free-kick pool's type.
#pragma once
#include <cstdint>
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

// How a stadium's teams walk on: one after the other or together, and where the tunnel leads (kind 0
// straight on, 1 between the benches, other: down the touchline).
struct _StadiumEntrance {
    uint8_t bStaggered;
    uint8_t nKind;
};

class CPlacementEntrance : public CPlacementPool {
public:
    enum { LAST_STEP = 4, RUN_FORWARD_LIMIT = 100 };

    int GetType() override { return 14; }   // its row of the pool table
    int GetLevel() override { return 11; }  // its row of the pool table
    // The entrance starts again at its first step.
    void Start() { m_nStep = 0; }
    void OnPlacementStateChange() {
        m_nStep++;
        m_nActionStep = 0;
    }
    void OnInitializeAction() override;
    void Update() override;
    void Skip() override;

    // The entrance step: 0 in the tunnel, 1 walking out, 2 lined up, 3 to the spots, 4 ready.
    int GetStep() const { return m_nStep; }
    int GetStepLength() const { return m_nStepLength; }
    int GetTimer(int slot) const { return m_nTimer[slot]; }
    static _StadiumEntrance GetStadiumEntrance(int stadium);

private:
    _StadiumEntrance Entrance() const;
    int Lane() const;
    void LayOut(CPlayer* p, const _StadiumEntrance& e);
    void StartStep(CPlayer* p, const _StadiumEntrance& e);
    void WalkOut(CPlayer* p);
    void WalkOutAtOnce(CPlayer* p);
    void FaceTheBallWhenThere(CPlayer* p);

    int m_nStep = 0;
    int m_nTimer[11] = {};
    int m_nStepLength = 0;
};
