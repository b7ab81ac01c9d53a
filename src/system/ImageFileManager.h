// Registry of the images loaded from files, shared by every screen.
#pragma once

class CImageFileManager {
public:
    static void Initialize();
};
