// The player state "GK_GUARDMOVE" (id 19): the keeper keeps his position facing the ball, stepping,
// running or backing to the guard position, guesses a penalty, and chooses the save, the clearance or
// the tackle that the ball's flight asks for. Always complete: a command may replace it at any time.
#pragma once
#include <cstdint>
#include "game/ai/Behaviors.h"
#include "game/ai/PlayerKeyFrameInfo.h"
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

struct _GKSaveStartParam;

class CPlayerState_GK_GuardMove : public CPlayerState {
public:
    static constexpr int kGuardPose = BEHAVIOR_GK_GUARD;

    PLAYER_STATE GetState() override { return PLAYER_STATE_GK_GUARDMOVE; }
    const char* GetStateName() override { return "GK_GUARDMOVE"; }
    void Start(void* start) override;
    void Update() override;

    void GetMoveBehaviorAndSpeed();
    // Turns him toward the ball (toward his destination while running); flag: not while he waits on a
    // penalty guess.
    void GetDirection(int flag);
    void CheckSaveBallAction();
    void GetSaveBallAction_InForbidden();
    void GetSaveBallAction_InForbidden_AfterChangeDir();
    void GetSaveBallAction_OutForbidden();
    void CheckKickSameTeamBallAction();
    void DoWard();
    void Do1On1Save();
    // A dive chosen from where the ball crosses his line of view.
    void DoFakeSave();
    // The penalty dive of a guess code (2, 4, 6 to his minus side, 10, 12, 14 to the plus side).
    void DoFakeSave(int code);
    // 1 on the seventh request in a row of a behaviour that is not current.
    int CheckSetBehavior(int behavior);

    uint8_t m_bSaveStarted = 0;
    uint8_t m_bGuessMade = 0;
    uint8_t m_bShootOutRead = 0;
    int m_nGuess = -1;  // -1 none, else 0..14
    int m_nPoseCountdown = 0;
    int m_nFilterBehavior = -1;
    int m_nFilterCount = 0;

private:
    // Where the ball crosses the line through him across his view of it, searched over up to limit
    // samples ahead; false when it does not or the dive makes no sense.
    struct Crossing {
        int n;             // samples ahead of the crossing
        M3DXVector3 at;    // the ball there
        int sideways;      // its distance across his view
        M3DXVector3 side;  // unit (4096) vector from him across his view toward it
    };
    bool FindCrossing(int limit, Crossing* out) const;
    // The crossing a save goes for and the angle from his facing to it; false when no save starts.
    bool SaveCrossing(int limit, Crossing* c, int* toPoint) const;
    void StartWard(const Crossing& c, _PlayerKeyFrameInfo info);
    void StartTackle(int state, const struct _PlayerGetBallParam& answer);
    void RequestBehavior(int behavior);
    void Stop();
    bool IsPenalty() const;
    void StartSave(const M3DXVector3& move, const _PlayerKeyFrameInfo& info);
    // A dive's hand offset at its contact frame, turned by the facing.
    M3DXVector3 Hand(int behavior, const _PlayerKeyFrameInfo& info) const;
    int Pair(int first, int angleDiff) const { return angleDiff < 0 ? first : first + 1; }
};
