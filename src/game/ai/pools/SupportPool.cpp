/*
 * Moves attackers without the ball into places where they can be passed to. GetSupportType picks a
 * task from the ball's third, the player's position and his distance from the ball; Add stores a
 * task under his pitch slot, and Update advances it by small steps that each wait on a player
 * command. Forward runs and stops end by leaving the pool, while seeking space repeats until
 * something else removes the player. Parameters are indexed by slot and members by join order, so
 * the two indexes must not be mixed.
 */
#include "game/ai/pools/SupportPool.h"
#include <algorithm>
#include <cstdlib>
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "system/MathKV.h"

// clang-format off
const uint8_t CSupportPool::stSupportDecide[3][7][4] = {
    // own third
    {{0, 5, 4, 1}, {0, 3, 3, 1}, {0, 3, 3, 3}, {0, 2, 3, 3}, {0, 5, 6, 1}, {0, 5, 1, 1}, {0, 0, 3, 3}},
    // middle third
    {{0, 5, 4, 1}, {0, 10, 4, 1}, {0, 2, 4, 4}, {0, 3, 3, 3}, {0, 4, 6, 1}, {0, 3, 4, 4}, {0, 0, 3, 3}},
    // attacking third
    {{0, 4, 6, 1}, {0, 7, 4, 6}, {0, 10, 4, 4}, {0, 3, 3, 3}, {0, 4, 6, 1}, {0, 3, 5, 4}, {0, 0, 3, 3}},
};
// clang-format on

namespace {

int Dist(const M3DXVector3& a, const M3DXVector3& b) { return CVectorHelper::Distance(a.x - b.x, a.z - b.z); }

// The class of a detail position flag of the formation: 0..6.
int PositionClass(int flag) {
    // Flags not listed fall into class 6, which GetSupportType may still turn into class 0.
    switch (flag) {
        case 8192: return 0;
        case 4096: return 1;
        case 512: return 2;
        case 64: return 3;
        case 128:
        case 256:
        case 1024:
        case 2048: return 4;
        case 2:
        case 4:
        case 16:
        case 32: return 5;
        default: return 6;
    }
}

// Limits belong to the nearer class: 86016 gives 1 and 86017 gives 0. The first column of the
// decision table is zero throughout, so a player in class 0 gets no task from it.
int DistanceClass(int d) { return d > 86016 ? 0 : d > 43008 ? 1 : d > 21504 ? 2 : 3; }

void TurnToBall(CPlayer* p) {
    int dir = p->m_Status.nBallDir;
    p->SetCommand(PLAYER_COMMAND_TURNON, &dir);
}

void Wait(CPlayer* p, int frames) { p->SetCommand(PLAYER_COMMAND_WAIT, &frames); }

}  // namespace

int CSupportPool::Add(int slot, int type) {
    CPlayer* p = m_pTeam ? m_pTeam->GetPlayer(slot) : nullptr;
    if (!p) return 0;
    if (type == RUN_FORWARD) {
        // Directions 4 and 12 are the two attacking ways. Facing 5 while attacking towards 4 keeps
        // the forward run; facing 6 is two steps off and becomes seeking space, as does a start
        // beyond 92160 in the side's own frame.
        int attack = m_pTeam->m_nAttackDirection > 0 ? 4 : 12;
        int facing = CVectorHelper::DirFromDegree(p->m_Status.nFacing);
        if (m_pTeam->ConvertPos(p->m_Status.vPos.x) > 92160 || std::abs(CVectorHelper::DirDiff(facing, attack)) > 1)
            type = SEEK_SPACE;
    }
    // The base pool is asked only for newcomers, and a refusal leaves the slot's parameters
    // untouched.
    if (!IsMember(p) && !CAIPool::Add(slot)) return 0;
    _SupportParam& m = m_Param[slot];
    m.nType = static_cast<uint8_t>(type);
    m.nSubStep = 0;
    m.nCounter = 0;
    // The rest may be zero or negative, which means no wait: difficulty 2 gives -10, difficulty 5
    // gives 5. The extra 15 below is added to that figure, so -10 becomes a wait of 5 updates.
    m.nDelay = RestDelay();
    if (type == RUN_FORWARD && MathKV::Random(100 - p->Ability(0)) < 20) m.nDelay += 15;
    return 1;
}

