#include "game/ai/commands/PlayerCmd_Wait.h"
#include "game/ai/Player.h"

void CPlayerCmd_Wait::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    m_pPlayer->SetState(PLAYER_STATE_WAIT, nullptr);
}
