// Takes a set-piece position. Player command 18; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Placement : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_PLACEMENT; }
    void UpdateCommand() override {}
};
