// A standing tackle. Player command 9; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Tackle : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_TACKLE; }
    void UpdateCommand() override {}
};
