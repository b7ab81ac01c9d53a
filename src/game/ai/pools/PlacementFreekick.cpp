/*
 * Sets up and takes the kick after a foul or an offside. On the kicking side member 0 becomes the
 * taker at the ball; on the other side the first nWallSize members form the wall, and the
 * remaining players are placed from the formation around a common reference point. While the
 * placement is READY, Update keeps the attackers onside and turns idle members to the ball.
 * OnPlacementStateChange then lets a computer taker decide and kick at DONE, and has the wall
 * react at LEAVING. The two teams' pools meet through the shared status, which holds the spot, the
 * taker and the wall size.
 */
#include "game/ai/pools/PlacementFreekick.h"
#include <algorithm>
#include <cstdlib>
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_Fool.h"
#include "game/ai/commands/PlayerCmd_LongPass.h"
#include "game/ai/commands/PlayerCmd_RunTo.h"
#include "game/ai/commands/PlayerCmd_Shoot.h"
#include "game/ai/commands/PlayerCmd_ShortPass.h"
#include "game/ai/pools/DribblePool.h"
#include "game/ai/pools/FormationPool.h"
#include "game/ai/pools/PlacementSupport.h"
#include "system/MathKV.h"

using namespace PlacementSupport;

namespace {

const int kCell = 256;
const int kGoalLineCells = 520, kPostSideCells = 40;
const int kWallJumpChance = 5001;  // of 10,000: a wall member jumps as the kick is struck
const int kShotWindow = 900;       // angle units of open goal a direct shot needs
const int kBehindTaker = 21845;    // a third of a turn
// Wall stances (the FOOL reactions): set up, then jumping or holding as the kick is struck.
enum {
    WALL_STAND = 10,
    WALL_STAND_JUMPER = 11,
    WALL_HOLD = 12,
    WALL_HOLD_JUMPER = 13,
    WALL_JUMP = 14,
    WALL_JUMP_JUMPER = 15
};

void GiveWallStance(CPlayer* p, int kind) {
    _FoolCmdParam start = {0, nullptr, 1, kind, 0, 0, 0};
    p->SetCommand(PLAYER_COMMAND_FOOL, &start);
}

// nBallAngle points from the player to the ball; half a turn more, wrapped to 16 bits, gives the
// way from the ball to him.
int AngleFromBall(const CPlayer* p) { return (p->m_Status.nBallAngle + CVectorHelper::ANGLE_HALF_TURN) & 0xFFFF; }

}  // namespace

bool CPlacementFreekick::InFreeKickState() const {
    const _TeamShareStatus* ss = Status();
    return ss && (ss->nMatchState == MATCH_STATE_OFFSIDE || ss->nMatchState == MATCH_STATE_FREEKICK);
}

CTeam* CPlacementFreekick::KickingSide() const {
    const _TeamShareStatus* ss = Status();
    // The recorded set-piece side comes first, so both teams' pools work out the same goal and
    // reference point.
    if (ss && ss->pSetPieceSide) return ss->pSetPieceSide;
    return m_bAttacking ? m_pTeam : m_pTeam->m_pOpTeam;
}

void CPlacementFreekick::OnInitializeAction() {
    _TeamShareStatus* ss = Status();
    if (!ss) return;
    m_bAttacking = IsActingSide() ? 1 : 0;
    m_pTaker = nullptr;
    // Done before the match state is checked, so it also applies when the rest of the set-up is
    // skipped.
    if (!m_bAttacking) m_pTeam->PunishPlayer(m_pTeam->m_nLastCardSlot);
    if (!InFreeKickState()) return;
    m_pTeam->m_nAttackFlag = m_bAttacking ? 1 : -1;
    if (m_bAttacking && ss->pFootBall) ss->pFootBall->PutDownFootball(ss->nSpotX, ss->nSpotZ);
    if (m_bAttacking) {
        m_pTaker = GetMember(0);
        // Shared so that SetPosition and Update on either side leave him out.
        if (m_pTaker) ss->pSetPieceTaker = m_pTaker;
    }
    std::fill(m_nJumpKind, m_nJumpKind + MAX_WALL, 0);
    InitializePositionGrid();
    m_pTeam->SetGridValue(m_pTeam->PosToGrid(ss->nSpotX), m_pTeam->PosToGrid(ss->nSpotZ), 0, 3, -1, false);
    if (m_bAttacking && m_pTaker) {
        m_pTaker->GetBall();
        if (OutsideCareerHero(m_pTeam)) SetPlayerInputHandle(m_pTaker);
        GivePlacement(m_pTaker, ss->nSpotX, ss->nSpotZ, 0);
    }
    // The wall comes from this pool's first members; SetPosition recognises them by that order and
    // leaves them standing.
    if (!m_bAttacking && GetCount() > 0) BuildWall();
    SetPosition();
}

