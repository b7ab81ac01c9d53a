// The goalkeeper comes off his line. Player command 4; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_GK_RushOut : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_GK_RUSHOUT; }
    void UpdateCommand() override {}
};
