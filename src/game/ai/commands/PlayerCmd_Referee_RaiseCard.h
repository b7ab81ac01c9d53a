// The referee shows a card. Player command 19.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayer;

// The start record: the carded player, 1 for a yellow card (0 red), the card value.
struct _RefereeRaiseCardParam {
    CPlayer* pCarded;
    int bYellow;
    int nValue;
};

class CPlayerCmd_Referee_RaiseCard : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_REFEREE_RAISECARD; }
    // Not built yet: the steps of this command; the set-piece work.
    void UpdateCommand() override { SetComplete(true); }
};
