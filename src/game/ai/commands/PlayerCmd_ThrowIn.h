// Takes a throw-in. Player command 17.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_ThrowIn : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_THROWIN; }
    // Not built yet: the steps of this command; the set-piece work.
    void UpdateCommand() override { SetComplete(true); }
};
