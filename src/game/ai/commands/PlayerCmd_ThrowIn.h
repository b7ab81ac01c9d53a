// Takes a throw-in. Player command 17; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_ThrowIn : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_THROWIN; }
    void UpdateCommand() override {}
};
