// A slide tackle. Player command 8; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_SlideTackle : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_SLIDETACKLE; }
    void UpdateCommand() override {}
};
