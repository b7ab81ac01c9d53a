// The referee shows a card. Player command 19.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayer;

// The start record of the command and of the "REFEREE_RAISECARD" state: the carded player (may be
// null), 1 for a yellow card (0 red), the card value.
struct _RefereeRaiseCardParam {
    CPlayer* pCarded;
    int bYellow;
    int nValue;
};

class CPlayerCmd_Referee_RaiseCard : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_REFEREE_RAISECARD; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;

    int m_nStep = 0;
    _RefereeRaiseCardParam m_Param = {nullptr, 0, 0};
};
