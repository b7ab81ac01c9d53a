// What the restarts of open play share: the side that restarts (attacking), the taker and a second
// player, the hand-over of the ball to the taker, the team attack flags, and every member facing the
// ball while the restart is laid out.
#pragma once
#include "game/ai/TeamShareStatus.h"
#include "game/ai/pools/PlacementPool.h"
#include "m3d/M3DXVector3.h"

class CPlayer;

class CRestartPool : public CPlacementPool {
public:
    // The eight grid steps by direction, (x cell, z cell).
    static const int DIR_TRANSFORM[8][2];

    int m_bAttacking = 0;  // this side restarts play
    CPlayer* m_pTaker = nullptr;
    CPlayer* m_pSecond = nullptr;

protected:
    // Sets the attacking flag from the set-piece side, and the team attack flag to +1 or -1.
    void SetAttackingSide(bool teamFlag);
    // The taker gets the ball and (outside a career-hero match) the side's input, and becomes the
    // set-piece taker.
    void HandOverBall(CPlayer* taker);
    // HandOverBall and the Placement command on the spot with the kind of kick.
    void StartTaker(CPlayer* taker, int mode);
    static bool IsMultiplayerMatch();
    // The taker waits to play the ball: under the Placement command until it ends, then under his
    // default command. A kick that gave up leaves him there too, and he chooses again.
    static bool IsWaitingTaker(const CPlayer* taker);
    // Direction and angle to the ball, for every member on the pitch (unless he runs or turns, when
    // asked to spare them).
    void FaceBall(bool spareMovers);
    // Empties the pool when the match state is neither a nor b; true when it did.
    bool CleanUnlessState(int a, int b);
    // The own goal line's centre, where the goalkeeper stands.
    M3DXVector3 OwnGoalCentre() const;
    static void PlaceAt(CPlayer* p, const M3DXVector3& at);
    static int DistanceTo(const CPlayer* p, const M3DXVector3& at);
    M3DXVector3 Spot() const;
};
