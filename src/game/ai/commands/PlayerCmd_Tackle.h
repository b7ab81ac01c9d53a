// A standing tackle. Player command 9.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Tackle : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_TACKLE; }
    // Not built yet: the steps of this command; the defending work.
    void UpdateCommand() override { SetComplete(true); }
};
