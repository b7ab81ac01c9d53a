// Carries the ball towards a point. Player command 10; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Dribble : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_DRIBBLE; }
    void UpdateCommand() override {}
};
