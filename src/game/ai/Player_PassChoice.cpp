// Choosing where a kick goes: the point and the team-mate a pass is meant for, the lead a through
// pass gives its runner, the point a shot is aimed at, and the crossing-zone tests. The team AI, the
// kicking states, the keeper and the set pieces ask before they start a kick (Player_Kicks.cpp).
#include <cstdint>
#include <cstdlib>
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "system/MathKV.h"

namespace {

// All lengths here are in the units of vPos. PASS_LIMIT_X, PASS_LIMIT_Z and THROUGH_TOUCH_Z hold
// on both sides of the middle, while THROUGH_GOAL_X is compared with an x already passed through
// ConvertPos, so it guards the attacked end alone.
enum {
    NO_PASS_AHEAD = 25600,      // a pass into space with nobody in the cone
    SHORT_MIN = 10752,          // nearer team-mates are not worth a pass
    SHORT_MAX = 92160,          //
    PASS_LIMIT_X = 135068,      // a pass target stays on the pitch
    PASS_LIMIT_Z = 85916,       //
    THROUGH_GOAL_X = 0x1B7E0,   // a through ball is not played beyond this line
    THROUGH_TOUCH_Z = 0x14000,  // nor beyond this one
    SHOT_GOAL_X = 0x21000,
    // SelectPassPoint_Cross reckons its aim in cells of this size and multiplies back at the end:
    // a depth of 444 cells is an x of 113664.
    CELL = 256,
};

int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The point len ahead of from along the 16-step direction d, on the ground.
M3DXVector3 Ahead(const M3DXVector3& from, int len, int d) {
    CVectorHelper vh;
    M3DXVector3 v = vh.Vec3FromDirAndLen(len, d);
    return M3DXVector3(from.x + v.x, 0, from.z + v.z);
}

// The centre of the circle through a, b and c (integer arithmetic); false when they lie on one line.
bool CircleCentre(const M3DXVector3& a, const M3DXVector3& b, const M3DXVector3& c, M3DXVector3* out) {
    // Moving a to the origin shortens the formula, and 64 bits are needed because squares of pitch
    // coordinates overflow an int. For a (0,0), b (4,0), c (0,4): d is 32, b2 and c2 are 16, and
    // the centre comes out at (2,2).
    int64_t bx = b.x - a.x, bz = b.z - a.z, cx = c.x - a.x, cz = c.z - a.z;
    int64_t d = 2 * (bx * cz - bz * cx);
    // d is zero when the points share a line or two of them coincide. The divisions below would
    // then fail, so the caller gets false and must not read out.
    if (d == 0) return false;
    int64_t b2 = bx * bx + bz * bz, c2 = cx * cx + cz * cz;
    *out = M3DXVector3(a.x + static_cast<int>((cz * b2 - bz * c2) / d), 0,
                       a.z + static_cast<int>((bx * c2 - cx * b2) / d));
    return true;
}

}  // namespace

// Returns 1 when a kick of this type has a point. A 0 from the short and through choices still
// leaves a usable point straight ahead with a null receiver, whereas a 0 for an unknown type
// leaves target unwritten.
int CPlayer::SelectPassPoint(int direction, int type, int power, M3DXVector3* target, CPlayer** receiver) {
    if (!target || !receiver) return 0;
    *receiver = nullptr;
    // A negative direction means the player's own facing. The mask after it wraps larger values,
    // so 17 becomes 1.
    if (direction < 0) direction = m_Status.nDirection;
    direction &= 15;
    int ms = MatchState();
    if ((ms == MATCH_STATE_KICKOFF_GOAL || ms == MATCH_STATE_KICKOFF) && m_pMyTeam) {
        // A kick-off goes to the partner beside the taker.
        CPlayer* partner = m_pMyTeam->GetPlayer(m_pMyTeam->GetPlayerByOffset(9));
        // Without a partner, or when the offset leads back to the taker himself, the kick-off
        // falls through to the ordinary choice by type.
        if (partner && partner != this) {
            const M3DXVector3& r = partner->m_Status.vPos;
            *target = M3DXVector3(r.x, 0, r.z);
            *receiver = partner;
            return 1;
        }
    }
    switch (type) {
        case SELECTPASSPOINT_SHORTPASS:
        case SELECTPASSPOINT_SHORTPASS2: return SelectPassPoint_ShortPass(direction, target, receiver);
        case SELECTPASSPOINT_LONGPASS: return SelectPassPoint_LongPass(direction, power, target, receiver);
        // These two aim at a place, not a man: the result is 1 while the receiver stays null, so a
        // caller can't take 1 as proof of a receiver.
        case SELECTPASSPOINT_CENTERPASS:
        case SELECTPASSPOINT_CORNERKICK: return SelectPassPoint_CenterPass(direction, power, target);
        case SELECTPASSPOINT_THROUGHPASS: return SelectPassPoint_ThroughPass(direction, power, target, receiver);
        case SELECTPASSPOINT_LONGTHROUGHPASS:
            return SelectPassPoint_LongThroughPass(direction, power, target, receiver);
        default: return 0;
    }
}

