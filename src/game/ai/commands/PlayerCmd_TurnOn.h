// Turns on the spot. Player command 11; the start record is the direction (0..15).
#pragma once
#include "game/ai/PlayerCommand.h"

class CPlayerCmd_TurnOn : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_TURNON; }
    void OnCommand(void* start) override;
    void UpdateCommand() override;

    int m_nStep = 0;
    int m_nDirection = 0;
};