// The centre is really the first man's place: WALL_DISTANCE from the ball on the line to the post
// on the spot's side. With nSpotZ = 5120 that post is at z = 40 * 256 = 10240. The others stand
// from there toward the middle of the goal.
void CPlacementFreekick::GetWallGeometry(M3DXVector3* centre, int* wallDir, int* facing) const {
    const _TeamShareStatus* ss = Status();
    const int h = ss->nSpotZ > 0 ? kPostSideCells : -kPostSideCells;
    const int goalX = KickingSide()->ConvertPos(kGoalLineCells) * kCell;
    CVectorHelper vh;
    M3DXVector3 along = vh.Vec3FromCoordinateAndLen(WALL_DISTANCE, goalX - ss->nSpotX, h * kCell - ss->nSpotZ);
    *centre = M3DXVector3(ss->nSpotX + along.x, 0, ss->nSpotZ + along.z);
    int t = CVectorHelper::DegreeFromCoordinate(ss->nSpotX - centre->x, ss->nSpotZ - centre->z);
    // Directions count 16 to a turn, so four are a quarter, and the mask wraps the sum: 14 + 4 =
    // 18 becomes 2.
    int u = CVectorHelper::DirFromDegree(t);
    // A quarter turn, so that the wall runs from the post's line toward the middle of the goal.
    int l = (m_pTeam->m_nAttackDirection > 0 ? 4 : -4) * (h > 0 ? -1 : 1);
    *wallDir = (u + l) & 15;
    *facing = t;
}

void CPlacementFreekick::BuildWall() {
    _TeamShareStatus* ss = Status();
    M3DXVector3 centre;
    int wallDir = 0, facing = 0;
    GetWallGeometry(&centre, &wallDir, &facing);
    const int u = CVectorHelper::DirFromDegree(facing);
    // Clamped to MAX_WALL, the number of entries in m_nJumpKind; SetPosition, Update and
    // WallReacts use the same bounds, so they agree on who is in the wall.
    const int size = std::min<int>(std::max(ss->nWallSize, 0), MAX_WALL);
    CVectorHelper vh;
    for (int i = 0; i < size && i < GetCount(); ++i) {
        CPlayer* p = GetMember(i);
        ResetPlayer(p);
        // Man 0 gets no offset and so covers the line to the post itself.
        M3DXVector3 step = vh.Vec3FromDirAndLen(WALL_SPACING * i, wallDir);
        M3DXVector3 at(centre.x + step.x, 0, centre.z + step.z);
        p->SetPosition(&at);
        p->m_Status.vDest = at;
        p->m_Status.nDirection = static_cast<int16_t>(u);
        p->m_Status.nFacing = static_cast<uint16_t>(facing);
        // This draw picks the stance family and is remembered; whether he jumps is drawn again in
        // WallReacts.
        m_nJumpKind[i] = MathKV::Random(10000) < kWallJumpChance ? WALL_STAND_JUMPER : WALL_STAND;
        GiveWallStance(p, m_nJumpKind[i]);
    }
}