// Picks the team-mate with the lowest score among those inside the cone and the distance band; a
// keeper searches a cone twice as wide. Null means nobody fitted or there is no team. The short
// and through passes both rest on this choice.
CPlayer* CPlayer::FindShortPassMate(int direction) const {
    if (!m_pMyTeam) return nullptr;
    const M3DXVector3& at = m_Status.vPos;
    int cone = IsGK() ? 16384 : 8192;
    int wanted = CVectorHelper::DegreeFromDir(direction);
    CPlayer* best = nullptr;
    unsigned bestScore = 0, bestDiff = 0;
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* mate = m_pMyTeam->GetPlayer(i);
        if (mate == this || !CTeam::IsAvailable(*mate)) continue;
        int dx = mate->m_Status.vPos.x - at.x, dz = mate->m_Status.vPos.z - at.z;
        unsigned diff = static_cast<unsigned>(
            std::abs(CVectorHelper::DegreeDiff(wanted, CVectorHelper::DegreeFromCoordinate(dx, dz))));
        int distance = CVectorHelper::Distance(dx, dz);
        if (diff > static_cast<unsigned>(cone) || distance < SHORT_MIN || distance > SHORT_MAX) continue;
        // Distance costs one point for each 2688 beyond SHORT_MIN, and angle ten points for each
        // 4096. A mate at 21504 who is 4096 off the line scores 4 + 10 = 14 and loses to one at
        // 43008 dead ahead, who scores 12.
        unsigned score = static_cast<unsigned>(distance - SHORT_MIN) * 4 / SHORT_MIN + diff * 10 / 4096;
        // The divisions round down, so unequal mates can share a score; the smaller angle then
        // decides before the draw does.
        bool better = !best || score < bestScore || (score == bestScore && diff < bestDiff);
        // Equal in both: a coin decides, so that neither always gets it.
        if (best && score == bestScore && diff == bestDiff) better = MathKV::Random(10) > 5;
        if (better) {
            best = mate;
            bestScore = score;
            bestDiff = diff;
        }
    }
    return best;
}

int CPlayer::SelectPassPoint_ShortPass(int direction, M3DXVector3* target, CPlayer** receiver) {
    CPlayer* mate = FindShortPassMate(direction);
    if (!mate) {
        *target = Ahead(m_Status.vPos, NO_PASS_AHEAD, direction);
        return 0;
    }
    // A team-mate can stand outside the pitch limits, so the target is pulled back inside them
    // while he stays the receiver.
    const M3DXVector3& r = mate->m_Status.vPos;
    *target = M3DXVector3(Clamp(r.x, -PASS_LIMIT_X, PASS_LIMIT_X), 0, Clamp(r.z, -PASS_LIMIT_Z, PASS_LIMIT_Z));
    *receiver = mate;
    return 1;
}

int CPlayer::SelectPassPoint_ThroughPass(int direction, int power, M3DXVector3* target, CPlayer** receiver) {
    CPlayer* mate = FindShortPassMate(direction);
    if (!mate) {
        *target = Ahead(m_Status.vPos, NO_PASS_AHEAD, direction);
        return 0;
    }
    // FindShortPassMate gives null when there is no team, so the early return for a passer without
    // one is not reached from here and target gets written.
    GetThroughPassDestination(mate, this, power, target, 0);
    *receiver = mate;
    return 1;
}

int CPlayer::SelectPassPoint_LongThroughPass(int direction, int power, M3DXVector3* target, CPlayer** receiver) {
    if (!SelectPassPoint_ThroughPass(direction, power, target, receiver)) return 0;
    // Played long, the ball leads the runner further, but not out of his reach.
    const M3DXVector3& r = (*receiver)->m_Status.vPos;
    // A lead of 20000 becomes 25000. One of 24000 would become 30000, so it is cut to 27000 along
    // the same line.
    int lx = (target->x - r.x) * 5 / 4, lz = (target->z - r.z) * 5 / 4;
    if (CVectorHelper::Distance(lx, lz) > 27000) {
        CVectorHelper vh;
        M3DXVector3 v = vh.Vec3FromCoordinateAndLen(27000, lx, lz);
        lx = v.x, lz = v.z;
    }
    *target = M3DXVector3(r.x + lx, 0, r.z + lz);
    return 1;
}

