// What the three kicking states (SHORTPASS, LONGPASS, SHOOT) share: the start record's common part and
// the course of a kick. The kick was chosen before the state starts (CPlayer::ShortPass, LongPass,
// Shoot); the state plays the animation, carries the body to the ball and, at the contact frame, hands
// the ball to the kick entry. The concrete states add what the ball is told.
#pragma once
#include <cstdint>
#include "game/ai/PlayerKeyFrameInfo.h"
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

struct _KickStartParam {
    uint8_t nBehavior;          // the kick's PLAYER_BEHAVIOR (0..224)
    int nFinalDir;              // 0..15, toward the target
    int nTurn;                  // sixteenths turned during the kick
    M3DXVector3 vDisplacement;  // the way to the contact point, engine units
    int nLowHeight, nHighHeight;
    int nResumeState;  // low byte: the state resumed at the end, 0 none
    M3DXVector3 vTarget;
};

class CPlayerState_Kick : public CPlayerState {
public:
    // Facing change per 50 ms of a turn of turn sixteenths over contact frames; a contact at frame 0
    // (or before) turns at once.
    static int TurnPerTick(int turn, int contact) { return contact > 0 ? turn * 4096 / contact : turn * 4096; }
    // The ball played (kind 12) to point on the ground, arriving there at speed a sample.
    void SendBallToDest(const M3DXVector3& point, int speed);

    _KickStartParam m_Kick = {};
    _PlayerKeyFrameInfo m_Info = {};
    int m_nElapsedMs = 0;
    int m_nTicks = 0;        // 50-ms ticks
    int m_nEndTick = 0;      // the animation's ticks - 2
    int m_nTurnPerTick = 0;  // 16-bit angle per 50 ms
    int m_nStartDir = 0;
    uint8_t m_bFastBall = 0;  // the ball moved 1050 or more an update at the start
    uint8_t m_bTouched = 0;
    uint8_t m_bTried = 0;     // the single contact try of a foot kick is spent
    uint8_t m_bKeepBall = 0;  // a fake pushed the ball on and he runs after it
    M3DXVector3 m_vPushPoint;

protected:
    // The common start: the record, the behaviour's key-frame record, the carry to the contact point,
    // the turn, the behaviour.
    void StartKick(const _KickStartParam& kick);
    // Whether the ball may be struck in this update: headers with a window try while the ticks lie
    // within 4 of the contact frame until they touch, other kicks once, within half a time step of it.
    bool IsContactTime(bool headerWindow);
    // The reach test at contact along direction; a ball another player owns is never touched.
    bool CanTouch(int direction) const;
    // Before the contact frame the facing turns; from it on the body runs on at speed along direction.
    void MoveBody(int speed, int direction);
    void AdvanceClock();
    bool AtEndTick() const { return m_nTicks >= m_nEndTick; }
    // The end: he turns to the final direction (unless told not to) and stops, the state completes,
    // a running ball-winning command is cancelled, the gauge cleared and a resume state resumed.
    void FinishKick(bool turnToFinal);
    // A fake: the ball pushed on along the final direction, 20 a sample at the point, kept for the run.
    void PushBallOn(int length);
    // The previous-kicker slot takes the last kicker; this player becomes the last kicker and owner.
    void RecordKicker();
    bool BeforeContactFrame() const { return m_nElapsedMs < m_Info.nContactFrame * 50; }
    // The fakes go on into a sprint after the pushed ball.
    void RunAfterPushedBall();
    // 1 for the fakes 100 and 101 (FAKE_SHOOT_LEFT, _RIGHT), which aim two steps aside.
    static bool IsFake(int behavior) { return behavior == 100 || behavior == 101; }
    static void AimFake(_KickStartParam* kick, int direction);
};
