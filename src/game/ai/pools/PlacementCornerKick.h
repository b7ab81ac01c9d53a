// The pool of the corner kick: the taker at the flag and a partner near him, the attackers on their
// spots in and around the box, moving now and then, each marked by a defender; a computer taker
// crosses into the box or plays short.
#pragma once
#include "game/ai/pools/CPUDecision.h"
#include "game/ai/pools/RestartPool.h"

class CPlacementCornerKick : public CRestartPool {
public:
    enum {
        TAKER_OUT = 5120,        // the taker's run-up beyond the spot
        FIRST_DEFENDER = 22400,  // the defending first player's distance from the spot
        NEAR_POST_X = 0x19600,
        SHOOT_WINDOW = 1200,
        SHORT_MIN = 10753,
        SHORT_MAX = 92159,
        LONG_MIN = 46081,
        LONG_MAX = 140799,
        HEIGHT_STEP = 1408,
        MIN_HEIGHT_CELL = 45,
        MOVE_CHANCE = 91,  // Random(100) at least this moves a waiting attacker
    };
    int GetType() override { return 11; }   // its row of the pool table
    int GetLevel() override { return 10; }  // its row of the pool table
    void OnInitializeAction() override;
    void Update() override;
    void SetPosition();
    void SetMark();
    // Where the attacking side's player of the slot stands; randomised on the attacking side.
    M3DXVector3 GetAttackerPosition(int slot);
    _CPUDecision DoDecision();
    void PlayDecision(const _CPUDecision& d);

    int m_nSecondCellX = 0, m_nSecondCellZ = 0;
    int m_nDecisions = 0;  // choices made at this restart
    int m_bMarking = 0;    // this side's marks were set for the corner

private:
    CTeam* AttackingTeam() const;
};