int CPlayer::SelectPassPoint_LongPass(int direction, int power, M3DXVector3* target, CPlayer** receiver) {
    const M3DXVector3& at = m_Status.vPos;
    int length, slack;
    // Below 200, power 50 gives 46080 + 47360 = 93440, and mates count within 11840 of that
    // length. From 200 the scale starts again at 46080 with a far smaller step: 300 gives 46506
    // and a slack of 106.
    if (power < 200) {
        length = 46080 + power * 94720 / 100;
        slack = 94720 / 8;
    } else {
        length = 46080 + ((power - 200) / 2) * 853 / 100;
        slack = 853 / 8;
    }
    M3DXVector3 ideal = Ahead(at, length, direction);
    *target = ideal;
    // Without a team the point from power and direction still stands, so this counts as success
    // with a null receiver.
    if (!m_pMyTeam) return 1;
    int wanted = CVectorHelper::DegreeFromDir(direction);
    CPlayer *best = nullptr, *nearest = nullptr;
    int bestDiff = 0, bestAngle = 0, nearestDist = 0;
    // One pass keeps two candidates: best, the mate closest in angle who is within 6000 of the
    // wanted way and near the power's length, and nearest, whoever stands closest to the ideal
    // point. The second serves when the first finds nobody.
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* mate = m_pMyTeam->GetPlayer(i);
        if (mate == this || !CTeam::IsAvailable(*mate)) continue;
        const M3DXVector3& r = mate->m_Status.vPos;
        int dx = r.x - at.x, dz = r.z - at.z;
        int angle = CVectorHelper::DegreeFromCoordinate(dx, dz);
        int diff = std::abs(CVectorHelper::DegreeDiff(wanted, angle));
        int distance = CVectorHelper::Distance(dx, dz);
        if (diff <= 6000 && distance >= length - slack && distance <= length + slack && (!best || diff < bestDiff)) {
            best = mate;
            bestDiff = diff;
            bestAngle = angle;
        }
        int toIdeal = CVectorHelper::Distance(r.x - ideal.x, r.z - ideal.z);
        if (!nearest || toIdeal < nearestDist) {
            nearest = mate;
            nearestDist = toIdeal;
        }
    }
    // The kick is turned toward best but keeps the length its power gave, so the target lies on
    // his line and not necessarily on him. Otherwise the ideal point remains and nearest is named,
    // which is null when no mate is available.
    if (best) {
        CVectorHelper vh;
        M3DXVector3 v = vh.Vec3FromDegreeAndLen(length, bestAngle);
        *target = M3DXVector3(at.x + v.x, 0, at.z + v.z);
        *receiver = best;
    } else {
        *receiver = nearest;
    }
    return 1;
}

int CPlayer::SelectPassPoint_CenterPass(int direction, int power, M3DXVector3* target) {
    // A power of -1 asks for the fixed length. Otherwise power 30 gives 46080 + 28160 = 74240;
    // powers up to 24 are raised to 69120, and from 101 on the length is held at 140800.
    int length = power == -1 ? 93440 : Clamp(46080 + power * 2816 / 3, 69120, 140800);
    CVectorHelper vh;
    M3DXVector3 v = vh.Vec3FromDegreeAndLen(length, CVectorHelper::DegreeFromDir(direction));
    *target = M3DXVector3(m_Status.vPos.x + v.x, 0, m_Status.vPos.z + v.z);
    return 1;
}

int CPlayer::SelectPassPoint_CornerKick(int direction, int power, M3DXVector3* target) {
    return SelectPassPoint_CenterPass(direction, power, target);
}

