// Where a tool finds what the build put beside it: the folder of the running program (the sample
// content lies in ../res from there).
#pragma once
#include <string>

namespace kvtools {

std::string ExeDir();

}  // namespace kvtools
