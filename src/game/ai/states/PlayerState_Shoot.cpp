/*
 * Carries a shot from its start record to the end of the animation. Start hands the kick to the
 * base state, and the updates then wait for the contact frame, where the ball is either struck or,
 * for a fake, pushed on. A tick later the commentator may speak, judging by the ball state and
 * last kicker that the strike left behind. At the end tick the state finishes, except that two
 * behaviours first go through a second phase on a restarted clock to get up.
 */
#include "game/ai/states/PlayerState_Shoot.h"
#include <cstdlib>
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

namespace {

const int kGetUp = 138;  // GET_UP
const int kBicycleKick = 124, kDivingHeader = 125;

// Narrower than the header branch in Strike, which runs to 98: behaviours 97 and 98 take a
// header's power but not its sound or spoken line.
bool IsHeader(int b) { return b >= 93 && b <= 96; }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The penalty area the side attacks.
bool IsBallInAttackedArea(const CFootBall* ball, const CTeam* team) {
    return ball->IsBallInForbiddenZone(team->m_nAttackDirection > 0 ? 0 : 1);
}

}  // namespace

void CPlayerState_Shoot::Start(void* start) {
    CPlayerState::Start(start);
    // Without a record there is no kick to play, so the state completes at once and StartKick is
    // not reached.
    if (!start) {
        SetComplete(true);
        return;
    }
    const _ShootStartParam& r = *static_cast<const _ShootStartParam*>(start);
    // The base part is copied so that AimFake can change the aim without touching the caller's
    // record.
    _KickStartParam kick = r;
    m_nPower = r.nPower;
    m_nCurl = r.nCurl;
    if (IsFake(kick.nBehavior)) AimFake(&kick, m_pStatus->nDirection);
    // An earlier kick on this object may have left the get-up phase and the spoken mark set, so
    // both are reset.
    m_nPhase = PHASE_KICK;
    m_bCommented = 0;
    StartKick(kick);
    m_pPlayer->IncreaseFatigue(1);
}

void CPlayerState_Shoot::Update() {
    if (m_nPhase == PHASE_GET_UP)
        _Update_GetUp();
    else
        _Update_Shoot();
}

void CPlayerState_Shoot::_Update_Shoot() {
    int b = m_Kick.nBehavior;
    // The reach is tested along the direction he started in plus the animation's contact offset,
    // not along his present direction.
    if (IsContactTime(false) && CanTouch(m_nStartDir + m_Info.nContactDir)) {
        m_bTouched = 1;
        if (IsFake(b))
            UpdateFakeShoot();
        else
            Strike();
    }
    _UpdateSpeedAfterKeyFrame();
    AdvanceClock();
    // One tick after contact, so that Strike has already run, but no later than the end tick:
    // contact 7 of 20 gives tick 8, contact 20 of 20 gives tick 20.
    int commentTick = m_Info.nContactFrame + 1 < m_nEndTick ? m_Info.nContactFrame + 1 : m_nEndTick;
    if (!m_bCommented && m_nTicks >= commentTick) {
        m_bCommented = 1;
        Comment();
    }
    if (AtEndTick()) End();
}

void CPlayerState_Shoot::_Update_GetUp() {
    AdvanceClock();
    if (AtEndTick()) End();
}

// Picks the body's speed by behaviour. The default is a creep of 10; with a run speed of 400 the
// diving header moves at 200 + 100 = 300, and a fake keeps to the jog speed.
void CPlayerState_Shoot::_UpdateSpeedAfterKeyFrame() {
    const _PlayerStatus& st = *m_pStatus;
    int b = m_Kick.nBehavior;
    int speed = 10;
    if (b == 120 || b == 121 || b == 129)
        speed = st.nRunSpeed / 2;
    else if (b == kDivingHeader)
        speed = st.nRunSpeed / 2 + st.nRunSpeed / 4;
    else if (b == 93)
        speed = 0;
    else if (IsFake(b))
        speed = st.nJogSpeed;
    // A fake moves off along the kick's final direction, the others along his present one.
    MoveBody(speed, IsFake(b) ? m_Kick.nFinalDir : st.nDirection);
}

void CPlayerState_Shoot::UpdateFakeShoot() { PushBallOn(m_pStatus->nRunSpeed * 20); }

// The angle between his direction and the target in sixteenths of a circle, 0 straight ahead to 8
// behind him. A target on his own spot has no direction and counts as straight ahead.
int CPlayerState_Shoot::TargetOff() const {
    const _PlayerStatus& st = *m_pStatus;
    int dx = m_Kick.vTarget.x - st.vPos.x, dz = m_Kick.vTarget.z - st.vPos.z;
    if (dx == 0 && dz == 0) return 0;
    return std::abs(CVectorHelper::DirDiff(st.nDirection, CVectorHelper::DirFromCoordinate(dx, dz)));
}

