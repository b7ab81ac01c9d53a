/*
 * Starts the shared kick at a fixed power of 100; refuses a null start.
 */
#include "game/ai/commands/PlayerCmd_ShortPass.h"

void CPlayerCmd_ShortPass::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    if (!start) return Refuse();
    const _ShortPassCmdParam& r = *static_cast<const _ShortPassCmdParam*>(start);
    Begin(2, 2, 100, r.pReceiver, r.vTarget, 0);
}
