// The turning ball of the competition settings: the ball's texture and mesh by ball number, drawn
// turned a quarter about x and one full turn about y every TURN_FRAMES frames.
#pragma once

class CGame;
class CM3DDevice2;
class CM3DTexture2;
class CM3DXMesh;

namespace BallPreview {

enum { TURN_FRAMES = 60 };
// "Football<ball>.gtx" on "FootBall2.mesh" for balls 11 on, "FootBall1.mesh" for 9 and 10, else
// "FootBall0.mesh"; the old texture and mesh are freed.
const char* MeshName(int ball);
void Build(int ball, CM3DDevice2* device, CM3DTexture2*& texture, CM3DXMesh*& mesh);
void Begin(CGame* game);
void Draw(CM3DXMesh* mesh, CM3DTexture2* texture, int frame);
void End(CGame* game);

}  // namespace BallPreview
