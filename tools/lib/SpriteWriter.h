// Writes a .bsprite file from the records of system/BSprite.h: module records with position and size,
// 6-byte frame-module records, frame rectangles, collision rectangles when the flags ask for them.
#pragma once
#include <cstdint>
#include <vector>
#include "system/BSprite.h"

namespace kvtools {

// The flags written are sprite.flags with FLAG_FMODULE_6, FLAG_MODULE_POS and FLAG_MODULE_SIZE set and
// FLAG_NO_FRAME_RECT clear; FLAG_COLLISION is kept as given. Version 0x03DF writes the compact form.
std::vector<uint8_t> WriteBSprite(const BSprite& sprite);

}  // namespace kvtools
