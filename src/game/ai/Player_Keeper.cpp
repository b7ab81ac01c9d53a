// Goalkeeper decisions: positioning, rushing out and the choice of saves.
#include "game/ai/Player.h"

// Not built yet: the hand tables of the keeper's behaviours; the animation-set work.
int CPlayer::GetGKHandPosByBehavior(M3DXVector3* out, int behavior, int keyFrame, int exact) const {
    (void)behavior;
    (void)keyFrame;
    (void)exact;
    *out = M3DXVector3();
    return 0;
}
