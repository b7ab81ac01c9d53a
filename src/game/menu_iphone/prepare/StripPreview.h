// The turning shirt of the team pickers and the kit menu: a team's kit picture with the skin and boots
// beside it, composed into a 256 x 256 texture the strip mesh is drawn with.
#pragma once

class CM3DTexture2;
class CM3DXMesh;

namespace StripPreview {

enum { TEXTURE_SIZE = 256 };
// The kit ('A' first, 'B' second) of the team with this id, as a texture registered under name; null
// when the kit picture is missing.
CM3DTexture2* BuildTexture(int teamId, char kit, const char* name);
// Draws the mesh with the texture at a place, scale and turn about y (16.16 fixed point, 4096 angle
// units a turn), faces of both sides.
void Render(CM3DXMesh* mesh, CM3DTexture2* texture, int x, int y, int z, int scale, int angleY);

}  // namespace StripPreview