int CPlayer::SelectPassPoint_Cross(M3DXVector3* target, CPlayer** receiver) {
    if (!target || !receiver) return 0;
    *receiver = nullptr;
    const M3DXVector3& at = m_Status.vPos;
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    const M3DXVector3 b = ball ? ball->m_vPos : at;
    // The aim: a human's held direction, a computer's draw; 16 is none.
    int aim = 16;
    if (IsHumanControlled()) {
        int held = m_pInput->GetHoldDirection();
        if (held >= 0 && held <= 15) aim = held;
    } else {
        aim = MathKV::Random(16);
    }
    bool plusZ = at.z > 0;
    int lateral = 0;
    // Sideways places are in cells across the pitch and mirror with the crosser's side. An aim of
    // 16 passes this first test too, so a crosser without a direction shares the place of aims 14,
    // 15 and 0 to 2. Aims 3 to 5 and 11 to 13 keep 0.
    if (aim < 3 || aim > 13)
        lateral = plusZ ? -131 : -69;
    else if (aim >= 6 && aim <= 10)
        lateral = plusZ ? 69 : 131;
    // Depth is counted in cells toward the attacked goal: 480 for aims 2 to 6, 388 for aims 10 to
    // 14, otherwise 444. ConvertPos turns it into a pitch x further down.
    int depth = aim >= 2 && aim <= 6 ? 444 + 36 : aim >= 10 && aim <= 14 ? 444 - 56 : 444;
    // Never onto the crosser's own side: the near aims move across.
    int own = at.z / CELL;
    // From z 50000 own is 195: a lateral of 69 is only 126 away and moves to 0, which is 195 away
    // and stays. The loop ends after two moves at the latest, because -131 and 131 are not in the
    // list that may move.
    while (std::abs(lateral - own) <= 131 && (lateral == 0 || lateral == 69 || lateral == -69))
        lateral = lateral == 0 ? (plusZ ? -131 : 131) : 0;
    int z = lateral * CELL;
    // A point still within 50176 of the ball across the pitch is replaced by one 22784 from the
    // ball toward the middle. With the ball at z 50000 and z at 0, the result is 27216.
    if (std::abs(z - b.z) <= 196 * CELL) z = b.z - Sign(b.z) * 0x5900;
    M3DXVector3 point(m_pMyTeam ? m_pMyTeam->ConvertPos(depth * CELL) : depth * CELL, 0, z);

    CPlayer* best = nullptr;
    int bestDist = 0;
    if (m_pMyTeam) {
        for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
            CPlayer* mate = m_pMyTeam->GetPlayer(i);
            if (mate == this || !CTeam::IsAvailable(*mate)) continue;
            const M3DXVector3& r = mate->m_Status.vPos;
            // Mates closer to the ball than 60000 are passed over, so the cross goes to somebody
            // further off. Of the rest, the one nearest the aimed point is taken.
            if (CVectorHelper::Distance(r.x - b.x, r.z - b.z) <= 59999) continue;
            int d = CVectorHelper::Distance(r.x - point.x, r.z - point.z);
            if (!best || d < bestDist) {
                best = mate;
                bestDist = d;
            }
        }
    }
    // With nobody far enough away the cross still goes to the bare point: the result is 1, the
    // receiver null and the height 0.
    if (!best) {
        *target = point;
        return 1;
    }
    // Over his head toward the goal line, higher the longer it flies; never short of the box.
    const M3DXVector3& r = best->m_Status.vPos;
    int distance = CVectorHelper::Distance(r.x - b.x, r.z - b.z);
    // This goes into the target's y, where TestActionAvailable also puts a long pass's value, so
    // it must survive on the way to the kick. A distance of 86016 gives 61; below 64768 the result
    // is 45.
    int height = distance / 1408;
    if (height < 45) height = 45;
    // The lead is worked out toward the attacked goal and mirrored back by ConvertPos afterwards.
    // At distance 86016 it is 4000 + 336 * 36000 / 672 = 22000, so a receiver at 100000 gets the
    // ball at 122000, inside the clamp.
    int x = m_pMyTeam->ConvertPos(r.x) + 4000 + (distance / CELL) * 36000 / 672;
    x = Clamp(x, 108160, 132668);
    *target = M3DXVector3(m_pMyTeam->ConvertPos(x), height, r.z);
    *receiver = best;
    return 1;
}

int CPlayer::SelectPassPoint_PotentialPlayer(int direction, int unused, M3DXVector3* target, CPlayer** receiver) {
    (void)unused;
    if (!target || !receiver) return 0;
    *receiver = nullptr;
    if (direction < 0) direction = m_Status.nDirection;
    direction &= 15;
    const M3DXVector3& at = m_Status.vPos;
    CPlayer* best = nullptr;
    int bestDist = 0;
    for (int i = 0; m_pMyTeam && i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* mate = m_pMyTeam->GetPlayer(i);
        if (mate == this || !CTeam::IsAvailable(*mate)) continue;
        int dx = mate->m_Status.vPos.x - at.x, dz = mate->m_Status.vPos.z - at.z;
        int d = CVectorHelper::Distance(dx, dz);
        // The band is narrow, 10752 to 21504, and the way to the mate may differ from the wanted
        // direction by one step of sixteen. The nearest such mate wins, and the ball is played 600
        // in front of him along his facing.
        if (d < SHORT_MIN || d > 2 * SHORT_MIN) continue;
        if (!CVectorHelper::DirDiffAbsIn(1, direction, CVectorHelper::DirFromCoordinate(dx, dz))) continue;
        if (!best || d < bestDist) {
            best = mate;
            bestDist = d;
        }
    }
    if (!best) {
        *target = Ahead(at, NO_PASS_AHEAD, direction);
        return 0;
    }
    *target = Ahead(best->m_Status.vPos, 600, best->m_Status.nDirection);
    *receiver = best;
    return 1;
}

