#include "game/ai/pools/PlacementPenaltyPool.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "system/MathKV.h"

namespace {
// The penalty mark, in the kicking side's frame; aims inside and wide of the far post.
const int kPenaltyMarkX = 104960;
const int kAimX = 140000, kAimInZ = 4000, kAimWideZ = 20000;
const int kKickSpeed = 3400, kKickLift = -1000;  // units per sample, negative lifts
}  // namespace

void CPlacementPenaltyPool::Update() {
    _TeamShareStatus* ss = Status();
    if (!ss || ss->nMatchState != MATCH_STATE_PENALTY || ss->nPlacementState != PLACEMENT_READY) return;
    if (!IsActingSide() || !ss->pFootBall) return;
    bool done = Waited(TAKE_UPDATES);
    int x = ss->nSpotX == -1 ? m_pTeam->ConvertPos(kPenaltyMarkX) : ss->nSpotX;
    int z = ss->nSpotX == -1 ? 0 : ss->nSpotZ;
    PutBallDownOnce(x, z);
    if (!done) return;
    bool scored = MathKV::Random(1) == 1;
    CFootBall* ball = ss->pFootBall;
    M3DXVector3 start = ball->m_vPos;
    int tx = m_pTeam->ConvertPos(kAimX), tz = scored ? kAimInZ : kAimWideZ;
    int dist = CVectorHelper::Distance(tx - start.x, tz - start.z);
    if (dist <= 0) dist = 1;
    M3DXVector3 v(static_cast<int>(static_cast<int64_t>(tx - start.x) * kKickSpeed / dist), kKickLift,
                  static_cast<int>(static_cast<int64_t>(tz - start.z) * kKickSpeed / dist));
    TakeRestart(ss->pSetPieceTaker && ss->pSetPieceTaker->m_pMyTeam == m_pTeam ? ss->pSetPieceTaker->m_nPosIndex : 10);
    ball->StartFreeFlight(FOOTBALL_SHOOT, start, v, 0);
}
