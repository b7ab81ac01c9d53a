#include "game/ai/commands/PlayerCmd_LongPass.h"

void CPlayerCmd_LongPass::OnCommand(void* start) {
    CPlayerCommand::OnCommand(start);
    if (!start) return Refuse();
    const _LongPassCmdParam& r = *static_cast<const _LongPassCmdParam*>(start);
    // Tried again while dribbling, it is always asked as a cross.
    Begin(r.nType == 1 ? 0xC001 : 1, 0xC001, 100, r.pReceiver, r.vTarget, 0);
}
