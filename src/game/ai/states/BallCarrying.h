// What the states that keep the ball at a player's feet share (TRAP, INERTIA, TURNONWITHBALL,
// RUNTOWITHBALL, DRIBBLESIDE, SPECIALDRIBBLE): the clamped abilities of their touch formulas, the
// dribble speeds, and the checks through which the ball passes on to another state.
#pragma once
#include "m3d/M3DXVector3.h"

class CPlayer;
class CPlayerState;

namespace BallCarrying {

// Ability 2 (speed) and ability 11 (sprint endurance), at least 60, as the touch formulas read them.
int Speed(const CPlayer& p);
int Endurance(const CPlayer& p);
// The dribbling speeds: the run and the sprint, scaled by sprint endurance.
int RunSpeed(const CPlayer& p);
int SprintSpeed(const CPlayer& p);
// A human holding the sprint key.
bool SprintKey(const CPlayer& p);
// A reception's touch may take the ball: it is free or his, or an opponent has it and he stands on
// the ball's side of him.
bool MayTakeBall(const CPlayer& p);
// A pass (ground or long) coming in.
bool IsPassArriving(const CPlayer& p);
// The effect and the commentator's line of a pass received.
void PlayPassReceived(CPlayer& p);
// A coach preset or a human's gauge kick started something.
bool TryActions(CPlayer& p);
// A turning touch toward dir (a type-2 answer with option) completes state and starts TURNONWITHBALL.
bool TryTurnWithBall(CPlayer& p, CPlayerState* state, int dir, int option);
// The ground point len along the 16-step direction dir from a position (height 0).
M3DXVector3 Ahead(const M3DXVector3& from, int len, int dir);
// A displacement over n parts; a part count of 0 (a key-frame record's -1 or 0) takes it whole.
M3DXVector3 Share(const M3DXVector3& v, int parts);
// The player's time step of this update, ms (at least 1).
int Step(const CPlayer& p);
// Stops the player where he stands.
void Stop(CPlayer& p);
// Holds a position inside the playground a player may run in (145,408 by 93,696 either way of the
// centre); false when it was outside and has been moved back to its edge.
bool HoldInPlayground(M3DXVector3& pos);

}  // namespace BallCarrying
