// Staggers after losing a shoulder-to-shoulder struggle. Player command 7.
#pragma once
#include "game/ai/PlayerCommand.h"

// Start record of the stagger: mode, the opponent who caused it, a flag and the kind of struggle.
struct _FoolCmdParam {
    int nMode;
    CPlayer* pOpponent;
    int nFlag;
    int nKind;
};

class CPlayerCmd_Fool : public CPlayerCommand {
public:
    PLAYER_COMMAND GetType() override { return PLAYER_COMMAND_FOOL; }
    // Not built yet: the steps of this command; the defending work.
    void UpdateCommand() override { SetComplete(true); }
};
