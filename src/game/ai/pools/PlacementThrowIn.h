// The pool of the throw-in: the thrower on the touchline, a receiver brought near and kept in the
// cell ahead of the thrower's facing, and a second receiver who runs off to offer himself.
#pragma once
#include "game/ai/pools/RestartPool.h"

class CPlacementThrowIn : public CRestartPool {
public:
    enum {
        NEAR_ENOUGH = 12000,  // a receiver farther from the ball is brought nearer
        BROUGHT_TO = 8000,    // his distance from the ball then
        RECEIVER_AHEAD = 17920,
        DEFAULT_RECEIVER = 6,
    };
    int GetType() override { return 12; }   // its row of the pool table
    int GetLevel() override { return 10; }  // its row of the pool table
    void OnInitializeAction() override;
    void Update() override;

    // The nearest available outfield player to the point outside the throw-in pool, other than skip;
    // -1 none.
    int GetPlayerByDis(const M3DXVector3& at, int skip) const;
    // The cell (own frame) the receiver is kept in.
    void WantedCell(int* cx, int* cz) const;

    CPlayer* m_pReceiver = nullptr;
    // The second receiver, shared by both sides' pools as only the throwing side chooses one.
    static CPlayer* pRec;
    static int bSetRunto;
    static M3DXVector3 vecDest;

private:
    void SetPositions();
    void UpdateReceiver();
    void UpdateSecondReceiver();
};
