#include "system/ResFile.h"

bool CResFile::Open(const char*, bool) { return false; }
