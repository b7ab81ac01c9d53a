// The player state "REFEREE_RAISECARD" (id 25): the referee stands in front of the offender, shows
// the card, and the offender reacts.
#pragma once
#include "game/ai/PlayerState.h"
#include "game/ai/commands/PlayerCmd_Referee_RaiseCard.h"

class CPlayerState_Referee_RaiseCard : public CPlayerState {
public:
    enum {
        CARD_BEHAVIOR = 191,  // Referee
        WALK_UP_TICKS = 29,
        OFFENDER_REACTS_TICK = 27,
        IN_FRONT = 12000,
        BALL_BESIDE = 15000,
    };

    PLAYER_STATE GetState() override { return PLAYER_STATE_REFEREE_RAISECARD; }
    const char* GetStateName() override { return "REFEREE_RAISECARD"; }
    void Start(void* start) override;
    void Update() override;

    _RefereeRaiseCardParam m_Param = {nullptr, 0, 0};
    int m_bShowing = 0;
    int m_nMs = 0;
    int m_nTicks = 0;
    int m_nEndTick = 0;  // the card animation's tick count - 2
};
