// A shot at goal. Player command 14; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Shoot : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_SHOOT; }
    void UpdateCommand() override {}
};
