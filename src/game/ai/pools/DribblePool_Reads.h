// What the files of the dribble pool share: the goal line and the measures the ball owner's reads
// take of the pitch and of the players.
#pragma once
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/VectorHelper.h"

namespace dribblepool {

constexpr int kGoalX = CFootBall::GOAL_LINE_X;

inline int Dist(const M3DXVector3& a, const M3DXVector3& b) { return CVectorHelper::Distance(b.x - a.x, b.z - a.z); }
inline int AngleTo(const M3DXVector3& from, const M3DXVector3& to) {
    return CVectorHelper::DegreeFromCoordinate(to.x - from.x, to.z - from.z);
}
// The angle from the ball to a player, from his own values.
inline int AngleFromBall(const CPlayer* p) {
    return (p->m_Status.nBallAngle + CVectorHelper::ANGLE_HALF_TURN) & 0xFFFF;
}
inline bool Skill(const CPlayer* p, int k) { return p->m_pDataBase && p->m_pDataBase->m_nSkills[k - 1] != 0; }
inline bool Available(const CPlayer* p) { return p && CTeam::IsAvailable(*p); }

}  // namespace dribblepool