int CSupportPool::DecodeSupportCode(int code) {
    // Codes 1 to 3 name a task outright and 4 to 10 draw between two tasks, so asking twice with
    // the same code can give different answers.
    switch (code) {
        case 1: return RUN_FORWARD;
        case 2: return SEEK_SPACE_NEAR;
        case 3: return SEEK_SPACE;
        case 4: return MathKV::Random(10) < 5 ? RUN_FORWARD : SEEK_SPACE;
        case 5: return MathKV::Random(10) > 2 ? SEEK_SPACE : RUN_FORWARD;
        case 6: return MathKV::Random(10) > 6 ? SEEK_SPACE : RUN_FORWARD;
        case 7: return MathKV::Random(10) >= 5 ? SEEK_SPACE_NEAR : RUN_FORWARD;
        case 8: return MathKV::Random(10) >= 3 ? SEEK_SPACE_NEAR : RUN_FORWARD;
        case 9: return MathKV::Random(10) >= 7 ? SEEK_SPACE_NEAR : RUN_FORWARD;
        case 10: return MathKV::Random(10) > 4 ? SEEK_SPACE : SEEK_SPACE_NEAR;
        default: return NONE;
    }
}

int CSupportPool::GetSupportType(int slot) {
    CPlayer* p = m_pTeam->GetPlayer(slot);
    CFootBall* ball = m_pTeam->m_pShareStatus ? m_pTeam->m_pShareStatus->pFootBall : nullptr;
    if (!p || !ball) return NONE;
    // This skill overrides the table, so he runs forward however far away the ball is.
    if (p->m_pDataBase && p->m_pDataBase->m_nSkills[0]) return RUN_FORWARD;
    int cls = PositionClass(CTeamManager::GetPlayerDetailPos(slot, m_pTeam->GetFormation()));
    if (cls == 6 && !m_pTeam->IsPlayerInDefenceSide(p)) cls = 0;
    int bx = m_pTeam->ConvertPos(ball->m_vPos.x);
    // The ball is measured in the side's own frame. At 60000 it is in third 2; a class 1 player
    // 30000 from it has distance class 2, which reads code 4 and draws between running forward and
    // seeking space.
    int third = bx < -54066 ? 0 : bx <= 54067 ? 1 : 2;
    return DecodeSupportCode(stSupportDecide[third][cls][DistanceClass(p->m_Status.nBallDist)]);
}

M3DXVector3 CSupportPool::GetSupportPostion(int slot) {
    CPlayer* p = m_pTeam->GetPlayer(slot);
    M3DXVector3 at;
    // Any type other than RUN_FORWARD seeks space, so the slot's type must be set before the call.
    if (m_Param[slot].nType == RUN_FORWARD)
        at = p->m_Status.vPos + M3DXVector3(m_pTeam->ConvertPos(30000), 0, 0);
    else
        at = GetBestSeekPosition(slot, m_Param[slot].nType == SEEK_SPACE_NEAR);
    if (at.x > 134656) at.x = 134912;
    if (at.x < -134656) at.x = -134912;
    if (at.z > 85504) at.z = 84736;
    if (at.z < -85504) at.z = -84736;
    int offside = m_pTeam->ConvertPos(m_pTeam->m_nOffsideLine);
    // Both values are compared in the side's own frame, where larger is farther forward, and the
    // result is turned back to the pitch. This comes after the edge limits, so either kind of
    // target ends no farther forward than the offside line.
    if (m_pTeam->ConvertPos(at.x) > offside) at.x = m_pTeam->ConvertPos(offside);
    at.y = 0;
    return at;
}

