/*
 * Resets both sides' contact values, then takes the players one at a time and, before entering a
 * player into the grid, pairs him with those already entered around him. A pair is therefore
 * handled at most once an update. For the pair, DoShove first works out contact and the slowed
 * speeds, then moves the bodies apart if they overlap. When the ball owner is in the pair he goes
 * in first, and DoShove relies on that. Positions change as the pass goes on, so later pairs
 * measure from bodies that earlier pairs have pushed.
 */
#include "game/ai/PlayerShove.h"
#include <cstdlib>
#include <cstring>
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"

namespace {

// The word 0x00070005 gives slot 5 for byte 0 and slot 7 for byte 2.
int SlotIn(uint32_t word, int byte) { return static_cast<int>((word >> (8 * byte)) & 0xFF); }

// The byte is cleared before the new slot is or-ed in, so an old slot leaves no bits behind and
// the other three bytes stay as they were.
void PutSlot(uint32_t& word, int byte, int slot) {
    word = (word & ~(0xFFu << (8 * byte))) | (static_cast<uint32_t>(slot & 0xFF) << (8 * byte));
}

// Moves p by len along the 16-bit angle a.
void MoveAlong(CPlayer* p, int a, int len) {
    if (len == 0) return;
    CVectorHelper vh;
    p->m_Status.vPos += vh.Vec3FromDegreeAndLen(len, a & CVectorHelper::ANGLE_MASK);
}

// The angle a player moves along: his velocity's, or his facing when still.
int MotionAngle(const CPlayer* p) {
    const M3DXVector3& v = p->m_Status.vVelocity;
    return v.x == 0 && v.z == 0 ? p->m_Status.nFacing : CVectorHelper::DegreeFromCoordinate(v.x, v.z);
}

bool OnPitch(const CPlayer* p) { return p && p->m_nControl != PLAYER_CONTROL_OFF; }

}  // namespace

void CPlayerShove::ShoveAll() {
    if (!m_pTeamManager) return;
    CTeam* teams = m_pTeamManager->m_Team;
    for (int s = 0; s < 2; ++s)
        for (CPlayer& p : teams[s].m_Players) {
            // DoShove writes these only for some pairs, so without the reset a slow-down would
            // outlast the contact that caused it. pContactPlayer is not cleared here.
            p.m_Status.bContact = 0;
            p.m_Status.nContactSpeed = p.m_Status.nTargetSpeed;
            p.m_Status.nSpeedFactor = 256;
        }
    std::memset(m_Grid, 0, sizeof m_Grid);
    CPlayer* owner = m_pTeamManager->m_ShareStatus.pBallOwner;
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            CPlayer* p = teams[s].GetPlayer(i);
            if (!OnPitch(p) || p->m_Status.nState == PLAYER_STATE_GK_SAVE) continue;
            // Each side keeps its cells in its own attacking frame; the grid is the pitch's.
            int sign = teams[s].m_nAttackDirection > 0 ? 1 : -1;
            // The offsets 16 and 10 move the pitch centre to the middle cell. A player at nGridX 5
            // whose side attacks the negative way gets -5 + 16 = 11, the same column as an
            // opponent at nGridX -5 in the other frame.
            int cx = p->m_Status.nGridX * sign + 16, cz = p->m_Status.nGridZ * sign + 10;
            if (cx < 0 || cx >= GRID_X || cz < 0 || cz >= GRID_Z) continue;
            // Cell (cx, cz) is stored at (cx + 1, cz + 1): the border keeps the nine cells around in
            // bounds. Most players have nobody around them, which one look at the nine settles.
            const uint32_t* r0 = m_Grid[cx] + cz;
            const uint32_t* r1 = m_Grid[cx + 1] + cz;
            const uint32_t* r2 = m_Grid[cx + 2] + cz;
            if (r0[0] | r0[1] | r0[2] | r1[0] | r1[1] | r1[2] | r2[0] | r2[1] | r2[2])
                ShoveNeighbours(p, owner, cx, cz);
            uint32_t& cell = m_Grid[cx + 1][cz + 1];
            int first = 2 * s, second = 2 * s + 1;
            if (!SlotIn(cell, first)) {
                PutSlot(cell, first, i);
            } else {
                // The first entry of a side in a cell stays; a later one replaces the second
                // unless that is the ball owner. Slots 3, 5 and 8 of side 0 entered in turn leave
                // 3 and 8, the word 0x0803.
                int held = SlotIn(cell, second);
                CPlayer* keeper = held ? teams[s].GetPlayer(held) : nullptr;
                if (!keeper || keeper != owner) PutSlot(cell, second, i);
            }
        }
    }
}

