#include "system/ImageFileManager.h"

void CImageFileManager::Initialize() {}
