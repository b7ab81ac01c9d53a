/*
 * Strikes a long ball or cross at the contact frame of a kick, or pushes the ball on for a fake.
 * Start copies the parameters, takes the power out of the target's height and hands the kick to
 * the base class; Update waits for the contact window, makes the touch and moves the body until
 * the end tick. At the touch the pass type, the kicker's place and the match state decide the kind
 * of ball, its curl and its scatter. Training, commentary and the receiver then follow from the
 * ball just sent.
 */
#include "game/ai/states/PlayerState_LongPass.h"
#include <cstdlib>
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

namespace {

// The curl of a long ball, in per cent of its power: the first curve angle and its companion.
struct Curl {
    int g, h;
};
// At power 100 the upward curl gives 13 and 5; at power 50 it gives 6 and 2, because the division
// truncates. Below power 8 the first value comes out as 0.
const Curl kCurlUp = {13, 5}, kCurlDown = {-13, -5}, kNoCurl = {0, 0};  // by the sign of the curve

bool IsHeader(int b) { return b >= 93 && b <= 99; }

// The side's own penalty area, by the ball's place in the side's frame.
bool IsInOwnPenaltyArea(const CTeam* team, const M3DXVector3& at) {
    // ConvertPos puts x into the side's own frame, where its own goal lies at negative x; z needs
    // no turning because its limits are symmetric.
    int x = team->ConvertPos(at.x);
    return x > -0x21400 && x < -CFootBall::FORBIDDEN_X_NEAR && at.z > -0xC500 && at.z < 0xC500;
}

bool IsOutfieldOpponentNear(const CTeam* team, const M3DXVector3& at, int reach) {
    const CTeam* op = team->m_pOpTeam;
    // Counting from 1 leaves out player 0, the goalkeeper; with no opposing team the loop never
    // runs and the answer is false.
    for (int i = 1; op && i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer& o = op->m_Players[i];
        if (CTeam::IsAvailable(o) &&
            CVectorHelper::Distance(o.m_Status.vPos.x - at.x, o.m_Status.vPos.z - at.z) <= reach)
            return true;
    }
    return false;
}

}  // namespace

void CPlayerState_LongPass::Start(void* start) {
    CPlayerState::Start(start);
    if (!start) {
        SetComplete(true);
        return;
    }
    const _LongPassStartParam& r = *static_cast<const _LongPassStartParam*>(start);
    _KickStartParam kick = r;
    m_pReceiver = r.pReceiver;
    m_nLongPassType = r.nLongPassType;
    // The power must be read before the height is cleared, or it would be lost to the rest of the
    // kick.
    m_nPower = kick.vTarget.y;
    kick.vTarget.y = 0;
    // Type 8 is struck at full power whatever came in. Type 2 falls back to it when no power was
    // given, while types 0 and 1 keep a power of 0.
    if (m_nLongPassType == 8 || (m_nLongPassType == 2 && m_nPower == 0)) m_nPower = 100;
    int b = kick.nBehavior;
    if (IsFake(b)) {
        AimFake(&kick, m_pStatus->nDirection);
    } else if (b == 118 || b == 119) {
        kick.nFinalDir = 0;
        kick.nTurn = 0;
    }
    StartKick(kick);
}

void CPlayerState_LongPass::Update() {
    int b = m_Kick.nBehavior;
    // This range differs from the one given to FinishKick: 96 has the header window but finishes
    // like a foot kick, and 99 the reverse.
    bool headerWindow = b >= 96 && b <= 98;
    if (IsContactTime(headerWindow) && CanTouch(m_nStartDir)) {
        m_bTouched = 1;
        if (IsFake(b))
            UpdateFakeShoot();
        else
            UpdateCollideWithBall();
    }
    _UpdateSpeedAfterKeyFrame();
    AdvanceClock();
    if (!AtEndTick()) return;
    FinishKick(!(b >= 97 && b <= 99));
    if (m_bKeepBall) RunAfterPushedBall();
}

void CPlayerState_LongPass::_UpdateSpeedAfterKeyFrame() {
    const _PlayerStatus& st = *m_pStatus;
    int b = m_Kick.nBehavior;
    int speed = 10;
    if (b == 82 || b == 83)
        speed = st.nRunSpeed / 2;
    else if (IsFake(b))
        speed = st.nRunSpeed;
    else if (b >= 104 && b <= 107)
        speed = st.nJogSpeed;
    else if (b >= 110 && b <= 113)
        speed = st.nWalkSpeed;
    // A fake carries the body along the kick's final direction, the other kicks along the player's
    // current one.
    MoveBody(speed, IsFake(b) ? m_Kick.nFinalDir : st.nDirection);
}

void CPlayerState_LongPass::UpdateFakeShoot() { PushBallOn(m_pStatus->nRunSpeed * 25); }