void CPlayerShove::ShoveNeighbours(CPlayer* p, CPlayer* owner, int cx, int cz) {
    CTeam* teams = m_pTeamManager->m_Team;
    for (int x = cx; x <= cx + 2; ++x) {
        for (int z = cz; z <= cz + 2; ++z) {
            const uint32_t word = m_Grid[x][z];
            if (!word) continue;
            for (int byte = 0; byte < 4; ++byte) {
                int slot = SlotIn(word, byte);
                if (!slot) continue;
                // Bytes 0 and 1 give team 0, bytes 2 and 3 team 1.
                CPlayer* other = teams[byte / 2].GetPlayer(slot);
                if (!other || other == p) continue;
                if (owner == p || owner == other) {
                    CPlayer* mate = owner == p ? other : p;
                    bool rival = mate->m_pMyTeam != owner->m_pMyTeam;
                    DoShove(owner, mate, rival ? SHOVE_OWNER_RIVAL : SHOVE_OWNER_MATE, 0);
                } else {
                    DoShove(other, p, SHOVE_NO_OWNER, 0);
                }
            }
        }
    }
}

void CPlayerShove::DoShove(CPlayer* a, CPlayer* b, _SHOVE_TYPE type, int) {
    if (!OnPitch(a) || !OnPitch(b)) return;
    int actA = a->m_Anim.nAction, actB = b->m_Anim.nAction;
    if ((actA == 119 || actA == 120) && (actB == 119 || actB == 120)) return;
    _PlayerStatus& sa = a->m_Status;
    _PlayerStatus& sb = b->m_Status;
    M3DXVector3 d = sb.vPos - sa.vPos;
    int dist = CVectorHelper::Distance(d.x, d.z);
    int theta = CVectorHelper::DegreeFromCoordinate(d.x, d.z);
    // Set for each compared pair, near or not, so the last pair wins. Whether there was contact
    // with an opponent is told by bContact.
    sa.pContactPlayer = b;
    sb.pContactPlayer = a;
    int64_t full = int64_t(d.x) * d.x + int64_t(d.y) * d.y + int64_t(d.z) * d.z;
    // Two players on one level are in contact up to 2500 apart. With a height difference of 1500 a
    // flat distance of 2200 is too far (7,090,000 against 6,250,000), while below 2000 height no
    // longer counts. The squares are 64-bit because 46341 squared already exceeds 32 signed bits.
    bool contact = dist < 2000 || full < int64_t(2500) * 2500;
    bool rivals = a->m_pMyTeam != b->m_pMyTeam;
    if (contact && sb.nCommand != PLAYER_COMMAND_LOSEBALLINERTIA) {
        if (rivals) {
            sa.bContact = sb.bContact = 2;
            sa.nContactSide = CVectorHelper::DegreeDiff(CVectorHelper::DegreeFromDir(sa.nDirection), theta) < 0 ? 1 : 0;
            int back = (theta + CVectorHelper::ANGLE_HALF_TURN) & CVectorHelper::ANGLE_MASK;
            sb.nContactSide = CVectorHelper::DegreeDiff(CVectorHelper::DegreeFromDir(sb.nDirection), back) < 0 ? 1 : 0;
        }
        if (type == SHOVE_OWNER_RIVAL) {
            // The player nearer the ball is n, the owner on a tie. On a low ball the two are
            // weighed by different abilities, on a high one by the same.
            bool aNearer = sa.nBallDist <= sb.nBallDist;
            CPlayer* n = aNearer ? a : b;
            CPlayer* f = aNearer ? b : a;
            CFootBall* ball = m_pFootBall;
            bool high = ball && (ball->m_nState == FOOTBALL_LONGPASS || ball->m_nState == FOOTBALL_CROSS);
            int pn = high ? n->Ability(13) + 2 * n->Ability(15) : n->Ability(11) + 2 * n->Ability(13);
            int pf = high ? f->Ability(13) + 2 * f->Ability(15) : f->Ability(5) + 2 * f->Ability(13);
            bool turning =
                sa.nState == PLAYER_STATE_TURNONWITHBALL && CVectorHelper::DegreeDiffAbsIn(0x4000, sa.nFacing, theta);
            bool chasing = !aNearer && CVectorHelper::DirDiffAbsIn(2, sa.nDirection, sb.nDirection) &&
                           (sb.nBehavior == BEHAVIOR_RUN || sb.nBehavior == BEHAVIOR_RUN_FAST);
            int k = turning || chasing ? 80 : 90;
            // With a target speed of 99 and a lead of 147, n gets 100 * 95 / 100 = 95 and f, at k
            // 90, gets 85; the factors become 245 and 219. The division truncates, so a lead of 29
            // changes nothing. A target speed of 0 stays 0.
            n->m_Status.nContactSpeed = (n->m_Status.nTargetSpeed + 1) * ((pn - pf) * 10 / 294 + 90) / 100;
            f->m_Status.nContactSpeed = (f->m_Status.nTargetSpeed + 1) * ((pf - pn) * 10 / 294 + k) / 100;
            // The speed test keeps out a division by zero; a standing player keeps the factor 256
            // from ShoveAll.
            for (CPlayer* p : {n, f})
                if (p->m_Status.nTargetSpeed != 0)
                    p->m_Status.nSpeedFactor = p->m_Status.nContactSpeed * 256 / p->m_Status.nTargetSpeed;
        }
    }

    // Bodies count as 1400 across. Players 1700 apart may be in contact and slowed, but are not
    // moved.
    int overlap = 1400 - dist;
    if (overlap <= 0) return;
    int back = (theta + CVectorHelper::ANGLE_HALF_TURN) & CVectorHelper::ANGLE_MASK;
    if (type == SHOVE_NO_OWNER) {
        int strA = a->Ability(1), strB = b->Ability(1);
        // The stronger player moves less: an overlap of 300 with strengths 80 and 40 moves a by
        // 100 and b by 200.
        int shareA = strA + strB > 0 ? overlap * strB / (strA + strB) : overlap / 2;
        // A keeper in his own area holds his ground.
        if (a->IsGK() && a->IsInForbiddenZone(1)) shareA = 0;
        if (b->IsGK() && b->IsInForbiddenZone(1)) shareA = overlap;
        // Two players on the same spot have no angle between them, so a's own direction serves as
        // the line to part along.
        int way = dist == 0 ? CVectorHelper::DegreeFromDir(sa.nDirection) : theta;
        MoveAlong(a, way + CVectorHelper::ANGLE_HALF_TURN, shareA);
        MoveAlong(b, way, overlap - shareA);
    } else if (type == SHOVE_OWNER_RIVAL) {
        // h compares the two motions, l the rival's bearing with the ball's. When the rival is
        // well away from the ball's side he takes the whole push and the owner keeps his line;
        // 14000 is about 77 degrees, 21000 about 115.
        int h = CVectorHelper::DegreeDiff(MotionAngle(b), MotionAngle(a));
        int l = CVectorHelper::DegreeDiff(theta, sa.nBallAngle);
        bool opposite = (h < 0 && l > 0) || (h > 0 && l < 0);
        if ((opposite && std::abs(l) > 14000) || (std::abs(h) <= 3999 && std::abs(l) > 21000)) {
            MoveAlong(b, theta, overlap);
        } else if (std::abs(h) > 3999) {
            MoveAlong(a, back, overlap / 2);
            MoveAlong(b, theta, overlap - overlap / 2);
        } else if (sa.nBallDist != 0) {
            bool bTurning = sb.nState == PLAYER_STATE_TURNONWITHBALL;
            bool bInertia = sb.nCommand == PLAYER_COMMAND_LOSEBALLINERTIA;
            if (sb.nBehavior != BEHAVIOR_WAIT || sb.nTargetSpeed != 0) {
                // The two move nearly in parallel here. With an overlap of 400 the owner normally
                // gives 200 towards his previous position and the rival goes on 200 along his
                // motion. A turning rival leaves all 400 to the owner; one losing the ball takes
                // -400, against his motion.
                int oa = bInertia ? 0 : bTurning ? overlap : overlap / 2;
                int ob = bInertia ? -overlap : bTurning ? 0 : overlap / 2;
                M3DXVector3 toPrev = sa.vPrevPos - sa.vPos;
                if (oa && (toPrev.x || toPrev.z))
                    MoveAlong(a, CVectorHelper::DegreeFromCoordinate(toPrev.x, toPrev.z), oa);
                MoveAlong(b, MotionAngle(b), ob);
            } else {
                // The rival stands waiting: he is not moved, and the owner slips past a quarter
                // turn to the side of his facing, by half the overlap.
                int side = CVectorHelper::DegreeDiff(sa.nFacing, sb.nBallAngle) >= 0 ? 0x4000 : -0x4000;
                MoveAlong(a, sa.nFacing + side, overlap / 2);
            }
        }
    } else {
        // The team-mate gives way by the full overlap, so the owner's run is not disturbed.
        MoveAlong(b, theta, overlap);
    }
}