M3DXVector3 CPlacementFreekick::GetReferencePoint() const {
    const _TeamShareStatus* ss = Status();
    const CTeam* kicking = KickingSide();
    int x = kicking->ConvertPos(ss->nSpotX);
    // Worked out in the kicking side's direction, where plus is toward the goal attacked: -30000
    // becomes 34000, 40000 becomes 65600 and 70000 becomes 116080, each before the clamp.
    // ConvertPos then turns the result back to pitch coordinates.
    x += x < 0 ? 64000 : x >= 67840 ? 46080 : 25600;
    x = std::max(-static_cast<int>(MAX_REFERENCE_X), std::min(static_cast<int>(MAX_REFERENCE_X), x));
    return M3DXVector3(kicking->ConvertPos(x), 0, ss->nSpotZ);
}

void CPlacementFreekick::SetPosition() {
    _TeamShareStatus* ss = Status();
    auto* formation = static_cast<CFormationPool*>(m_pTeam->GetPool(AI_POOL_FORMATION));
    const M3DXVector3 ref = GetReferencePoint();
    const int wall = m_bAttacking ? 0 : std::min<int>(std::max(ss->nWallSize, 0), MAX_WALL);
    // Starts at slot 1, because the keeper is put on his line at the end.
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (!CTeam::IsAvailable(*p) || p == ss->pSetPieceTaker) continue;
        bool inWall = false;
        for (int k = 0; k < wall && k < GetCount(); ++k) inWall |= GetMember(k) == p;
        if (inWall) continue;
        ResetPlayer(p);
        _FormationEntry entry;
        M3DXVector3 at = formation->GetMyPosition(p, &entry, ref);
        p->SetPosition(&at);
        SelectPosition(p, true);
        // Copied from vPos and not from the formation place, so that a shift made by
        // SelectPosition is kept and he does not run back.
        p->m_Status.vDest = p->m_Status.vPos;
    }
    PutKeeperOnGoalLine(m_pTeam);
}

void CPlacementFreekick::Update() {
    _TeamShareStatus* ss = Status();
    if (!ss) return;
    if (!InFreeKickState()) {
        Clean();
        return;
    }
    if (ss->nPlacementState != PLACEMENT_READY) return;
    if (m_pTeam->m_nAttackFlag == 1) HoldBehindOffsideLine();
    const int wall = m_bAttacking ? 0 : std::min<int>(std::max(ss->nWallSize, 0), MAX_WALL);
    // Starts after the wall, whose men must keep their stance; players on the move and the taker
    // are not turned either.
    for (int i = wall; i < GetCount(); ++i)
        if (!IsMoving(GetMember(i)) && GetMember(i) != ss->pSetPieceTaker) FaceBall(GetMember(i));
}

void CPlacementFreekick::HoldBehindOffsideLine() {
    _TeamShareStatus* ss = Status();
    CTeam* op = m_pTeam->m_pOpTeam;
    if (!op) return;
    int line = -CFootBall::GOAL_LINE_X;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer* q = op->GetPlayer(i);
        // Measured in this team's attacking direction, the largest x belongs to the opponents'
        // deepest outfield player: 30000, 45000 and 41000 give a line of 45000.
        if (CTeam::IsAvailable(*q)) line = std::max(line, m_pTeam->ConvertPos(q->m_Status.vPos.x));
    }
    m_pTeam->m_nOffsideLine = m_pTeam->ConvertPos(line);
    auto* formation = static_cast<CFormationPool*>(m_pTeam->GetPool(AI_POOL_FORMATION));
    const M3DXVector3 ref = GetReferencePoint();
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        // A player already moving is passed over, so his run is not ordered afresh at every
        // update.
        if (!CTeam::IsAvailable(*p) || p == ss->pSetPieceTaker || IsMoving(p)) continue;
        // Level with the line is allowed; at 45000 a player on 44000 stays and one on 47000 goes
        // back to his formation place.
        if (m_pTeam->ConvertPos(p->m_Status.vPos.x) <= line) continue;
        _FormationEntry entry;
        _RunToCmdParam run = {0, 0, 1, formation->GetMyPosition(p, &entry, ref)};
        p->SetCommand(PLAYER_COMMAND_RUNTO, &run);
    }
}

