// The goalkeeper guards his goal. Player command 3; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_GK_Wait : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_GK_WAIT; }
    void UpdateCommand() override {}
};