// Tries three bearings and three distances around the ball and strikes out points that fail a
// test. The ball must exist, as it is read unchecked; Update makes sure of that before any member
// is driven.
M3DXVector3 CSupportPool::GetBestSeekPosition(int slot, bool near) {
    CTeam* team = m_pTeam;
    _TeamShareStatus* ss = team->m_pShareStatus;
    CPlayer* p = team->GetPlayer(slot);
    const M3DXVector3 ball(ss->pFootBall->m_vPos.x, 0, ss->pFootBall->m_vPos.z);
    M3DXVector3 own = p->m_Status.vPos;
    own.y = 0;
    int angle = CVectorHelper::DegreeFromCoordinate(own.x - ball.x, own.z - ball.z);
    int dist = Dist(own, ball);
    CVectorHelper vh;
    if (near || dist < 21504) {
        // A player too close is treated as if he stood 32256 out on the same bearing: from 15000
        // away, his candidates lie at 27256, 32256 and 37256. From here on, own is that assumed
        // point and not his real position.
        dist = 32256;
        own = ball + vh.Vec3FromDegreeAndLen(dist, angle);
    }
    // His target cell in the formation is the anchor: candidates are compared with it so that he
    // does not drift far from his place.
    M3DXVector3 spot =
        team->ToPitch(M3DXVector3(p->m_Status.nTargetCellX * FORM_CELL, 0, p->m_Status.nTargetCellZ * FORM_CELL));
    int spotAngle = CVectorHelper::DegreeFromCoordinate(spot.x - ball.x, spot.z - ball.z);
    int ownTurn = std::abs(CVectorHelper::DegreeDiff(angle, spotAngle));
    int ownToSpot = Dist(own, spot);
    CPlayer* owner = ss->pBallOwner;
    M3DXVector3 candidates[9];
    int n = 0;
    for (int a = -1; a <= 1; ++a) {
        // Masking wraps a bearing that falls below zero or passes a full circle.
        int ca = (angle + a * 3000) & CVectorHelper::ANGLE_MASK;
        for (int r = -1; r <= 1; ++r) {
            int cd = std::max(dist + r * 5000, 0);
            M3DXVector3 c = a == 0 && r == 0 ? own : ball + vh.Vec3FromDegreeAndLen(cd, ca);
            // An opponent in the way out there.
            int band = r == 1 ? 7500 : 2500;
            bool blocked = false;
            for (int k = 0; team->m_pOpTeam && k < CTeam::PLAYER_COUNT && !blocked; ++k) {
                const CPlayer& o = team->m_pOpTeam->m_Players[k];
                // The sector starts at the ball and reaches past the candidate, by 7500 on the
                // outer ring and 2500 on the others, so an opponent just behind the point blocks
                // it too.
                blocked = CTeam::IsAvailable(o) &&
                          team->IsPlayerInSector(ca, 1500, cd + band, &o, nullptr, nullptr, false, ball);
            }
            if (blocked) continue;
            if (owner) {
                int toC =
                    CVectorHelper::DegreeFromCoordinate(c.x - owner->m_Status.vPos.x, c.z - owner->m_Status.vPos.z);
                // Points too far off the ball owner's facing are dropped. With no owner this test
                // is skipped.
                if (std::abs(CVectorHelper::DegreeDiff(owner->m_Status.nFacing, toC)) > 0x4000) continue;
            }
            // A candidate may be at most 15000 nearer to or farther from the formation place than
            // his own point is.
            if (std::abs(Dist(c, spot) - ownToSpot) > 15000) continue;
            if (std::abs(CVectorHelper::DegreeDiff(ca, spotAngle)) > ownTurn + 4000) continue;
            candidates[n++] = c;
        }
    }
    // Nothing left: he stays where he is, and nothing is drawn.
    if (n == 0) return p->m_Status.vPos;
    return candidates[n == 1 ? 0 : MathKV::Random(n - 1)];
}

