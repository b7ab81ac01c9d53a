// Small steps the free-kick, penalty and card placements share: turning a player to the ball, the
// keeper on his goal line, who takes a restart for the computer, and the start records of the
// placement commands.
#pragma once
#include "m3d/M3DXVector3.h"

class CPlayer;
class CTeam;

namespace PlacementSupport {

// He turns to face the ball where he stands.
void FaceBall(CPlayer* p);
// He turns to face the point.
void FacePoint(CPlayer* p, const M3DXVector3& point);
// Running or turning: he is on his way and keeps his own facing.
bool IsMoving(const CPlayer* p);
// The side's keeper stands on the centre of his own goal line.
void PutKeeperOnGoalLine(CTeam* team);
// The computer takes the restart: a computer-controlled taker, or any taker of a multiplayer match.
bool ComputerTakes(const CPlayer* taker);
// Outside a career-hero match the side's input goes to the taker.
bool OutsideCareerHero(const CTeam* team);
// The taker walks to the spot and waits there with the ball (mode 0 free kick, 2 penalty).
void GivePlacement(CPlayer* taker, int x, int z, int mode);

}  // namespace PlacementSupport