void CPlacementFreekick::OnPlacementStateChange() {
    _TeamShareStatus* ss = Status();
    if (!InFreeKickState()) return;
    if (ss->nPlacementState == PLACEMENT_DONE && m_bAttacking) {
        CPlayer* taker = ss->pSetPieceTaker;
        // A taker who is not the computer's gets no command here.
        if (taker && taker->m_pMyTeam == m_pTeam && ComputerTakes(taker)) {
            // DoDecision and TakeKick both work from m_pTaker, so it follows the shared taker
            // first.
            m_pTaker = taker;
            TakeKick(DoDecision());
        }
    } else if (ss->nPlacementState == PLACEMENT_LEAVING && !m_bAttacking) {
        WallReacts();
    }
}

void CPlacementFreekick::WallReacts() {
    const int size = std::min<int>(std::max(Status()->nWallSize, 0), MAX_WALL);
    for (int i = 0; i < size && i < GetCount(); ++i) {
        bool jumper = m_nJumpKind[i] == WALL_STAND_JUMPER;
        // A second draw, jump or hold at about even odds, within the stance family he was set up
        // in: 11 becomes 15 or 13, and 10 becomes 14 or 12.
        int kind = MathKV::Random(10000) > 5000 ? (jumper ? WALL_JUMP_JUMPER : WALL_JUMP)
                                                : (jumper ? WALL_HOLD_JUMPER : WALL_HOLD);
        GiveWallStance(GetMember(i), kind);
    }
}

M3DXVector3 CPlacementFreekick::GetDirectShotTarget() const {
    const CPlayer* taker = m_pTaker;
    int sign = taker->m_Status.vPos.z > 0 ? 1 : -1;
    // Aims on the side the taker stands on, wider the better ability 17 is: a value of 80 gives
    // 910 * 10240 / 1000 = 9318, just inside the post at 10240.
    int z = (taker->Ability(17) * 4 + 590) * sign * 10240 / 1000;
    // At the lower difficulties a team without human input aims anywhere between the posts
    // instead.
    if (GetDifficult() <= 2 && !m_pTeam->HasHumanInput()) z = MathKV::Random(10240, -10240);
    return M3DXVector3(m_pTeam->ConvertPos(CFootBall::GOAL_LINE_X), 0, z);
}

void CPlacementFreekick::TakeKick(const _CPUDecision& d) {
    if (!m_pTaker) return;
    // He runs up from where his placement state stood him; the kick commands meet the still ball.
    if (d.nKind == CPU_DECISION_SHOT) {
        M3DXVector3 target = GetDirectShotTarget();
        M3DXVector3 dir(target.x - m_pTaker->m_Status.vPos.x, 0, target.z - m_pTaker->m_Status.vPos.z);
        m_pTaker->CovertShootDirToDest(&dir);
        // The power was worked out by DoDecision when it entered the shot, so the decision has to
        // come first.
        _ShootCmdParam start = {0, dir, m_nShotPower};
        m_pTaker->SetCommand(PLAYER_COMMAND_SHOOT, &start);
    } else if (d.nKind == CPU_DECISION_LONG_PASS) {
        _LongPassCmdParam start = {d.pTarget, d.vPoint, 0};
        m_pTaker->SetCommand(PLAYER_COMMAND_LONGPASS, &start);
    } else {
        _ShortPassCmdParam start = {d.pTarget, d.vPoint};
        m_pTaker->SetCommand(PLAYER_COMMAND_SHORTPASS, &start);
    }
}

