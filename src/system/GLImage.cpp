#include "system/GLImage.h"

int TEXTURE_LINEAR_FILTER = 1;
