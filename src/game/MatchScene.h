// The 3D scene of a match frame, as the match-playing state draws it before its 2D display: the camera
// step, then the pitch and stadium, the players, ball and referee, the weather and the boards. The
// match state calls it every drawn frame; kvmatch, the benchmarks and the tests draw matches with it.
#pragma once

class CGame;
class CAIManager;
class CPlayGround;
class CM3DTextureManager;

namespace MatchScene {

enum { NEAR_PLANE = 6553, FAR_PLANE = 0x640000 };  // 16.16

// The textures the match state's texture step queues for the stadium in its light (night, else the
// weather's dark variant): the player texture, both halves of the stadium, the cage, the corner flag and
// the stand flags' palettes.
void AddMatchTextures(CM3DTextureManager& textures, int stadium, int weather, int night);
// What the frame starts from: the colour buffer cleared to opaque black, the arrays and texture
// mode the scene expects.
void BeginFrame();
// The camera step: the match camera's update, then ApplyCamera.
void UpdateCamera(CGame& game);
// The match camera's view in the render device for the visibility tests, and the OpenGL camera looking
// from its eye at its target.
void ApplyCamera(CGame& game);
// The scene after the camera step: depth cleared, culling and depth test, the 3D pass with the
// pitch's three steps around the players, ball and referee.
void Draw(CGame& game, CAIManager& ai, CPlayGround& ground);
// UpdateCamera, then Draw.
void Render(CGame& game, CAIManager& ai, CPlayGround& ground);

}  // namespace MatchScene
