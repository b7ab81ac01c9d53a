// The pool of a penalty kick, both sides, and of every kick of a shoot-out: the rota of takers, the
// spot, the others held outside the box (at the centre line in the shoot-out), the keeper given the
// defending side's input, and the computer's kick.
#pragma once
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementPenaltyPool : public CPlacementPool {
public:
    enum {
        SPOT_X = 0x19600,         // 103,936 toward the goal attacked
        KEEP_OUT_X = 76800,       // the line beyond the box nobody else crosses
        CENTRE_LINE_X = 2560,     // the shoot-out's waiting players stand this far from the line
        CENTRE_LINE_STEP = 2560,  // between two of them
    };
    int GetType() override { return 15; }   // its row of the pool table
    int GetLevel() override { return 10; }  // its row of the pool table
    void OnInitializeAction() override;
    void OnPlacementStateChange();
    void Update() override;

    // The pitch slot that takes shoot-out kick k with n players on the pitch; -1 with nobody.
    static int ShootOutOffset(int n, int k);
    void SetPosition(bool shootOut);

    int m_bAttacking = 0;
    int m_bShootOut = 0;
    CPlayer* m_pTaker = nullptr;

private:
    void HandOverInputs();
};
