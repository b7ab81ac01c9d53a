// Goes for a loose or passed ball. Player command 6; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_GetBall : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_GETBALL; }
    void UpdateCommand() override {}
};
