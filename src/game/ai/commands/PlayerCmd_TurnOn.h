// Turns on the spot. Player command 11.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_TurnOn : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_TURNON; }
    // Not built yet: the steps of this command; the movement work.
    void UpdateCommand() override {}
};
