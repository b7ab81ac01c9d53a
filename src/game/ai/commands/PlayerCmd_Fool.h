// Reacts to a tackle, a shove or a feint: plays the FOOL state once. Player command 7.
#pragma once
#include "game/ai/PlayerCommand.h"

// Start record: whether a slide did it, the attacker (or null), whether the reaction is given or is
// drawn as for a tackle, the reaction, the ball touched first, the attacker's 16-step direction and
// the sending-off of the attacker.
struct _FoolCmdParam {
    int bSlide;
    CPlayer* pAttacker;
    int bGiven;
    int nReaction;
    int bTouched;
    int nDirection;
    int bSendingOff;
};

class CPlayerCmd_Fool : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_FOOL; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;

    _FoolCmdParam m_Param = {};
};
