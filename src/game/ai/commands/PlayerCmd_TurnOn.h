// Turns on the spot. Player command 11; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_TurnOn : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_TURNON; }
    void UpdateCommand() override {}
};
