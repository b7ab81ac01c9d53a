// Celebrates or laments. Player command 20; the player's own copy is switched to by id.
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_Emotion : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_EMOTION; }
    void UpdateCommand() override {}
};