// Ability 80 is the break-even, since 6 * 80 = 480. At that ability a sprint straight at the
// target gives 25 / 25 = 1, and the same sprint with the target 4 steps off gives (25 - 50) / 25 =
// -1. Ability 100, sprinting straight, gives 145 / 25 = 5.
int CPlayerState_Shoot::GetShootSpeedAdd() const {
    const _PlayerStatus& st = *m_pStatus;
    int base = st.nTargetSpeed < st.nJogSpeed ? -25 : st.nTargetSpeed > st.nRunSpeed ? 25 : 0;
    int off = TargetOff();
    if (off >= 7)
        base -= 75;
    else if (off >= 4)
        base -= 50;
    return (base + 6 * m_pPlayer->Ability(1) - 480) / 25;
}

// Slow movement and a wide turn raise the shot, a sprint lowers it. Strike adds 10 to the result.
int CPlayerState_Shoot::GetShootAngleAdd() const {
    const CPlayer* p = m_pPlayer;
    const _PlayerStatus& st = *m_pStatus;
    int add = st.nTargetSpeed < st.nJogSpeed ? 1 : st.nTargetSpeed > st.nRunSpeed ? -1 : 0;
    int off = TargetOff();
    if (off >= 7)
        add += 2;
    else if (off >= 4)
        add += 1;
    const CPlayer* rival = st.pContactPlayer;
    // Contact with a team-mate changes nothing; an opponent's adds 1 to 3, by how the shooter's
    // average of three abilities compares with the rival's average of two.
    if (st.bContact && rival && rival->m_pMyTeam != p->m_pMyTeam) {
        int e = (p->Ability(0) + p->Ability(3) + p->Ability(1)) / 3 - (rival->Ability(5) + rival->Ability(1)) / 2;
        add += e > 19 ? 3 : e > 9 ? 2 : 1;
    }
    return add;
}

void CPlayerState_Shoot::Strike() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    CFootBall* ball = m_pFootBall;
    CTeam* team = p->m_pMyTeam;
    if (!ss || !ball || !team) return;
    CTeamManager* tm = ss->pTeamManager;
    int b = m_Kick.nBehavior;
    M3DXVector3 from(ball->m_vPos.x, 0, ball->m_vPos.z);
    // Read before the kick, while the ball is still where he meets it; the choice of sound further
    // down depends on it.
    bool ballInBox = IsBallInAttackedArea(ball, team);

    // He takes the ball, is recorded as the kicker and gives it up again. Comment relies on the
    // outcome: it stays silent unless he is the last kicker and nobody owns the ball.
    p->GetBall();
    RecordKicker();
    p->LoseBall();
    int angle = GetShootAngleAdd() + 10, bonus = GetShootSpeedAdd();
    int power = m_nPower;
    int kind = FOOTBALL_SHOOT;
    M3DXVector3 target(m_Kick.vTarget.x, 0, m_Kick.vTarget.z);
    if (b == 91 || b == 92) {
        // A third of the power, held between 10 and 20: 45 gives 15, 90 gives 20.
        power = Clamp(power / 3, 10, 20);
    } else if (b >= 93 && b <= 98) {
        // Half the headers are nodded on toward the goal instead, still counted as a shot.
        if (MathKV::Random(0, 1000) < 501) {
            kind = FOOTBALL_PASS;
            // The nodded ball gets a new target on the line from the ball toward the old one. A
            // draw of 3 puts it 35840 + 10752 = 46592 away.
            int length = 35840 + MathKV::Random(0, 10) * 3584;
            CVectorHelper vh;
            target = from + vh.Vec3FromCoordinateAndLen(length, target.x - from.x, target.z - from.z);
        } else {
            // Replaces the sum computed above, so running, turning and contact have no say in a
            // header's elevation.
            angle = -20;
        }
        if (power > 40) power = 40;
    } else if (b == 102 || b == 132 || b == 133) {
        kind = FOOTBALL_LOBSHOOT;
    } else if (b >= 129 && b <= 131) {
        // Half the power, held between 15 and 40: 60 gives 30, 20 gives 15.
        power = Clamp(power / 2, 15, 40);
    } else if (power < 28) {
        power = 28;
    }
    int skill = p->Ability(14) > 60 ? p->Ability(14) : 60;
    // Accuracy runs from 0 at skill 60 to 4000 at skill 99, and what is left of 4000 is the spread
    // across the goal. Skill 80 gives 2051, so z moves by up to 1900 either way in steps of 100;
    // at 99 the shot goes where it was aimed.
    int aim = (skill * 4000 - 240000) / 39;
    if (4000 - aim >= 1) target.z += MathKV::Random((aim - 4000) / 100, (4000 - aim) / 100) * 100;

    if (kind == FOOTBALL_SHOOT) {
        ball->SetBallOutTo(FOOTBALL_SHOOT, target.x, target.z, power, angle, bonus, m_nCurl);
    } else if (kind == FOOTBALL_LOBSHOOT) {
        ball->SetBallOutTo(FOOTBALL_LOBSHOOT, target.x, target.z, power, angle, 0, 0);
    } else {
        ball->SetBallOutTo(FOOTBALL_PASS, target.x, target.z, 0, 0, 0, 0);
        // The nodded header leaves by the pass route with no power or angle. The state is
        // overwritten after the call so that Comment still finds a shot.
        ball->m_nState = FOOTBALL_SHOOT;
    }

    if (tm) tm->FindAllOffsidePlayer(team);
    if (team->m_pOpTeam && team->m_pOpTeam->IsShootDanger()) team->m_nDangerousShots++;
    // In period 5 the team's shot count stands still, while the player's own score below still
    // rises.
    if (ss->nPeriod != 5) team->m_nShots++;
    team->IncOnFieldPlyScoreInfo(p->m_nPosIndex, PLY_SCORE_SHOT);
    if (tm && ss->nMatchState == MATCH_STATE_PLAY) {
        bool headed = IsHeader(b) || b == kDivingHeader;
        tm->PlayEffect(headed && (ballInBox || !team->IsPlayerInAttackArea(p)) ? CSoundManager::SFX_HEAD
                                                                               : CSoundManager::SFX_SHOOT);
    }
    if (tm && p->IsInForbiddenZone(1)) tm->PlayBank(CSoundManager::CROWD_APPLAUSE_MEDIUM);
    CDevice* device = p->GetDevice();
    if (device && device->GetAIType() == AI_TYPE_TRAINING) {
        device->IsTrainingStateComplete(TRAINING_SHOOT, 0);
        device->IsTrainingStateComplete(TRAINING_LOB, 0);
    }
}

