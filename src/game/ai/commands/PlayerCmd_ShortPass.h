// A ground pass to a team-mate. Player command 12.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_ShortPass : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_SHORTPASS; }
    // Not built yet: the steps of this command; the ball-play work.
    void UpdateCommand() override { SetComplete(true); }
};
