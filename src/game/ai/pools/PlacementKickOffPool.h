// The pool of the kick-off: the taker and his partner at the centre spot, the keeper on his line,
// everybody else on his kick-off spot (the defending forwards on the centre circle); a computer
// taker plays the ball short to the partner once the placement has stood long enough.
#pragma once
#include "game/ai/pools/RestartPool.h"

class CPlacementKickOffPool : public CRestartPool {
public:
    enum {
        COMPUTER_WAIT = 45,      // frames before a computer taker plays the ball
        MULTIPLAYER_WAIT = 900,  // frames a multiplayer taker has before the computer plays it
        CENTRE_CIRCLE = 24800,   // the defending forwards' distance from the centre point
        FORWARD_ROLE = 9,
    };
    int GetType() override { return 9; }    // its row of the pool table
    int GetLevel() override { return 10; }  // its row of the pool table
    void InitializePool(CTeam* team) override { CRestartPool::InitializePool(team); }
    void OnInitializeAction() override;
    void Update() override;

    // Where the defending side's forward stands, given the side's forward counter c.
    M3DXVector3 ForwardPosition(const CPlayer* forward, int c) const;

    int m_nTimer = 0;
    int m_nForwardCounter = -1;  // -1 until the first forward is met

private:
    void SetPositions();
};