void CPlayerState_Shoot::Comment() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    CFootBall* ball = m_pFootBall;
    CTeam* team = p->m_pMyTeam;
    CTeamManager* tm = ss ? ss->pTeamManager : nullptr;
    // Silent when the ball has been taken, is no longer a shot or was last kicked by somebody else
    // since the strike.
    if (!tm || !ball || !team || ss->pBallOwner || ball->m_nState != FOOTBALL_SHOOT || ss->pLastKicker != p) return;
    int b = m_Kick.nBehavior;
    if (ss->nMatchState == MATCH_STATE_FREEKICK) {
        // A free kick earns a line by its curl alone, beyond 10 to either side.
        if (m_nCurl > 10 || m_nCurl < -10) tm->PlayStream(CSoundManager::VOICE_NICE_CURVE + MathKV::Random(0, 1));
        return;
    }
    if (ss->nMatchState != MATCH_STATE_PLAY) return;
    // The order of the cases matters: a shot from the attack area but outside the box gets this
    // line even when it is a header.
    if (!IsBallInAttackedArea(ball, team) && team->IsPlayerInAttackArea(p) && !p->IsInForbiddenZone(1)) {
        tm->PlayStream(CSoundManager::VOICE_POWERFUL_SHOT);
    } else if (IsHeader(b)) {
        tm->PlayStream(CSoundManager::VOICE_WHAT_A_HEADER + MathKV::Random(0, 2));
    } else if (b == kBicycleKick) {
        tm->PlayStream(CSoundManager::VOICE_ACROBATIC_SHOT + MathKV::Random(0, 1));
    } else if (b == kDivingHeader) {
        tm->PlayStream(CSoundManager::VOICE_DIVING_HEADER + MathKV::Random(0, 1));
    } else if (MathKV::Random(0, 100) >= 71) {
        tm->PlayStream(CSoundManager::VOICE_NICE_SHOT + MathKV::Random(0, 2));
    }
}

void CPlayerState_Shoot::End() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    int b = m_Kick.nBehavior;
    // The first end of these two kicks starts the getting up instead of finishing. The phase has
    // changed by the second end, so that one falls through to FinishKick.
    if (m_nPhase == PHASE_KICK && (b == kBicycleKick || b == kDivingHeader)) {
        m_nPhase = PHASE_GET_UP;
        st.nTargetSpeed = 0;
        st.vVelocity = M3DXVector3();
        if (b == kDivingHeader) {
            st.nDirection = static_cast<int16_t>(m_nStartDir & 15);
            st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(st.nDirection));
        }
        p->SetBehavior(kGetUp);
        // Must follow SetBehavior, because the length is that of the getting-up animation; the
        // clock then restarts from zero to measure it.
        m_nEndTick = p->GetActionTicks() - 2;
        m_nElapsedMs = m_nTicks = 0;
        return;
    }
    FinishKick(!(b == 94 || b == 95 || b == 97 || b == 98));
    if (p->m_pShareStatus && p->m_pShareStatus->nPeriod == 5 && p->IsHumanControlled()) p->SetInputHandle(nullptr);
    if (m_bKeepBall) RunAfterPushedBall();
}