void CPlayerState_LongPass::UpdateCollideWithBall() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    CFootBall* ball = m_pFootBall;
    CTeam* team = p->m_pMyTeam;
    if (!ss || !ball || !team) return;
    CTeamManager* tm = ss->pTeamManager;
    CVectorHelper vh;
    int b = m_Kick.nBehavior;
    // Copied before possession changes hands, so that aim, curl and commentary all measure from
    // the point of contact.
    M3DXVector3 from(ball->m_vPos.x, 0, ball->m_vPos.z);
    M3DXVector3 target = m_Kick.vTarget;
    CPlayer* receiver = m_pReceiver;

    p->GetBall();
    RecordKicker();
    p->LoseBall();
    if (IsHeader(b)) {
        // A header looks for its target at the touch: the search gets the power plus 200 and the
        // addresses of both the point and the receiver, so it can replace either.
        int dir = CVectorHelper::DirFromCoordinate(target.x - from.x, target.z - from.z);
        p->SelectPassPoint(dir, SELECTPASSPOINT_LONGPASS, m_nPower + 200, &target, &receiver);
    }

    int type = m_nLongPassType;
    // Types other than 0 and 1 become crosses from the attack area and long passes elsewhere. The
    // curl below goes by type, so such a long pass can still bend.
    int kind = type == 0                       ? FOOTBALL_LONGPASS
               : type == 1                     ? FOOTBALL_LONGPASS2
               : team->IsPlayerInAttackArea(p) ? FOOTBALL_CROSS
                                               : FOOTBALL_LONGPASS;
    Curl curl = kNoCurl;
    if (type != 0 && type != 1) {
        if (ss->nMatchState == MATCH_STATE_CORNER) {
            if (p->IsHumanControlled()) {
                int dir = p->m_pInput->GetDirectionCache();
                curl = dir == 12 ? kCurlUp : dir == 4 ? kCurlDown : kNoCurl;
            } else {
                int r = MathKV::Random(0, 2);
                curl = r == 0 ? kCurlDown : r == 1 ? kCurlUp : kNoCurl;
            }
        } else {
            // The turn is counted in sixteenths of a circle: -2 or less curls up, 2 or more curls
            // down, and -1 to 1 flies straight.
            int turned = CVectorHelper::DirDiff(m_nStartDir, m_Kick.nFinalDir & 15);
            curl = turned < -1 ? kCurlUp : turned >= 2 ? kCurlDown : kNoCurl;
        }
    }
    int g = m_nPower * curl.g / 100, h = m_nPower * curl.h / 100;
    if (g && ss->nMatchState == MATCH_STATE_CORNER) {
        // A curled corner is aimed off by the curl, around the ball.
        M3DXVector3 way =
            vh.Vec3FromVecAndDegree(M3DXVector3(target.x - from.x, 0, target.z - from.z), g * 0xFFFF / 660);
        target = M3DXVector3(from.x + way.x, 0, from.z + way.z);
    }
    M3DXVector3 miss;
    if (kind == FOOTBALL_CROSS) {
        int skill = p->Ability(17) > 60 ? p->Ability(17) : 60;
        // The miss shrinks with skill: at 60 the bound is 4000, at 80 it is 1948, cut to 1900 by
        // the steps of 100, and at 99 it is 0.
        int budget = (396000 - skill * 4000) / 39;
        int length = MathKV::Random(0, budget / 100) * 100;
        miss = vh.Vec3FromDirAndLen(length, MathKV::Random(0, 15));
    }
    // A strong kicker's ball flies flatter: past about 80 the lift goes below nothing.
    int strength = p->Ability(1) > 60 ? p->Ability(1) : 60;
    // At strength 60 the bound is 1500; at 80 it is -38, which the division by 100 brings to 0.
    int lift = MathKV::Random(0, ((180000 - strength * 3000) / 39 + 1500) / 100) * 100;
    ball->SetBallOutTo(kind, target.x + miss.x, target.z + miss.z, lift, g, h, p->IsGK() ? 1 : 0);
    if (tm) tm->FindAllOffsidePlayer(team);
    CDevice* device = p->GetDevice();
    if (device && device->GetAIType() == AI_TYPE_TRAINING) {
        if (kind == FOOTBALL_LONGPASS) device->IsTrainingStateComplete(TRAINING_LONG_PASS, 0);
        if (kind == FOOTBALL_CROSS) device->IsTrainingStateComplete(TRAINING_CROSS, 0);
    }

    if (tm && kind == FOOTBALL_LONGPASS) {
        bool openPlay = ss->nMatchState == MATCH_STATE_PLAY;
        bool switchOfPlay = std::abs(from.z) > 43008 && std::abs(target.z) > 43008 && (from.z > 0) != (target.z > 0);
        // The first match wins, so a clearance under pressure outranks a dangerous ball, and that
        // a switch of play. A header that fits none of the three passes without comment.
        if (openPlay && IsInOwnPenaltyArea(team, from) && IsOutfieldOpponentNear(team, from, 16000))
            tm->PlayStream(CSoundManager::VOICE_CLEARED_IT + MathKV::Random(0, 1));
        else if (p->IsInForbiddenZone(1))
            tm->PlayStream(CSoundManager::VOICE_DANGEROUS_CROSS + MathKV::Random(0, 1));
        else if (switchOfPlay)
            tm->PlayStream(CSoundManager::VOICE_WONDERFUL + MathKV::Random(0, 2));
        else if (!IsHeader(b))
            tm->PlayStream(CSoundManager::VOICE_LONG_PASS);
    } else if (tm && kind == FOOTBALL_CROSS) {
        tm->PlayStream(p->IsInForbiddenZone(1) ? CSoundManager::VOICE_DANGEROUS_CROSS + MathKV::Random(0, 1)
                                               : CSoundManager::VOICE_CROSS + MathKV::Random(0, 1));
    }

    p->ClearInputCache(1, 1);
    if (receiver) {
        // His old run is cancelled before he is made the receiver, who after a header is the one
        // held by the local pointer, not m_pReceiver.
        receiver->m_Status.vVelocity = M3DXVector3();
        receiver->m_Status.nTargetSpeed = 0;
        receiver->SetBallReceiver();
    }
}