namespace {

// What a through pass is measured from: the receiver's and the passer's places, the attacked goal's
// direction (attack) and its side of the pitch (fwd, the sign of x), the lead's shortest and longest
// lengths.
struct ThroughPass {
    // GetThroughPassDestination fills this struct by position, so the order of the members must
    // match its initialiser.
    CTeam* team;
    M3DXVector3 R, P;
    int attack, fwd, a, m;
};

// The opponents standing in the space ahead of the runner: the nearest to him on either side of the
// space's middle (across the pitch).
void SpaceDefenders(const ThroughPass& t, CTeam* op, int z0, int z1, int middle, CPlayer** below, CPlayer** above) {
    const int x0 = Clamp(t.team->ConvertPos(t.R.x), -0x20800, 0x20800);
    const int x1 = Clamp(t.team->ConvertPos(t.R.x) + 2 * t.m, -0x20800, 0x20800);
    // Both distances start at the reach of the space, so a defender inside the box but 2 * m or
    // more from the runner is not counted. The search starts at index 1, which leaves out the
    // player TestActionAvailable treats as keeper.
    int belowDist = 2 * t.m, aboveDist = 2 * t.m;
    for (int i = 1; op && i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* o = op->GetPlayer(i);
        if (!CTeam::IsAvailable(*o)) continue;
        const M3DXVector3& q = o->m_Status.vPos;
        int qx = t.team->ConvertPos(q.x);
        if (qx < x0 || qx > x1 || q.z < z0 || q.z > z1) continue;
        int d = CVectorHelper::Distance(q.x - t.R.x, q.z - t.R.z);
        if (q.z < middle) {
            if (d < belowDist) *below = o, belowDist = d;
        } else if (d < aboveDist) {
            *above = o, aboveDist = d;
        }
    }
}

// The lead from the receiver into the space ahead of him: through the circle of him and the two
// defenders there, past the one defender there, else straight ahead; a bent lead goes at most half as
// far across as forward.
M3DXVector3 LeadIntoSpace(const ThroughPass& t, CTeam* op) {
    const M3DXVector3 &R = t.R, &P = t.P;
    // The band across the pitch reaches further on the passer's side of the runner. With both on
    // the same z it runs from R.z - 4096 to R.z + 8192, so the middle lies at R.z + 2048.
    int oz = R.z - P.z, z0, z1;
    if (oz <= 0) {
        z0 = R.z - 0x1000, z1 = R.z + 0x2000;
    } else if (oz <= 0x1000) {
        z0 = P.z - 0x1000, z1 = R.z + 0x1000;
    } else {
        z0 = R.z - 0x2000, z1 = R.z + 0x1000;
    }
    // Taken before the clamps, so near a touchline the split between below and above stays tied to
    // the runner and does not shift with the cut band.
    const int middle = (z0 + z1) / 2;
    z0 = Clamp(z0, -0x14830, 0x14830);
    z1 = Clamp(z1, -0x14830, 0x14830);
    CPlayer *below = nullptr, *above = nullptr;
    SpaceDefenders(t, op, z0, z1, middle, &below, &above);
    const M3DXVector3 ahead(t.fwd * t.m, 0, 0);
    M3DXVector3 lead;
    bool bent = false;  // the lead comes from the defenders' places, not straight ahead
    if (below && above) {
        M3DXVector3 c;
        if (CircleCentre(R, below->m_Status.vPos, above->m_Status.vPos, &c)) {
            lead = M3DXVector3(c.x - R.x, 0, c.z - R.z);
            // The circle's centre is equally far from the runner and both defenders. When it lies
            // behind him it is no use as a lead, and a plain 16000 forward replaces it.
            if (lead.x * t.fwd < 0)
                lead = M3DXVector3(t.fwd * 16000, 0, 0);
            else
                bent = true;
        } else {
            lead = ahead;
        }
    } else if (below || above) {
        const M3DXVector3 D = (below ? below : above)->m_Status.vPos;
        M3DXVector3 d(D.x - R.x, 0, D.z - R.z);
        d.Normalize();
        if (d.x == 0) {
            lead = ahead;
        } else {
            M3DXVector3 mid((R.x + D.x) / 2, 0, (R.z + D.z) / 2);
            // The z is taken on the side away from the defender, then x is solved on the
            // perpendicular bisector between him and the runner, so both are equally far from the
            // point. With R (0,0), D (8000,4000) above and P.z at -3000, z is -3000 and x is 4000
            // + 2500 = 6500. The d.x test above guards this division.
            int z = above ? (R.z < P.z ? R.z : P.z) : (R.z > P.z ? R.z : P.z);
            z = Clamp(z, z0, z1);
            int x = mid.x - static_cast<int>(int64_t(d.z) * (z - mid.z) / d.x);
            lead = M3DXVector3(x - R.x, 0, z - R.z);
            bent = true;
        }
    } else {
        lead = ahead;
    }
    if (bent) {
        int forward = std::abs(lead.x);
        if (std::abs(lead.z) > forward / 2) lead.z = Sign(lead.z) * (forward / 2);
    }
    return lead;
}

// A human's pass: longer with more power, along his pad (ref) when it points further across.
M3DXVector3 HumanThroughPoint(const ThroughPass& t, int power, int ref, CVectorHelper& vh) {
    const M3DXVector3 &R = t.R, &P = t.P;
    const int a = t.a, m = t.m, attack = t.attack;
    // Power 55 for a human gives 16384 + 25 * 8192 / 50 = 20480. Power 80 already reaches m, so
    // there is no jump at 81.
    int L = power <= 29 ? a : power >= 81 ? m : a + (power - 30) * (m - a) / 50;
    M3DXVector3 point(R.x + t.fwd * L, 0, R.z);
    int k = CVectorHelper::DirDiff(attack, ref);
    int j = CVectorHelper::DirDiff(attack, CVectorHelper::DirFromCoordinate(point.x - P.x, point.z - P.z));
    // The pad takes over when it points at least two steps further from the attack than the point
    // does, and no more than a quarter turn from it. A pad straight across (0 or 8) is shifted one
    // step toward the attacked goal, so that its line gains ground.
    if (std::abs(j) + 1 < std::abs(k) && k >= -4 && k <= 4) {
        int along = ref;
        if (along == 0) along = attack == 12 ? 15 : 1;
        if (along == 8) along = attack == 12 ? 9 : 7;
        M3DXVector3 far = vh.Vec3FromDirAndLen(0x10000, along);
        int x = CVectorHelper::CalculateIntersectXByLine(P.x, P.z, P.x + far.x, P.z + far.z, R.z);
        // The no-crossing value has to be tested before ConvertPos sees it. A crossing level with
        // or behind the runner is no lead either, and both cases fall back to 4000 ahead of him.
        if (x == 0x7FFFFFFF || t.team->ConvertPos(x) <= t.team->ConvertPos(R.x)) x = R.x + t.fwd * 4000;
        point = M3DXVector3(x, 0, R.z);
    }
    return point;
}

// Straight along the attack, the ball is played a little wide of the passer's line; and never beyond
// the goal line's reach (shortened along the lead's line) nor over the touchline.
void BoundThroughPoint(const ThroughPass& t, CVectorHelper& vh, M3DXVector3& lead, M3DXVector3& point) {
    const M3DXVector3 &R = t.R, &P = t.P;
    const int fwd = t.fwd;
    int leadDir = CVectorHelper::DirFromCoordinate(lead.x, lead.z);
    if (CVectorHelper::DirFromCoordinate(point.x - P.x, point.z - P.z) == t.attack && (leadDir == 4 || leadDir == 12)) {
        // The angle makes the ball pass about 2400 to the side at the runner's distance. The cap
        // matters at short range, where the same 2400 would turn the pass far off its line.
        int turn = FX_Atan2Idx(2400, CVectorHelper::Distance(R.x - P.x, R.z - P.z));
        if (turn > 910) turn = 910;
        bool towardPlusZ = point.z != P.z ? point.z > P.z : fwd > 0;
        M3DXVector3 v = vh.Vec3FromVecAndDegree(M3DXVector3(point.x - P.x, 0, point.z - P.z),
                                                towardPlusZ == (fwd > 0) ? turn : -turn);
        point = M3DXVector3(P.x + v.x, 0, P.z + v.z);
    }
    // For a human's runner at 100000 the shortest lead would end at 116384, past 112608, so he
    // gets a third of the room left: 104202. The z shrinks in proportion. The point is rebuilt
    // from the lead, which drops the sideways turn made above.
    if (t.team->ConvertPos(point.x) > THROUGH_GOAL_X) {
        int rx = t.team->ConvertPos(R.x);
        int x = rx + t.a;
        if (x > THROUGH_GOAL_X) x = rx + (THROUGH_GOAL_X - rx) / 3;
        x = t.team->ConvertPos(x);
        if (lead.x == 0) {
            lead = M3DXVector3();
        } else {
            lead = M3DXVector3(x - R.x, 0, static_cast<int>(int64_t(lead.z) * (x - R.x) / lead.x));
        }
        point = M3DXVector3(R.x + lead.x, 0, R.z + lead.z);
    }
    // A lead with no z is left alone, which also guards the division. With R.z at 80000 and a lead
    // of (8000, 4000), z stops at 81920 and x shrinks to 3840.
    if (lead.z != 0 && std::abs(point.z) > THROUGH_TOUCH_Z) {
        int z = point.z > 0 ? THROUGH_TOUCH_Z : -THROUGH_TOUCH_Z;
        lead = M3DXVector3(static_cast<int>(int64_t(lead.x) * (z - R.z) / lead.z), 0, z - R.z);
        point = M3DXVector3(R.x + lead.x, 0, R.z + lead.z);
    }
}

}  // namespace

