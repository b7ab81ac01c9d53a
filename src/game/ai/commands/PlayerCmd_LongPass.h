// A long pass or cross. Player command 13; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_LongPass : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_LONGPASS; }
    void UpdateCommand() override {}
};
