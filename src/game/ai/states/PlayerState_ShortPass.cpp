/*
 * Plays a ground pass and settles, at the contact frame, where the ball goes and who should
 * receive it. The strike fixes the target in stages, each working on the result of the one before:
 * a human's late re-aim, a lead for a running receiver, the passer's random miss, then a bend
 * around opponents. After the ball is sent, the one-two request is examined and the receiver is
 * told to expect the ball. A direct pass, flagged as a one-two, skips the lead and the bend.
 */
#include "game/ai/states/PlayerState_ShortPass.h"
#include <cstdint>
#include "game/ai/Behaviors.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "m3d/M3DXMath.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

namespace {

// A pass leads a receiver who runs at the goal, when nobody stands in this sector ahead of him.
const int kLeadSectorHalf = 5461, kLeadSectorReach = 8192, kLeadReach = 0x8000;
// Opponents nearer the ball are past; one this close to the line is in the way; these count on a side.
const int kBendFromBall = 8192, kInTheWay = 300, kNearTheLine = 4800, kBendWidth = 3600;

// ConvertPos turns x to the team's own attacking sense, so one test serves both ends of the pitch.
bool IsAttackedPenaltyArea(const CTeam* team, const M3DXVector3& at) {
    return team->ConvertPos(at.x) > CFootBall::FORBIDDEN_X_NEAR && at.z >= -50431 && at.z <= 50431;
}

// An opponent of receiver stands inside the sector ahead of him.
bool IsSectorBlocked(const CPlayer* receiver) {
    const CTeam* op = receiver->m_pOpTeam;
    if (!op) return false;
    const _PlayerStatus& rs = receiver->m_Status;
    int centre = CVectorHelper::DegreeFromDir(rs.nDirection);
    for (const CPlayer& o : op->m_Players) {
        if (!CTeam::IsAvailable(o)) continue;
        int dx = o.m_Status.vPos.x - rs.vPos.x, dz = o.m_Status.vPos.z - rs.vPos.z;
        // Blocked means within 8192 and less than 5461 of 65536, about 30 degrees, to either side
        // of his direction. An opponent 25 degrees off at 8000 blocks the lead; one 35 degrees off
        // does not.
        if (CVectorHelper::Distance(dx, dz) > kLeadSectorReach) continue;
        int off = CVectorHelper::DegreeDiff(centre, CVectorHelper::DegreeFromCoordinate(dx, dz));
        if (off > -kLeadSectorHalf && off < kLeadSectorHalf) return true;
    }
    return false;
}

}  // namespace

void CPlayerState_ShortPass::Start(void* start) {
    CPlayerState::Start(start);
    if (!start) {
        SetComplete(true);
        return;
    }
    const _ShortPassStartParam& r = *static_cast<const _ShortPassStartParam*>(start);
    m_bOneTwo = r.bOneTwo;
    m_pReceiver = r.pReceiver;
    m_nPassType = r.nPassType;
    // CheckOneTwoPass acts once a kick, so its mark is cleared for the new one.
    m_bOneTwoChecked = 0;
    StartKick(r);
}

void CPlayerState_ShortPass::Update() {
    int b = m_Kick.nBehavior;
    // Behaviours 96 to 98 ask IsContactTime for its other window; the rest use the ordinary one.
    bool headerWindow = b >= 96 && b <= 98;
    if (IsContactTime(headerWindow) && CanTouch(m_nStartDir)) {
        m_bTouched = 1;
        UpdateCollideWithBall();
    }
    _UpdateSpeedAfterKeyFrame();
    AdvanceClock();
    // The heel passes and the turning headers end facing where they were.
    if (AtEndTick()) FinishKick(!(b == 89 || b == 90 || (b >= 97 && b <= 99)));
}

// Behaviours not listed stand still, 84 to 87 creep at 10, and the others keep half the run speed
// or the jog speed.
void CPlayerState_ShortPass::_UpdateSpeedAfterKeyFrame() {
    const _PlayerStatus& st = *m_pStatus;
    int b = m_Kick.nBehavior;
    int speed = 0;
    if (b == 82 || b == 83 || b == 89 || b == 90)
        speed = st.nRunSpeed / 2;
    else if (b >= 84 && b <= 87)
        speed = 10;
    else if (b == 91 || b == 92)
        speed = st.nJogSpeed;
    MoveBody(speed, st.nDirection);
}

