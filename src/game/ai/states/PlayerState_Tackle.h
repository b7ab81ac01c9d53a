// The player state "TACKLE" (id 18): a standing tackle. Within the animation's contact window the
// foot reaches for the ball and, failing that, for the owner's body; a ball won is pushed on, an
// owner hit stumbles. A tackle that met nothing leaves the tackler standing for a short recovery.
#pragma once
#include <cstdint>
#include "game/ai/PlayerKeyFrameInfo.h"
#include "game/ai/PlayerState.h"
#include "m3d/M3DXVector3.h"

// Start record of both tackles (SLIDETACKLE takes it too, or none).
struct _TackleStartParam {
    uint8_t nBehavior;  // 146 or 216 for the standing tackle; 147..149 slide
    int nBallDir;       // 0..15: where a ball touched goes; a slide's final direction
    int nTurn;          // sixteenths turned before the contact
    M3DXVector3 vDisplacement;
    int nLowHeight, nHighHeight;
};

// What the two tackles share.
namespace TackleShared {
// A displacement over its frames, a turn over its contact frame; a record giving none (0 or less)
// takes the whole way or turn at once.
M3DXVector3 PerFrame(const M3DXVector3& way, int frames);
int TurnPerTick(int turn, int contact);
void PlayStream(CPlayer& p, int id);
// The tackler takes the ball off its owner and lets it go again, to play it on; he is its receiver.
void WinBall(CPlayer& p);
// With the ball free he sprints after it.
void RunToBall(CPlayer& p);
// The victim of a tackle stumbles after the ball he lost (command LoseBallInertia). anyFool: also when
// he is already reacting to a foul, unless it is a reaction that leaves him on his feet (8, 9).
void KnockDown(CPlayer& victim, CPlayer& tackler, int slide, int touched, int direction, bool anyFool);
}  // namespace TackleShared

class CPlayerState_Tackle : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_TACKLE; }
    const char* GetStateName() override { return "TACKLE"; }
    void Start(void* start) override;
    void Update() override;

    // Plays the ball won (kind 12): 7200 ahead for the tackles 146 and 216, else just in front of him
    // along the record's ball direction.
    void SendBallReflect(int distance);

    _TackleStartParam m_Param = {};
    _PlayerKeyFrameInfo m_Info = {};
    int m_nEndTick = 0;
    int m_nElapsedMs = 0;
    int m_nTicks = 0;
    int m_nFacingStep = 0;  // angle per 50-ms tick before the contact
    uint8_t m_bTouched = 0;
    uint8_t m_bHit = 0;
    uint8_t m_bRecovery = 0;
    CPlayer* m_pTarget = nullptr;  // the opponent who had the ball at the start

private:
    int Reach() const;
    void TouchBall();
    void HitBody();
    void End();
};
