// Writes the .bin glyph table of a texture font (system/GLFontTable.h); the texture beside it is a
// .gtx made by the texture writer.
#pragma once
#include <cstdint>
#include <vector>
#include "system/GLFontTable.h"

namespace kvtools {

std::vector<uint8_t> WriteGLFontTable(const GLFontTable& table);

}  // namespace kvtools
