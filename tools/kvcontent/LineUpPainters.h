// The painters of the line-up and strategy screens' pictures, named by the words of
// content/menus/sprites.txt like the other menu painters, which hand them what they do not know.
#pragma once
#include <string>
#include <vector>
#include "Picture.h"

namespace kvcontent {

bool IsLineUpPainter(const std::string& name);
// Paints painter name with its arguments (the words after its ':'); false when either is unknown.
bool PaintLineUp(const std::string& name, const std::vector<std::string>& args, Picture& p);

}  // namespace kvcontent
