/*
 * Lays out a throw-in for one side and keeps two possible receivers moving while the thrower
 * waits. Initialisation places the side's players, then on the throwing side gives the ball and
 * the throw-in command to member 0, so he must have joined the pool beforehand. After that each
 * update steers the first receiver towards the cell ahead of the thrower and takes the second
 * through a cycle of choosing, running and going back to the formation. That cycle's state is
 * static, and initialising either side's pool resets it.
 */
#include "game/ai/pools/PlacementThrowIn.h"
#include <algorithm>
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_RunTo.h"
#include "game/ai/commands/PlayerCmd_ThrowIn.h"
#include "game/ai/pools/FormationPool.h"
#include "game/ai/pools/PlacementSupport.h"
#include "system/MathKV.h"

CPlayer* CPlacementThrowIn::pRec = nullptr;
int CPlacementThrowIn::bSetRunto = 0;
M3DXVector3 CPlacementThrowIn::vecDest;

// Slot 0 is left out by starting at 1, and a skip of -1 matches nobody. The strict comparison lets
// the lower slot win when two players are equally far.
int CPlacementThrowIn::GetPlayerByDis(const M3DXVector3& at, int skip) const {
    int best = -1, bestDist = 0;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer* p = m_pTeam->GetPlayer(i);
        if (i == skip || !CTeam::IsAvailable(*p)) continue;
        if (p->m_Status.pAIPool && p->m_Status.pAIPool->GetType() == AI_POOL_THROWIN) continue;
        int d = DistanceTo(p, at);
        if (best < 0 || d < bestDist) best = i, bestDist = d;
    }
    return best;
}

void CPlacementThrowIn::OnInitializeAction() {
    _TeamShareStatus* ss = Status();
    if (!ss || !m_pTeam) return;
    SetAttackingSide(true);
    pRec = nullptr;
    bSetRunto = 0;
    m_pReceiver = nullptr;
    m_pTaker = m_bAttacking ? GetMember(0) : nullptr;
    // The whole side is placed before the thrower goes to the spot. The defending side has no
    // taker, so all its available players are placed and its work ends here.
    SetPositions();
    if (!m_bAttacking || !m_pTaker) return;
    M3DXVector3 spot = Spot();
    HandOverBall(m_pTaker);
    PlaceAt(m_pTaker, spot);
    int r = GetPlayerByDis(spot, -1);
    // The fallback slot may turn out to be the thrower himself. He still gets his command, but the
    // check below then leaves the side without a first receiver.
    if (r < 0) r = DEFAULT_RECEIVER;
    _ThrowInParam start = {r, spot};
    m_pTaker->SetCommand(PLAYER_COMMAND_THROWIN, &start);
    CPlayer* receiver = m_pTeam->GetPlayer(r);
    if (!receiver || receiver == m_pTaker) return;
    m_pReceiver = receiver;
    Add(r);
    ResetPlayer(receiver);
    M3DXVector3 ball = ss->pFootBall ? ss->pFootBall->m_vPos : spot;
    if (DistanceTo(receiver, ball) > NEAR_ENOUGH) {
        CVectorHelper vh;
        // The vector points from the ball to the receiver, so he keeps his bearing and only the
        // distance shrinks: from 20000 away he comes to 8000, while at 10000 he would not be moved
        // at all.
        M3DXVector3 back = vh.Vec3FromCoordinateAndLen(BROUGHT_TO, receiver->m_Status.vPos.x - ball.x,
                                                       receiver->m_Status.vPos.z - ball.z);
        // Measured from a ball that may lie out of play: the place is kept on the pitch.
        int z = std::min(std::max(ball.z + back.z, -CFootBall::TOUCH_LINE_Z), +CFootBall::TOUCH_LINE_Z);
        PlaceAt(receiver, M3DXVector3(ball.x + back.x, 0, z));
    }
    receiver->m_Status.vDest = receiver->m_Status.vPos;
}

void CPlacementThrowIn::SetPositions() {
    InitializePositionGrid();
    auto* formation = static_cast<CFormationPool*>(m_pTeam->GetPool(AI_POOL_FORMATION));
    M3DXVector3 spot = Spot();
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (!CTeam::IsAvailable(*p) || p == m_pTaker) continue;
        // The keeper needs no formation, so he is placed even when that pool is absent; the
        // outfield players then stay where they stand.
        if (p->IsGK()) {
            PlaceAt(p, OwnGoalCentre());
            continue;
        }
        if (!formation) continue;
        _FormationEntry entry = {};
        PlaceAt(p, formation->GetMyPosition(p, &entry, spot));
        SelectPosition(p, true);
        p->m_Status.vDest = p->m_Status.vPos;
    }
}

