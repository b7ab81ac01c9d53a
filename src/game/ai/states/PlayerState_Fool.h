// The player state "FOOL" (id 11): the body's reaction to a tackle, a shove or a ball in the face:
// stumbling, staggering, dodging, slowing, standing in the free-kick wall, getting up or lying
// injured. A tackled player's fall is where the referee decides on the foul.
#pragma once
#include <cstdint>
#include "game/ai/PlayerState.h"

// The reactions (what the start record asks for).
enum FOOL_REACTION {
    FOOL_STUMBLE = 1,       // 134, down and up again (or injured)
    FOOL_STAGGER = 2,       // 135
    FOOL_STAGGER_FAST = 3,  // 137
    FOOL_STAGGER_BACK = 4,  // 208, backing off a man in front
    FOOL_DODGE = 5,         // 136, jumping the tackle
    FOOL_STAGGER_RUN = 6,   // 137 at a run, turned a step
    FOOL_STAGGER_SPRINT = 7,
    FOOL_STAND = 8,      // 0, a moment standing
    FOOL_SLOW_DOWN = 9,  // 17
    FOOL_WALL = 10,      // 187, never ends
    FOOL_WALL_MIRRORED = 11,
    FOOL_WALL_SHORT = 12,  // 187 for 18 ticks
    FOOL_WALL_SHORT_MIRRORED = 13,
    FOOL_WALL_JUMP = 14,  // 189
    FOOL_WALL_JUMP_MIRRORED = 15,
};

// Start record.
struct _FoolStartParam {
    int8_t nReaction;
    CPlayer* pOther;  // the tackler or fouler, or null
    int bTouched;     // the tackle touched the ball first
    int bSlide;       // 1 after a slide tackle
    int nDirection;   // 0..15 the tackler's way; for FOOL_STAGGER_BACK a speed
    int bSendingOff;  // the other player is sent off at once
};

class CPlayerState_Fool : public CPlayerState {
public:
    PLAYER_STATE GetState() override { return PLAYER_STATE_FOOL; }
    const char* GetStateName() override { return "FOOL"; }
    void Start(void* start) override;
    void Update() override;

    // The referee's decision on a fall (a FOUL_TYPE): direction the tackler's, behaviour the fall's.
    int GetFoulType(int direction, int slide, int behavior, int touched) const;
    // Percent points of the injury roll of a fall.
    int GetInjuryPossibility(int direction, int slide, int behavior, int touched) const;
    // The ball lies in the other player's own penalty area.
    bool IsBallInMyForbiddenZone() const;

    _FoolStartParam m_Param = {};
    CPlayer* m_pOther = nullptr;
    uint8_t m_bTimed = 0;
    int m_nDuration = 0;  // 50-ms ticks
    int m_nTicks = 0;
    int m_nElapsedMs = 0;
    uint8_t m_bGettingUp = 0;

private:
    // The approach of the tackler: 0 from behind, 1 from the side, 2 from the front.
    int Approach(int direction) const;
    void DrawFoul(int behavior);
    int GetUpTicks() const;
};
