// The host's own video clip format, read by its Osp::Media::Player (the host has no codec) and
// written by the content tools: a header, then the frames as RGB565 pictures at a frame rate.
//   "KVCL", u16 version (1), u16 width, u16 height, u16 frames per second, u32 frame count,
//   then frame count x width x height pixels, u16 little-endian RGB565, rows top first.
#pragma once
#include <cstdint>

namespace host {

constexpr char kClipMagic[4] = {'K', 'V', 'C', 'L'};
constexpr int kClipVersion = 1;
constexpr int kClipHeaderSize = 16;
constexpr int kClipMaxSide = 1024;  // pixels
constexpr int kClipMaxFrames = 3000;

}  // namespace host
