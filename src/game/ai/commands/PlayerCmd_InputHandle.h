// Carries out the human input of the player's own user. Player command 2; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_InputHandle : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_INPUTHANDLE; }
    void UpdateCommand() override {}
};
