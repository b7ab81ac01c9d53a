// Readers of the "M3DF" container (layout in M3DFFormat.h): static meshes (".mesh"), skinned frame
// hierarchies with bone data (".smesh") and animations of both formats (".anim"). Files are read whole
// through a memory stream. Results are 0 or M3D_FAIL (null for the format-2 loader); a malformed file
// is refused with a log line and never read past its end.
#pragma once
#include "m3d/M3DFFormat.h"
#include "m3d/M3DXPrimitive.h"
#include "m3d/M3DXVector3.h"

class CStream;
class CM3DDevice2;
class CM3DTexture2;
class CM3DTextureManager;
class CM3DXMesh;
class M3DXFrame;
class CM3DXAnimationSet;
class CM3DXAnimationSet2;
class CM3DXKeyFrameInterpolator_Matrix;
class CM3DXKeyFrameInterpolatorSet;

bool M3DXCheckXFileHeader(const m3df::FileHeader& header);
// Reads the 28-byte header and checks it; false for a short stream or a bad magic or version.
bool M3DXReadFileHeader(CStream& stream, m3df::FileHeader& header);
bool M3DXReadMeshHeader(CStream& stream, m3df::MeshHeader& header);

int M3DXLoadMeshFromFile(const char* name, CM3DDevice2* device, CM3DTextureManager* manager, CM3DXMesh* mesh);
int M3DXLoadMeshFromFile(const char* name, CM3DDevice2* device, CM3DTexture2* texture, CM3DXMesh* mesh);
int M3DXLoadMeshFromStream(CStream& stream, CM3DDevice2* device, CM3DTextureManager* manager, CM3DXMesh* mesh);
int M3DXLoadMeshFromXof(CStream& stream, const m3df::MeshHeader& header, CM3DDevice2* device,
                        CM3DTextureManager* manager, CM3DXMesh* mesh);
int M3DXLoadMeshFromXof(CStream& stream, const m3df::MeshHeader& header, CM3DDevice2* device, CM3DTexture2* texture,
                        CM3DXMesh* mesh);

int M3DXParseMesh(CStream& stream, M3DXFrame* frame, CM3DDevice2* device, CM3DTextureManager* manager);
int M3DXParseFrame(CStream& stream, M3DXFrame* parent, CM3DDevice2* device, CM3DTextureManager* manager);
int M3DXLoadMeshHierarchyFromFile(const char* name, CM3DDevice2* device, CM3DTextureManager* manager, M3DXFrame** root,
                                  M3DXVector3* centre, int* value);
int M3DXLoadMeshHierarchyFromStream(CStream& stream, CM3DDevice2* device, CM3DTextureManager* manager, M3DXFrame** root,
                                    M3DXVector3* centre, int* value);
// Depth first: the frame, its children, then its following siblings; exact name.
M3DXFrame* M3DXFrameFind(M3DXFrame* frame, const char* name);

// Format 1: *sets becomes an array of *count sets (delete each, then the array).
int M3DXLoadAnimationSetFromFile(const char* name, CM3DXAnimationSet*** sets, int* count);
int M3DXLoadAnimationSetFromStream(CStream& stream, const char* name, CM3DXAnimationSet*** sets, int* count);
CM3DXAnimationSet* M3DXParseAnimationSet(CStream& stream);
CM3DXKeyFrameInterpolator_Matrix* M3DXParseAnimation(CStream& stream);

CM3DXAnimationSet2* M3DXLoadAnimationSet2FromFile(const char* name);
CM3DXAnimationSet2* M3DXLoadAnimationSet2FromStream(CStream& stream, const char* name);
int M3DXParseAnimationSet2(CStream& stream, CM3DXAnimationSet2* set);
CM3DXKeyFrameInterpolatorSet* M3DXParseAnimation2(CStream& stream);

// records * 8 + indices * 6 + vertex record size * vertices + materials * 96.
int GetMeshBlockSize(const m3df::MeshHeader& header);