void CSupportPool::UpdateOneSupporter(int slot) {
    CPlayer* p = m_pTeam->GetPlayer(slot);
    _SupportParam& m = m_Param[slot];
    // Only the task pauses during a rest; a command he is already carrying out is left alone.
    if (m.nDelay > 0) {
        m.nDelay--;
        return;
    }
    CFootBall* ball = m_pTeam->m_pShareStatus->pFootBall;
    bool done = p->IsCommandFinished();
    switch (m.nType) {
        case RUN_FORWARD:
            if (m.nSubStep == 0) {
                m.vTarget = GetSupportPostion(slot);
                _RunToCmdParam run = {RUNTO_BY_GAIT, RUNTO_GAIT_SPRINT, 1, m.vTarget};
                p->SetCommand(PLAYER_COMMAND_RUNTO, &run);
                m.nSubStep = 1;
            } else if (m.nSubStep == 1) {
                // The run counts as over when it finishes or when another command has replaced it;
                // either way he waits before leaving the pool.
                if (p->m_Status.nCommand != PLAYER_COMMAND_RUNTO || done) {
                    Wait(p, 10);
                    // Near the ball in x the target is worked out again on each update, because it
                    // depends on his position and the offside line. The run is altered only if the
                    // point really changed.
                    m.nSubStep = 2;
                } else if (std::abs(ball->m_vPos.x - p->m_Status.vPos.x) < 10000) {
                    M3DXVector3 at = GetSupportPostion(slot);
                    if (at != m.vTarget) p->m_CmdRunTo.ModifyDestination(m.vTarget = at);
                }
            } else if (done) {
                Remove(slot);
            }
            break;
        case SEEK_SPACE_NEAR:
        case SEEK_SPACE:
            if (m.nSubStep == 0) {
                TurnToBall(p);
                m.nSubStep = 1;
            } else if (done) {
                // Each finished command leads to the next: turn, run, turn back, wait 15. When
                // that wait ends no branch applies, the step goes from 4 to 5, and the cycle
                // restarts at 0 after a rest.
                if (m.nSubStep == 1) {
                    m.vTarget = GetSupportPostion(slot);
                    _RunToCmdParam run = {RUNTO_BY_GAIT, 0, 1, m.vTarget};
                    p->SetCommand(PLAYER_COMMAND_RUNTO, &run);
                } else if (m.nSubStep == 2) {
                    TurnToBall(p);
                } else if (m.nSubStep == 3) {
                    Wait(p, 15);
                }
                if (++m.nSubStep > 4) {
                    m.nSubStep = 0;
                    m.nDelay = RestDelay();
                }
            }
            break;
        case STOP:
            if (m.nSubStep == 0) {
                // Ten updates pass before he turns to the ball, and he leaves only once the turn
                // is done and his speed is zero.
                if (++m.nCounter >= 10) {
                    TurnToBall(p);
                    m.nSubStep = 1;
                }
            } else if (done && p->m_Status.nSpeed == 0) {
                Remove(slot);
            }
            break;
        // A member without a task, such as one whose type is NONE, is dropped at once.
        default: Remove(slot); break;
    }
}

void CSupportPool::Update() {
    _TeamShareStatus* ss = m_pTeam ? m_pTeam->m_pShareStatus : nullptr;
    if (!ss || !ss->pFootBall || m_nCount == 0) return;
    if (ss->pFootBall->m_bCaptured) {
        // A ball held in hands ends all support. Removal shortens the list, so the first member is
        // taken until none is left.
        while (m_nCount > 0) {
            CPlayer* p = m_pMembers[0];
            if (p->m_Status.nCommand == PLAYER_COMMAND_PRESS) p->CancelCurrentCommand();
            Remove(p->m_nPosIndex);
        }
        return;
    }
    // Runs backwards because a step may remove its own player; going forwards would skip whoever
    // moved into the freed index.
    for (int i = m_nCount - 1; i >= 0; --i) UpdateOneSupporter(m_pMembers[i]->m_nPosIndex);
}
