// The referee shows a card. Player command 19; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Referee_RaiseCard : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_REFEREE_RAISECARD; }
    void UpdateCommand() override {}
};