void CPlayerState_ShortPass::UpdateCollideWithBall() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    CFootBall* ball = m_pFootBall;
    CTeam* team = p->m_pMyTeam;
    if (!ss || !ball || !team) return;
    CPlayer* holder = ball->GetCapture();
    // A ball in a goalkeeper's hands cannot be passed, and the strike is dropped before anything
    // has changed.
    if (holder && holder->IsGK()) return;
    bool wall = p->IsOneTwoPassWall();
    // A wall's return goes straight to the given point: it skips the re-aim, the lead and the
    // bend.
    if (wall) m_bOneTwo = 1;
    CPlayer* receiver = m_pReceiver;
    M3DXVector3 target = m_Kick.vTarget;
    int finalDir = m_Kick.nFinalDir & 15;
    M3DXVector3 from(ball->m_vPos.x, 0, ball->m_vPos.z);
    CVectorHelper vh;

    if (!wall) {
        // A human may still turn the pass a little with the pad.
        int dir = p->IsHumanControlled() ? p->m_pInput->GetDirectionCache() : -1;
        // The re-aim needs open play and a pad direction around a quarter turn or less from the
        // planned one; -1 means no direction.
        if (ss->nMatchState == MATCH_STATE_PLAY && dir >= 0 && dir <= 15 &&
            CVectorHelper::DirDiffAbsIn(4, dir, finalDir)) {
            M3DXVector3 point = target;
            CPlayer* other = receiver;
            p->SelectPassPoint(dir, m_nPassType, 0, &point, &other);
            // A new receiver must also lie roughly along the planned direction. No receiver at
            // all, a pass to a point, passes this test.
            bool along = !other ||
                         CVectorHelper::DirDiffAbsIn(3, finalDir,
                                                     CVectorHelper::DirFromCoordinate(other->m_Status.vPos.x - from.x,
                                                                                      other->m_Status.vPos.z - from.z));
            if (other != receiver && along) {
                // The new choice is announced at once; for a pass to a point the team's receiver
                // entry is cleared so that the old man is not left in it.
                receiver = other;
                target = point;
                if (other)
                    other->SetBallReceiver();
                else if (p->GetTeamID() >= 0)
                    ss->pReceiver[p->GetTeamID()] = nullptr;
            }
        }
        // This point reaches the ball in a direct pass only. An ordinary pass to a receiver takes
        // its aim from his position below.
        if (receiver) p->GetThroughPassDestination(receiver, p, 100, &target, 1);
    }
    // Stored because CheckOneTwoPass reads the member, not the local choice.
    m_pReceiver = receiver;

    p->GetBall();
    M3DXVector3 aim(target.x, 0, target.z);
    if (!m_bOneTwo && receiver && !wall) {
        const _PlayerStatus& rs = receiver->m_Status;
        aim = M3DXVector3(rs.vPos.x, 0, rs.vPos.z);
        int attack = team->m_nAttackDirection > 0 ? 4 : 12;
        int toBall = CVectorHelper::Distance(rs.vPos.x - from.x, rs.vPos.z - from.z);
        bool running = rs.nBehavior == BEHAVIOR_RUN || rs.nBehavior == BEHAVIOR_RUN_FAST;
        // A man running within a step of the attacking direction, nearer than 32768 and with a
        // clear sector ahead gets the ball a quarter of its distance in front of him: 12000 away
        // gives a lead of 3000.
        if (running && CVectorHelper::DirDiffAbsIn(1, attack, rs.nDirection) && toBall < kLeadReach &&
            !IsSectorBlocked(receiver))
            aim += vh.Vec3FromDirAndLen(toBall / 4, rs.nDirection);
    }
    int skill = p->Ability(9) > 60 ? p->Ability(9) : 60;
    // The largest miss is 2000 at skill 60 and falls to 0 at 99. Skill 80 gives 38000 / 39 = 974,
    // so a miss of up to 900 in steps of 100, in a random one of the sixteen directions.
    int budget = (198000 - skill * 2000) / 39;
    if (budget >= 1) {
        int miss = MathKV::Random(0, budget / 100) * 100;
        aim += vh.Vec3FromDirAndLen(miss, MathKV::Random(0, 15));
    }
    aim.y = 0;

    RecordKicker();
    int kind = FOOTBALL_PASS, c = 0, d = 0;
    // With a receiver the ball is told his team and position index through c and d. Without one, a
    // direct pass goes out as an ordinary pass.
    if (m_bOneTwo) {
        if (receiver && receiver->m_pMyTeam) {
            kind = FOOTBALL_THROUGHPASS;
            c = receiver->m_pMyTeam->m_nTeamIndex;
            d = receiver->m_nPosIndex;
        }
    } else {
        CDevice* device = p->GetDevice();
        int ai = device ? device->GetAIType() : AI_TYPE_NORMAL;
        bool ordinary = ai != AI_TYPE_NO_TEAM_AI && ai != AI_TYPE_TRAINING && ai != AI_TYPE_BASIC_LESSONS &&
                        ai != AI_TYPE_ADVANCED_LESSONS;
        // The bend works on the aim after the miss, and is left out for computer passers and for
        // the training, lesson and no-team-AI modes.
        if (p->IsHumanControlled() && ordinary) BendAroundOpponents(&aim, receiver);
    }
    ball->SetBallOutTo(kind, aim.x, aim.z, c, d, 0, 0);

    CTeamManager* tm = ss->pTeamManager;
    // The spoken line follows the final aim, after miss and bend: a wall's return first, then the
    // penalty area, then a ball just as deep but wide of it.
    if (tm) {
        if (wall)
            tm->PlayStream(CSoundManager::VOICE_ONE_TWO + MathKV::Random(0, 1));
        else if (IsAttackedPenaltyArea(team, aim))
            tm->PlayStream(m_bOneTwo ? CSoundManager::VOICE_AMBITIOUS_PASS + MathKV::Random(0, 1)
                                     : CSoundManager::VOICE_SMART_PASS + MathKV::Random(0, 1));
        else if (team->ConvertPos(aim.x) > CFootBall::FORBIDDEN_X_NEAR)
            tm->PlayStream(CSoundManager::VOICE_GOOD_SOLUTION);
    }

    p->LoseBall();
    // A direct pass uses up the request, so the check further down finds none; an ordinary pass
    // can still start a one-two there.
    if (m_bOneTwo && p->m_pInput) p->m_pInput->ClearOneTwoRequest();
    if (tm) tm->FindAllOffsidePlayer(team);
    CDevice* device = p->GetDevice();
    if (device && device->GetAIType() == AI_TYPE_TRAINING) {
        device->IsTrainingStateComplete(m_bOneTwo ? TRAINING_ONE_TWO : TRAINING_SHORT_PASS, 0);
        device->IsTrainingStateComplete(m_bOneTwo ? 29 : 28, 0);
    }
    CheckOneTwoPass();
    // With no receiver, the team-mate nearest to the aim is sent for the ball.
    CPlayer* next = receiver ? receiver : team->FindNearestUnfocusPlayerToPosition(aim, p);
    if (next) next->SetBallReceiver();
}