// Needs a taker, whose facing is read here; Update checks for him first. Clamping keeps the cell
// within 16 columns and 10 rows of the centre when the thrower faces off the pitch.
void CPlacementThrowIn::WantedCell(int* cx, int* cz) const {
    CVectorHelper vh;
    M3DXVector3 ahead = Spot() + vh.Vec3FromDegreeAndLen(RECEIVER_AHEAD, m_pTaker->m_Status.nFacing);
    *cx = std::min(std::max(m_pTeam->PosToGrid(ahead.x), -16), 16);
    *cz = std::min(std::max(m_pTeam->PosToGrid(ahead.z), -10), 10);
}

void CPlacementThrowIn::UpdateReceiver() {
    CPlayer* r = m_pReceiver;
    if (!r || r->IsGK() || !IsMember(r)) return;
    int cx = 0, cz = 0;
    WantedCell(&cx, &cz);
    bool inCell = m_pTeam->PosToGrid(r->m_Status.vPos.x) == cx && m_pTeam->PosToGrid(r->m_Status.vPos.z) == cz;
    int command = r->m_Status.nCommand;
    if (inCell && (command == PLAYER_COMMAND_NONE || command == PLAYER_COMMAND_WAIT)) {
        PlacementSupport::FaceBall(r);
        return;
    }
    // A run already bound for the cell goes on.
    const M3DXVector3& dest = r->m_Status.vDest;
    if (command == PLAYER_COMMAND_RUNTO && m_pTeam->PosToGrid(dest.x) == cx && m_pTeam->PosToGrid(dest.z) == cz) return;
    int x = m_pTeam->GridToPosRandom(cx);
    int z = m_pTeam->GridToPosRandom(cz);
    _RunToCmdParam run = {0, 0, 1, M3DXVector3(x, 0, z)};
    // Storing the target here is what lets the test above recognise this run on later updates,
    // instead of drawing a new point each time.
    r->m_Status.vDest = run.vTarget;
    r->SetCommand(PLAYER_COMMAND_RUNTO, &run);
}

// Does one step per call: choose a player and his target, send him off once he stands waiting,
// then release him when he waits again. Clearing pRec at the end lets the next update choose
// afresh.
void CPlacementThrowIn::UpdateSecondReceiver() {
    if (!pRec) {
        M3DXVector3 point;
        CPlayer* rec = nullptr;
        m_pTaker->SelectPassPoint(m_pTaker->m_Status.nDirection, SELECTPASSPOINT_SHORTPASS, 100, &point, &rec);
        if (!rec || rec == m_pReceiver || rec == m_pTaker) return;
        pRec = rec;
        bSetRunto = 0;
        const M3DXVector3 ball =
            m_pTeam->m_pShareStatus->pFootBall ? m_pTeam->m_pShareStatus->pFootBall->m_vPos : Spot();
        int d = DistanceTo(rec, ball);
        int len = MathKV::Random(4000, 6000);
        // Under 8000 he moves away, from 30000 he comes closer, and only between them does a draw
        // decide. With the ball 5000 off in x, dx becomes -5000, and a length of 5000 leaves him
        // 10000 from it.
        bool away = d < 8000 || (d < 30000 && MathKV::Random(4) > 1);
        int dx = ball.x - rec->m_Status.vPos.x, dz = ball.z - rec->m_Status.vPos.z;
        if (away) dx = -dx, dz = -dz;
        CVectorHelper vh;
        vecDest = rec->m_Status.vPos + vh.Vec3FromCoordinateAndLen(len, dx, dz);
        return;
    }
    if (pRec->m_Status.nState != PLAYER_STATE_WAIT) return;
    if (bSetRunto) {
        pRec->m_nCommandLock = 6;
        m_pTeam->GetPool(AI_POOL_FORMATION)->Add(pRec->m_nPosIndex);
        pRec = nullptr;
        return;
    }
    // He leaves his present pool before the run, so that pool's updates no longer drive him as a
    // member.
    if (CAIPool* pool = pRec->m_Status.pAIPool) pool->Remove(pRec->m_nPosIndex);
    bool fast = GetDifficult() != 0 && !m_pTeam->HasHumanInput();
    _RunToCmdParam run = {fast ? 0 : 1, fast ? 0 : pRec->m_Status.nJogSpeed, 1, vecDest};
    pRec->SetCommand(PLAYER_COMMAND_RUNTO, &run);
    // The flag is set only if the command was accepted. After a refusal the same run is tried
    // again on the next update.
    if (pRec->m_Status.nCommand == PLAYER_COMMAND_RUNTO) bSetRunto = 1;
}

void CPlacementThrowIn::Update() {
    _TeamShareStatus* ss = Status();
    if (!ss || CleanUnlessState(MATCH_STATE_THROWIN, MATCH_STATE_THROWIN)) return;
    if (ss->nPlacementState != PLACEMENT_READY || !m_bAttacking || !m_pTaker) return;
    UpdateReceiver();
    UpdateSecondReceiver();
}
