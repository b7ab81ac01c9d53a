// Keeps the two images that several screens share ("font" and "AlphaFlag"), each read from its .gtx
// file on first use. A singleton created at game start-up.
#pragma once

class CGLImage;

enum eImageFileID {
    IMAGE_FILE_FONT = 0,
    IMAGE_FILE_ALPHA_FLAG = 1,
    IMAGE_FILE_COUNT = 2,
};

class CImageFileManager {
public:
    static const char* const szImageFileName[IMAGE_FILE_COUNT];
    static CImageFileManager* m_stImageFileManager;

    static void Initialize();
    static void Destory();
    static void RemoveImage(eImageFileID id);

    CImageFileManager() {}
    virtual ~CImageFileManager();

    // The slot's image, read without flip on first use; null for an id out of range.
    CGLImage* GetImage(eImageFileID id);
    void ReleaseImage(eImageFileID id);
    void ReleaseImage();

private:
    CGLImage* m_pImages[IMAGE_FILE_COUNT] = {nullptr, nullptr};
};
