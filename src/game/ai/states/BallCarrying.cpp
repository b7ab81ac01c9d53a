/*
 * Helpers for a player with the ball at his feet, none of which keeps data between calls. They
 * work on the player handed in and reach the ball and the team manager through his share status,
 * testing it for null first. The checks that start an action return true once it has begun, and
 * the calling state then has to leave its update at once, because the player may already be in
 * another state.
 */
#include "game/ai/states/BallCarrying.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

namespace BallCarrying {

int Speed(const CPlayer& p) { return p.Ability(2) > 60 ? p.Ability(2) : 60; }
int Endurance(const CPlayer& p) { return p.Ability(11) > 60 ? p.Ability(11) : 60; }
// The raw ability counts here, not the one held at 60 or more. Multiplying before the integer
// division keeps the precision: ability 100 gives 400/440, ten elevenths of the run speed.
int RunSpeed(const CPlayer& p) { return p.m_Status.nRunSpeed * (p.Ability(11) + 300) / 440; }
int SprintSpeed(const CPlayer& p) { return p.m_Status.nSprintSpeed * (p.Ability(11) + 600) / 760; }
bool SprintKey(const CPlayer& p) { return p.IsHumanControlled() && p.m_pInput->IsKeyHold(CInput::KEY_SPRINT); }

namespace {
const int kVoicePassReceived = 118;
}  // namespace

bool MayTakeBall(const CPlayer& p) {
    const _TeamShareStatus* ss = p.m_pShareStatus;
    CPlayer* owner = ss ? ss->pBallOwner : nullptr;
    // A missing share status leaves owner null and so counts as a free ball; past this line ss is
    // known to be set.
    if (!owner || owner == &p) return true;
    return owner->m_pMyTeam != p.m_pMyTeam && ss->pFootBall &&
           CVectorHelper::CalculateShadowPointSideInfo(owner->m_Status.vPos, ss->pFootBall->m_vPos, p.m_Status.vPos) >=
               0;
}

bool IsPassArriving(const CPlayer& p) {
    const CFootBall* ball = p.m_pShareStatus ? p.m_pShareStatus->pFootBall : nullptr;
    int bs = ball ? ball->m_nState : 0;
    return bs == FOOTBALL_PASS || bs == FOOTBALL_LONGPASS || bs == FOOTBALL_LONGPASS2;
}

void PlayPassReceived(CPlayer& p) {
    CTeamManager* tm = p.m_pShareStatus ? p.m_pShareStatus->pTeamManager : nullptr;
    if (!tm) return;
    tm->PlayEffect(CSoundManager::SFX_BLOCK_BALL);
    tm->PlayStream(kVoicePassReceived + MathKV::Random(0, 2));
}

// A pending coach preset shuts out the input check, so just one of the two is asked.
bool TryActions(CPlayer& p) { return (p.m_nCoachAction ? p.CheckCoachPresetAction() : p.CheckForInputAction()) != 0; }

bool TryTurnWithBall(CPlayer& p, CPlayerState* state, int dir, int option) {
    _PlayerGetBallParam answer;
    if (!p.GetPlayerGetBallAction(GETBALL_TURNING, dir, &option, &answer)) return false;
    // The old state is completed before the turn starts; after a refusal above, neither it nor the
    // player has been changed here.
    if (state) state->SetComplete(true);
    p.StartTurnOnWithBall(answer, dir);
    return true;
}

M3DXVector3 Ahead(const M3DXVector3& from, int len, int dir) {
    CVectorHelper vh;
    // The mask wraps directions computed past either end: -1 becomes 15 and 18 becomes 2.
    M3DXVector3 w = vh.Vec3FromDirAndLen(len, dir & 15);
    return M3DXVector3(from.x + w.x, 0, from.z + w.z);
}

M3DXVector3 Share(const M3DXVector3& v, int parts) {
    if (parts == 0) return v;
    return M3DXVector3(v.x / parts, v.y / parts, v.z / parts);
}

int Step(const CPlayer& p) {
    int t = p.GetTickTimeOffset();
    return t > 0 ? t : 1;
}

void Stop(CPlayer& p) {
    p.m_Status.nTargetSpeed = 0;
    p.m_Status.vVelocity = M3DXVector3();
}

bool HoldInPlayground(M3DXVector3& pos) {
    const int kPitchX = 0x23800, kPitchZ = 93696;
    // The edge itself counts as inside. An x of 150,000 comes back as 145,408 with false, and the
    // height is left alone.
    if (pos.x >= -kPitchX && pos.x <= kPitchX && pos.z >= -kPitchZ && pos.z <= kPitchZ) return true;
    pos.x = pos.x > kPitchX ? kPitchX : pos.x < -kPitchX ? -kPitchX : pos.x;
    pos.z = pos.z > kPitchZ ? kPitchZ : pos.z < -kPitchZ ? -kPitchZ : pos.z;
    return false;
}

}  // namespace BallCarrying
