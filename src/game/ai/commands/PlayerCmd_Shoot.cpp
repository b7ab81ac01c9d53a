/*
 * Passes the record's power, target and receiver slot to the shared kick; refuses a null start.
 */
#include "game/ai/commands/PlayerCmd_Shoot.h"

void CPlayerCmd_Shoot::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    if (!start) return Refuse();
    const _ShootCmdParam& r = *static_cast<const _ShootCmdParam*>(start);
    Begin(4, 4, r.nPower, nullptr, r.vTarget, r.nReceiverSlot);
}
