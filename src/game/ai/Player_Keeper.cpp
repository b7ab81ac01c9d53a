// Goalkeeper decisions: positioning, rushing out and the choice of saves.
#include "game/ai/Player.h"

int CPlayer::GetGKHandPosByBehavior(M3DXVector3* out, int behavior, int keyFrame, int exact) const {
    (void)behavior;
    (void)keyFrame;
    (void)exact;
    *out = M3DXVector3();
    return 0;
}
