// The goalkeeper comes off his line. Player command 4.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_GK_RushOut : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_GK_RUSHOUT; }
    // Not built yet: the steps of this command; the defending work.
    void UpdateCommand() override { SetComplete(true); }
};