_CPUDecision CPlacementFreekick::DoDecision() {
    _TeamShareStatus* ss = Status();
    // One entry per slot; the taker's own slot holds the shot, the others a pass to that player.
    _CPUDecision list[CTeam::PLAYER_COUNT];
    CPlayer* taker = m_pTaker;
    auto* dribble = static_cast<CDribblePool*>(m_pTeam->GetPool(AI_POOL_DRIBBLE));
    const int takerX = m_pTeam->ConvertPos(taker->m_Status.vPos.x);
    const int takerCell = m_pTeam->PosToGrid(taker->m_Status.vPos.x);
    bool shot = false;
    int ownScore = 0;
    if (!m_pTeam->IsPlayerInDefenceSide(taker)) {
        int lo = 0, hi = 0;
        dribble->CheckShootAngle(taker, &lo, &hi);
        int window = hi - lo;
        if (window >= kShotWindow && (takerX < -44800 || takerX > 45055)) {
            shot = true;
            // Whole windows count: 2000 / 900 is 2, which scores 2 * 240 * 4 = 1920.
            ownScore = window / kShotWindow * 240 * 4;
            // In cells, m grows with the distance from the goal line and from the middle. At x =
            // 102400, z = 25600 it is 100 - 400 + 528 = 228, so a free kick gets 168 / 8 + 20 = 41
            // and an offside kick 168 / 6 + 20 = 48.
            int m = std::abs(taker->m_Status.vPos.z) / 256 - std::abs(taker->m_Status.vPos.x) / 256 + 528;
            int p = 20;
            if (m >= 61) {
                p = (m - 60) / (ss->nMatchState == MATCH_STATE_FREEKICK ? 8 : 6) + 20;
                if (p > 75) p = MathKV::Random(60, 78);
            }
            m_nShotPower = p;
            _CPUDecision& own = list[taker->m_nPosIndex];
            own.nKind = CPU_DECISION_SHOT;
            own.nScore = ownScore;
        }
    }
    const bool spotInOwnHalf = m_pTeam->ConvertPos(ss->nSpotX) < 0;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (!CTeam::IsAvailable(*p) || p == taker) continue;
        const int dist = p->m_Status.nBallDist;
        const int x = m_pTeam->ConvertPos(p->m_Status.vPos.x);
        // Between 46081 and 92159 both kinds of pass are scored and compete below.
        int s = dist >= 10753 && dist <= 92159 ? dribble->GetShortPassScore(p, -1) : 0;
        int l = dist >= 46081 && dist <= 140799 ? dribble->GetLongPassScore(p, -1) : 0;
        // From the own half, long balls to players well upfield are favoured.
        if (spotInOwnHalf && x > 25600) l *= 4;
        if (shot) s *= 2, l *= 2;
        // The taker's angle to the ball is the way he will kick, so players more than a third of a
        // turn off it are ruled out.
        if (std::abs(CVectorHelper::DegreeDiff(AngleFromBall(p), taker->m_Status.nBallAngle)) > kBehindTaker) s = l = 0;
        const int cell = m_pTeam->PosToGrid(p->m_Status.vPos.x);
        // Halves the scores of players in the other half or nearer the halfway line than the
        // taker.
        if ((cell < 0) != (takerCell < 0) || std::abs(cell) < std::abs(takerCell)) s /= 2, l /= 2;
        if (s + l <= 0) continue;
        // Picks in proportion to the scores: 300 against 100 goes short about three times in four.
        bool shortPass = MathKV::Random(s + l) < s;
        _CPUDecision& d = list[i];
        d.nKind = shortPass ? CPU_DECISION_SHORT_PASS : CPU_DECISION_LONG_PASS;
        d.nScore = shortPass ? s : l;
        if (x < 25600) d.nScore /= 2;
        d.pTarget = p;
        d.vPoint = p->m_Status.vPos;
    }
    int chosen = dribble->SelectOneDecision(list, CTeam::PLAYER_COUNT, ownScore / 4, 0);
    // A negative index means no entry was chosen; the nearest available team-mate then gets a
    // short pass, whatever he scored.
    if (chosen >= 0) return list[chosen];
    _CPUDecision fallback;
    fallback.nKind = CPU_DECISION_SHORT_PASS;
    fallback.nScore = 100;
    int best = 0;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (!CTeam::IsAvailable(*p) || p == taker) continue;
        int d = CVectorHelper::Distance(p->m_Status.vPos.x - ss->nSpotX, p->m_Status.vPos.z - ss->nSpotZ);
        // The first candidate is taken whatever his distance, so the starting value of best does
        // not matter.
        if (!fallback.pTarget || d < best) fallback.pTarget = p, best = d;
    }
    if (fallback.pTarget) fallback.vPoint = fallback.pTarget->m_Status.vPos;
    return fallback;
}