void CPlayer::GetThroughPassDestination(CPlayer* receiver, CPlayer* passer, int power, M3DXVector3* target,
                                        int straight) {
    if (!receiver || !passer || !target || !passer->m_pMyTeam) return;
    CTeam* team = passer->m_pMyTeam;
    const bool input = passer->IsHumanControlled();
    const ThroughPass t{team,
                        receiver->m_Status.vPos,
                        passer->m_Status.vPos,
                        team->m_nAttackDirection > 0 ? 4 : 12,
                        team->m_nAttackDirection > 0 ? 1 : -1,
                        input ? 0x4000 : 0x1000,
                        input ? 0x6000 : 0x4000};
    const M3DXVector3 &R = t.R, &P = t.P;
    int ref = passer->m_Status.nDirection;
    // The direction held now comes first, then the cached one, then the passer's facing. It is
    // then brought to an even direction, and HumanThroughPoint relies on that when it tests for 0
    // and 8.
    if (input && !straight) {
        int held = passer->m_pInput->GetHoldDirection(), cached = passer->m_pInput->GetDirectionCache();
        ref = held >= 0 ? held : cached >= 0 ? cached : ref;
    }
    ref &= 15;
    if (ref & 1) ref = (ref + (CVectorHelper::DirDiff(ref, t.attack) > 0 ? 1 : -1)) & 15;
    CVectorHelper vh;
    M3DXVector3 lead;  // from the receiver to the point
    M3DXVector3 point;
    if (!input || straight) {
        lead = LeadIntoSpace(t, passer->m_pOpTeam);
        int len = CVectorHelper::Distance(lead.x, lead.z);
        // A runner whose grid value is below the passer's gets at most the shortest lead;
        // otherwise the lead is brought between a and m. With straight set, z is dropped after the
        // scaling, so a bent lead ends up shorter than len.
        if (team->PosToGrid(R.x) < team->PosToGrid(P.x))
            len = len > t.a ? t.a : len;
        else
            len = Clamp(len, t.a, t.m);
        // A point taken from a single defender can fall behind the runner; the backward part is
        // removed so that the ball is not played back.
        if (lead.x * t.fwd < 0) lead.x = 0;
        lead = vh.Vec3FromCoordinateAndLen(len, lead.x, lead.z);
        if (straight) lead.z = 0;
        point = M3DXVector3(R.x + lead.x, 0, R.z + lead.z);
    } else {
        point = HumanThroughPoint(t, power, ref, vh);
        lead = M3DXVector3(point.x - R.x, 0, point.z - R.z);
    }
    BoundThroughPoint(t, vh, lead, point);
    *target = point;
}

