// The pool of a free kick (after a foul or an offside), both sides. The kicking side lays out around a
// point ahead of the ball and holds back anyone beyond the offside line; its computer taker chooses a
// shot or a pass. The defending side builds the wall toward the near post, which jumps or holds as the
// kick is struck.
#pragma once
#include <cstdint>
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/CPUDecision.h"
#include "game/ai/pools/PlacementPool.h"

class CPlacementFreekick : public CPlacementPool {
public:
    enum {
        MAX_WALL = 5,
        WALL_DISTANCE = 24576,  // ball to the wall's centre
        WALL_SPACING = 1300,
        MAX_REFERENCE_X = 120064,
    };
    int GetType() override { return 14; }   // its row of the pool table
    int GetLevel() override { return 11; }  // its row of the pool table
    void OnInitializeAction() override;
    void OnPlacementStateChange();
    void Update() override;

    // The wall's centre and the point its members line up from; the spacing runs along wallDir.
    void GetWallGeometry(M3DXVector3* centre, int* wallDir, int* facing) const;
    // The point the other players lay out around, toward the kicking side's attacked goal.
    M3DXVector3 GetReferencePoint() const;
    void SetPosition();
    // The computer taker's choice, carried out at the take.
    _CPUDecision DoDecision();
    // Where a direct shot of the taker aims, on the attacked goal line.
    M3DXVector3 GetDirectShotTarget() const;

    int m_bAttacking = 0;
    CPlayer* m_pTaker = nullptr;
    uint8_t m_nJumpKind[MAX_WALL] = {};
    int m_nShotPower = 0;  // of the last shot option weighed

private:
    bool InFreeKickState() const;
    CTeam* KickingSide() const;
    void BuildWall();
    void HoldBehindOffsideLine();
    void TakeKick(const _CPUDecision& d);
    void WallReacts();
};
