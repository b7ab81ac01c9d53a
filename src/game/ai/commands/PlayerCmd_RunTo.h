// Runs to a point. Player command 5; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_RunTo : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_RUNTO; }
    void UpdateCommand() override {}
};
