// The pool of the goal kick: the keeper takes it from the corner of his goal area while his
// team-mates stand a cell deeper than their spots for a ball at the centre; a computer keeper chooses
// a short or a long pass to a team-mate.
#pragma once
#include "game/ai/pools/CPUDecision.h"
#include "game/ai/pools/RestartPool.h"

class CPlacementGoalKick : public CRestartPool {
public:
    enum {
        SPOT_Z = 0x5900,  // the goal kick's spot across the pitch, either side
        SHORT_MIN = 10753,
        SHORT_MAX = 92159,
        LONG_MIN = 46081,
        LONG_MAX = 140799,
        LONG_KICK_BEYOND = 61079,  // a long pass to a nearer receiver is played short
    };
    int GetType() override { return 10; }   // its row of the pool table
    int GetLevel() override { return 10; }  // its row of the pool table
    void OnInitializeAction() override;
    void Update() override;
    // The computer keeper's choice; the kind is CPU_DECISION_NONE when nobody suits.
    _CPUDecision DoDecision();
    // Plays the choice: the short pass, the long one, or short to the fallback player.
    void PlayDecision(const _CPUDecision& d);

    int m_nDecisions = 0;  // choices made at this restart

private:
    void SetPositions();
};