void CPlayerState_ShortPass::CheckOneTwoPass() {
    if (m_bOneTwoChecked) return;
    m_bOneTwoChecked = 1;
    CPlayer* p = m_pPlayer;
    CPlayer* receiver = m_pReceiver;
    // The test for a human stands before the input is read, so the input of a computer player is
    // not touched.
    if (!receiver || receiver->m_nControl != PLAYER_CONTROL_COMPUTER || !p->IsHumanControlled() ||
        !p->m_pInput->IsOneTwoRequested())
        return;
    p->SetOneTwoPass(receiver);
    CDevice* device = p->GetDevice();
    if (device && device->GetAIType() == AI_TYPE_TRAINING) device->IsTrainingStateComplete(TRAINING_ONE_TWO_REQUEST, 0);
}

void CPlayerState_ShortPass::BendAroundOpponents(M3DXVector3* aim, const CPlayer* receiver) const {
    const CPlayer* p = m_pPlayer;
    const CTeam* op = p->m_pOpTeam;
    if (!m_pFootBall || !op) return;
    M3DXVector3 from(m_pFootBall->m_vPos.x, 0, m_pFootBall->m_vPos.z);
    M3DXVector3 pass(aim->x - from.x, 0, aim->z - from.z);
    // Sixty-four bits are needed: a single side of 50431 squares to about 2.5 billion, more than
    // an int holds.
    int64_t len2 = int64_t(pass.x) * pass.x + int64_t(pass.z) * pass.z;
    if (len2 == 0) return;
    int passAngle = CVectorHelper::DegreeFromCoordinate(pass.x, pass.z);
    struct Near {
        int line = -1;  // distance from the pass line, -1 none
        int ball = 0;   // distance from the ball
    } inTheWay, minus, plus;
    for (const CPlayer& o : op->m_Players) {
        if (!CTeam::IsAvailable(o)) continue;
        M3DXVector3 rel(o.m_Status.vPos.x - from.x, 0, o.m_Status.vPos.z - from.z);
        int toBall = CVectorHelper::Distance(rel.x, rel.z);
        if (toBall <= kBendFromBall) continue;
        // His nearest point on the pass must lie between the ball and the aim.
        int64_t along = int64_t(rel.x) * pass.x + int64_t(rel.z) * pass.z;
        if (along <= 0 || along >= len2) continue;
        // The foot of the perpendicular from the opponent to the pass. For a pass of (10000, 0)
        // and a man at (9000, 2000), along / len2 is 0.9, the foot is (9000, 0) and he stands 2000
        // from the line.
        M3DXVector3 foot(static_cast<int>(pass.x * along / len2), 0, static_cast<int>(pass.z * along / len2));
        int line = CVectorHelper::Distance(rel.x - foot.x, rel.z - foot.z);
        if (line < kInTheWay) {
            // The first such man in list order ends the scan.
            inTheWay = {line, toBall};
            break;
        }
        if (line >= kNearTheLine) continue;
        bool onMinus = CVectorHelper::DegreeDiff(passAngle, CVectorHelper::DegreeFromCoordinate(rel.x, rel.z)) < 0;
        Near& side = onMinus ? minus : plus;
        // Each side keeps the opponent closest to the line.
        if (side.line < 0 || line < side.line) side = {line, toBall};
    }
    int turn = 0;
    // The angle that clears 3600 sideways at the opponent's distance: about 20 degrees at 10000,
    // and less the farther he is.
    auto width = [](const Near& n) { return static_cast<int>(FX_Atan2Idx(kBendWidth, n.ball)); };
    if (inTheWay.line >= 0 && receiver) {
        // Around him on the side the receiver runs to, else the side the team attacks, else either.
        int passDir = CVectorHelper::DirFromDegree(passAngle);
        // Only the sign counts. Straight along or straight against the pass (0, 8 or -8) gives no
        // side, so the next choice is tried.
        int k = CVectorHelper::DirDiff(passDir, receiver->m_Status.nDirection);
        if (k == 0 || k == 8 || k == -8) {
            int attack = p->m_pMyTeam && p->m_pMyTeam->m_nAttackDirection > 0 ? 4 : 12;
            k = CVectorHelper::DirDiff(passDir, attack);
        }
        int sign = k < 0 ? -1 : 1;
        if (k == 0 || k == 8 || k == -8) sign = MathKV::Random(0, 100) % 2 ? 1 : -1;
        turn = sign * width(inTheWay);
    } else if (inTheWay.line >= 0) {
        if (plus.line < 0) turn = width(inTheWay);
    } else if (minus.line >= 0 && plus.line < 0) {
        // A man on the minus side turns the pass to plus, and the reverse below. With men near the
        // line on both sides turn stays 0 and the pass keeps its course.
        turn = width(minus);
    } else if (plus.line >= 0 && minus.line < 0) {
        turn = -width(plus);
    }
    if (!turn) return;
    CVectorHelper vh;
    // Turning the vector about the ball keeps the pass as long as it was.
    M3DXVector3 bent = vh.Vec3FromVecAndDegree(pass, turn);
    *aim = M3DXVector3(from.x + bent.x, 0, from.z + bent.z);
}
