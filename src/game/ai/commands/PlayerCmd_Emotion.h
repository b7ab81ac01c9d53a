// Celebrates or laments. Player command 20.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Emotion : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_EMOTION; }
    // Not built yet: the steps of this command; the set-piece work.
    void UpdateCommand() override { SetComplete(true); }
};
