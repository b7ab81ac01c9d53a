// A ground pass to a team-mate. Player command 12; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_ShortPass : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_SHORTPASS; }
    void UpdateCommand() override {}
};
