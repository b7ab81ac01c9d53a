// Carries out the human input of the player's own user. Player command 2.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_InputHandle : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_INPUTHANDLE; }
    // Not built yet: the steps of this command; the human-play work.
    void UpdateCommand() override { SetComplete(true); }
};