int CPlayer::SelectShootPoint(int unused, int power, M3DXVector3* target) {
    (void)unused;
    if (!target) return 0;
    CTeam* team = m_pMyTeam;
    int goalX = team ? team->ConvertPos(SHOT_GOAL_X) : SHOT_GOAL_X;
    const M3DXVector3& at = m_Status.vPos;
    // A penalty is settled by zone alone: 2, 4 and 6 go to one side, 10, 12 and 14 to the other,
    // 0, 8 and -1 to the middle. The rows of the table make no difference to the target, whose y
    // stays 0.
    if (MatchState() == MATCH_STATE_PENALTY) {
        int zone;
        if (IsHumanControlled()) {
            zone = m_pInput->GetPowerGuage()->m_nAimDirection;
        } else {
            int r1 = MathKV::Random(13000), r2 = MathKV::Random(10000);
            int column = r2 > 5999 ? 0 : r2 >= 4000 ? 1 : 2;
            // clang-format off
            static const int kZones[3][3] = {
                {6, 8, 10},   // high
                {4, -1, 12},  // middle
                {2, 0, 14},   // low
            };
            // clang-format on
            zone = kZones[r1 > 8299 ? 0 : r1 >= 4700 ? 1 : 2][column];
        }
        if (m_pShareStatus) m_pShareStatus->nPenaltyAimZone = zone;
        // The draw is divided by 100, so a power below 60 lands 6000 to 10000 from the middle and
        // a harder one 8500 to 13000. ConvertPos then mirrors the side for the team's attack.
        int lo = power < 60 ? 600000 : 850000, hi = power < 60 ? 1000000 : 1300000;
        int d = 0;
        if (zone == 0 || zone == 8)
            d = MathKV::Random(-500, 500);
        else if (zone == 2 || zone == 4 || zone == 6)
            d = MathKV::Random(lo, hi) / 100;
        else if (zone == 10 || zone == 12 || zone == 14)
            d = -(MathKV::Random(lo, hi) / 100);
        *target = M3DXVector3(goalX, 0, team ? team->ConvertPos(d) : d);
        // The aim is used up here, so a second call before a new one is set finds -1 and shoots at
        // the middle. Ask once for each penalty.
        if (IsHumanControlled()) m_pInput->GetPowerGuage()->m_nAimDirection = -1;
        return 1;
    }
    if (!IsHumanControlled() || !team) {
        *target = M3DXVector3(goalX, 0, 0);
        return 1;
    }
    // A human aims with the pad at the middle or beside a post; the shot spreads with his finishing.
    int side = team->ConvertPos(7680);  // pitch z of the left post's side for the shooter
    int centre = CVectorHelper::DegreeFromCoordinate(goalX - at.x, -at.z);
    int left = CVectorHelper::DegreeFromCoordinate(goalX - at.x, -side - at.z);
    int right = CVectorHelper::DegreeFromCoordinate(goalX - at.x, side - at.z);
    int input = m_pInput->GetDirectionCache();
    // ConvertDir puts the pad in the attack's frame, where 4 is straight at the goal. No input
    // counts as no turn and aims at the centre.
    int turn = input >= 0 ? CVectorHelper::DirDiff(4, team->ConvertDir(input & 15)) : 0;
    bool toRight = turn > 0;
    int aim = turn < 0 ? left : turn > 0 ? right : centre;
    int D = CVectorHelper::Distance(goalX - at.x, at.z);
    // With ability 80, t is 900. From half of SHOT_GOAL_X away, facing the goal, without sprint or
    // the skill, percent is 10 + 50 - 10 = 50, so u is 450 and the shot strays by up to (450 +
    // 900) / 2 = 675 from the aim.
    int t = 3300 - 30 * Ability(14);
    int goalDir = CVectorHelper::DirFromCoordinate(goalX - at.x, -at.z);
    int percent = (m_pInput->IsKeyHold(CInput::KEY_SPRINT) ? -20 : 0) +
                  (std::abs(CVectorHelper::DirDiff(m_Status.nDirection, goalDir)) > 5 ? 20 : 0) +
                  (m_pDataBase && m_pDataBase->m_nSkills[2] ? 0 : 10) + D * 100 / SHOT_GOAL_X - 10;
    int u = t * percent / 100;
    int v = MathKV::Random(6000);
    // A larger angle moves the shot to the shooter's right, as GoalLineZ shows. With v below 5000
    // a shot aimed right strays further right, while one aimed left or at the centre strays left;
    // the other draws reverse this.
    int s = (v < 5000) == toRight ? u + t : -(u + t);
    int angle = MathKV::Random(aim, aim + s / 2);
    *target = M3DXVector3(goalX, 0, GoalLineZ(angle));
    return 1;
}

