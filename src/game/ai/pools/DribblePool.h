// Pool 1 of a side: the computer's ball owner (at most 1 member). Once an update it weighs a shot, the
// passes to each team-mate and keeping the ball, carries out the choice through the player's computer
// kick, or dribbles him on: which way, how fast and whether he tries a skill move. The computer takers
// of set pieces and the keeper running with the ball score their options with the same operations.
#pragma once
#include "game/ai/AIPool.h"
#include "game/ai/pools/CPUDecision.h"

class CFootBall;
struct _TeamShareStatus;

class CDribblePool : public CAIPool {
public:
    // Which way the owner dribbles.
    enum DRIBBLE_MODE {
        DRIBBLE_STRAIGHT = 0,  // along the attack direction
        DRIBBLE_TO_GOAL = 1,   // towards the centre of the attacked goal
        DRIBBLE_FREE = 2,      // keeps his direction and goes round opponents
    };
    enum {
        REST_UPDATES = 30,          // after an action the pool rests one more than this
        DECISION_GAP = 60,          // updates between two positional decisions
        LONG_PASS_COOL_DOWN = 200,  // updates after a long pass in which no other is played
        SPECIAL_DRIBBLE_BLOCK = 6,  // a skill move's age past which the next may come
        KICK_OFF_UPDATES = 30,      // the owner keeps still this long after a kick-off
    };

    int GetType() override { return 1; }  // its row of the pool table
    void InitializePool(CTeam* team) override;
    // 1 when the player became the member; 0 for a player under human control or the member already.
    int Add(int slot) override;
    // 0 when the member left; -1 when the slot is not the member's.
    int Remove(int slot) override;
    void Update() override;

    // The steps of one update.
    void UpdateAttackDirection();
    int CheckShoot();
    int CheckPosition();
    int DoDecision();
    void DoDribble();
    // A point to clear the ball to when the owner is pinned deep in his own half; 0 none.
    int CheckOutOfTrouble(CPlayer* player, M3DXVector3& point);

    // Scores of one team-mate as a receiver (around < 0: the opponents are counted now).
    int GetShortPassScore(CPlayer* player, int around);
    int GetThroughPassScore(CPlayer* player, M3DXVector3* destination);
    int GetLongPassScore(CPlayer* player, int around);
    _CPUDecision GetShootScore(CPlayer* player);
    int GetLongShootScore(CPlayer* player, int low, int high);
    // The score of keeping the ball, also the least a positional option must reach.
    int GetBallOwnerScore(int around);
    // The angles of the part of the goal mouth open to a shot from the player; always 1 (a window of
    // 0..0 when the keeper leaves no gap).
    int CheckShootAngle(CPlayer* player, int* low, int* high);
    // Opponents near the player's grid cell: 2 each within radius cells, 1 each within twice that.
    int GetOpPlayerAroundMe(CPlayer* player, int radius);
    int IsPlayerOffside(CPlayer* player);
    // The nearest opponent to the ball within the limit (-1 none); direction gets the dribble's
    // reference direction, found how often a nearer one turned up.
    int GetCloseOpPlayer(int* direction, int* found);
    // The nearest opponent beyond 2,400 in the sector towards the attacked goal (-1 none); count gets how
    // many stand in it. length 0 takes the usual length.
    int GetBlockPlayer(CPlayer* player, int* count, int length);
    // 16 flags, 1 for each direction the owner may dribble (null: only the answer); 1 when any is free.
    int CheckAvailDribbleDir(int* free);
    // The edge rules of CheckAvailDribbleDir: mark(from, to) for each run of directions that would take
    // the owner over a line near him.
    template <class Mark>
    void ForEachEdge(const CPlayer* me, Mark mark) const;
    // The 16 directions free of the edge rules alone (the opponents not counted).
    void EdgeFree(const CPlayer* me, int* free) const;
    // The free direction nearest dir, searched outwards (a tie drawn), or dir when none is free.
    int NearestFree(int dir, const int* free) const;
    // Marks from..to (wrapping after 15) unless the direction-mark lock holds, then sets the lock.
    void SetDirectionFlag(int* free, int from, int to, int value);
    // Draws one of entries 1..count-1 by score among those reaching minimum; -1 none.
    int SelectOneDecision(_CPUDecision* list, int count, int minimum, int forced);

    // Shared by both sides' pools for the whole match: each new owner clears them.
    static int nDecisionDelayFrames;
    static int nDribbleDirChangeDelayFrames;

    uint8_t m_nLastDecisionKind = 0;  // CPU_DECISION_KIND carried out last; 1 after a dribble
    int m_bActionTaken = 0;           // a kick started; the pool rests while set
    M3DXVector3 m_vDribbleTarget;
    int m_bSprint = 0;
    _CPUDecision m_CurDecision;
    int m_nUpdateMark = 0;  // updates in the match state at the last decision carried out
    int m_nSpecialDribbleCode = -1;
    int m_nSpecialDribbleAge = -1;
    int m_nLongPassCoolDown = -1;  // -1 idle, else updates since a long pass
    int m_nWaitCounter = 0;
    int m_nOpAround = 0;                    // the last weighted count of opponents
    int m_nShootLow = 0, m_nShootHigh = 0;  // the owner's shooting window, 16-bit angles; 0, 0 none
    uint8_t m_nDribbleMode = DRIBBLE_STRAIGHT;

private:
    _TeamShareStatus* Share() const;
    CFootBall* Ball() const;
    CPlayer* Owner() const;
    CTeam* OpTeam() const;
    bool InOwnHalf(const CPlayer* p) const;
    bool InKickOffStart() const;
    int AttackDir() const;
    // The cross's aim from startX and z for a receiver dist from the ball: x, power in y, z.
    M3DXVector3 CrossAim(int startX, int z, int dist) const;
    // The Dribble command towards the dribble target when he has nothing running; any other command
    // still running is cancelled.
    void StartDribble();
    // As StartDribble, and a running dribble is steered to the target.
    void FollowDribbleTarget();
    // An opponent beyond 2,400 inside the sector from the owner.
    bool SectorHolds(const CPlayer* owner, int centre, int half, int max) const;
    // CheckPosition's entries: the owner's own, each receiver's pass and long options, and a choice
    // weighed by where its receiver stands.
    _CPUDecision OwnerDecision(CPlayer* me, bool ownHalf, int* minimum);
    _CPUDecision PassOption(CPlayer* p, int around, int d, bool kickOff);
    _CPUDecision LongOption(CPlayer* me, CPlayer* p, int j, int around, int d, bool ballDeep, bool ownHalf);
    void WeighByPlace(_CPUDecision& e, const CPlayer* me, const CPlayer* p, int d, bool ownHalf, bool few,
                      int ownX) const;
};
