// An OpenGL ES texture image read from a .gtx stream.
#pragma once

// 1: textures are created with linear filtering; the online screens load theirs with 0.
extern int TEXTURE_LINEAR_FILTER;