int CPlayer::GoalLineZ(int angle) const {
    int goalX = m_pMyTeam ? m_pMyTeam->ConvertPos(SHOT_GOAL_X) : SHOT_GOAL_X;
    // An angle's way is (sin, -cos), and its crossing with the goal line follows by proportion.
    // The mask brings negative or overrun angles back into one turn, and 64 bits hold the product.
    // A sine of zero runs parallel to the goal line, so the player's own z is returned.
    int64_t sx = FX_SinIdx(angle & CVectorHelper::ANGLE_MASK),
            cz = -int64_t(FX_CosIdx(angle & CVectorHelper::ANGLE_MASK));
    if (sx == 0) return m_Status.vPos.z;
    return m_Status.vPos.z + static_cast<int>(cz * (goalX - m_Status.vPos.x) / sx);
}

void CPlayer::CovertShootDirToDest(M3DXVector3* direction) {
    if (!direction) return;
    int goalX = m_pMyTeam ? m_pMyTeam->ConvertPos(SHOT_GOAL_X) : SHOT_GOAL_X;
    const M3DXVector3& at = m_Status.vPos;
    int z = at.z;
    // Rewrites the direction in place as the point where its line meets the goal line. From 40000
    // short of it, a direction of (1000, 250) lands 10000 further along z. A direction with no x
    // never meets the line, so the player's own z is kept.
    if (direction->x != 0) z = at.z + static_cast<int>(int64_t(direction->z) * (goalX - at.x) / direction->x);
    *direction = M3DXVector3(goalX, 0, z);
}

bool CPlayer::IsMyPosInCrossingZone() const {
    if (!m_pMyTeam) return false;
    // The edge counts as inside here, so a z of exactly 45312 is in the crossing zone, while
    // IsMyPosInSideWing leaves that same z out.
    return m_pMyTeam->ConvertPos(m_Status.vPos.x) >= 0x12400 && std::abs(m_Status.vPos.z) >= 0xB100;
}

bool CPlayer::IsMyPosInSideWing(int* side) const {
    if (!m_pMyTeam) return false;
    const M3DXVector3& at = m_Status.vPos;
    if (at.z >= -45312 && at.z <= 45312) return false;
    // side is written when the player is on a wing and is otherwise left as it was: 0 beyond
    // 109568 toward the attacked goal, 1 for the rest of the wing. Null is allowed when only the
    // yes or no matters.
    if (side) *side = m_pMyTeam->ConvertPos(at.x) > 0x1AC00 ? 0 : 1;
    return true;
}
