/*
 * Loads shared images on demand into a fixed table of slots and owns them until they are released.
 * Initialize must run before the singleton pointer is used, and Destory frees the manager together
 * with its images.
 */
#include "system/ImageFileManager.h"
#include <string>
#include "system/GLImage.h"
#include "system/MemoryStream.h"

const char* const CImageFileManager::szImageFileName[IMAGE_FILE_COUNT] = {"font", "AlphaFlag"};
CImageFileManager* CImageFileManager::m_stImageFileManager = nullptr;

void CImageFileManager::Initialize() {
    // A repeated call keeps the existing manager and its images.
    if (!m_stImageFileManager) m_stImageFileManager = new CImageFileManager();
}

void CImageFileManager::Destory() {
    delete m_stImageFileManager;
    // Lets RemoveImage do nothing afterwards and Initialize create a new manager.
    m_stImageFileManager = nullptr;
}

void CImageFileManager::RemoveImage(eImageFileID id) {
    if (m_stImageFileManager) m_stImageFileManager->ReleaseImage(id);
}

CImageFileManager::~CImageFileManager() { ReleaseImage(); }

CGLImage* CImageFileManager::GetImage(eImageFileID id) {
    if (id < 0 || id >= IMAGE_FILE_COUNT) return nullptr;
    if (!m_pImages[id]) {
        std::string name = std::string(szImageFileName[id]) + ".gtx";
        CMemoryStream stream(name.c_str());
        m_pImages[id] = new CGLImage(stream, false);
    }
    return m_pImages[id];
}

void CImageFileManager::ReleaseImage(eImageFileID id) {
    if (id < 0 || id >= IMAGE_FILE_COUNT) return;
    delete m_pImages[id];
    // The next GetImage then loads the file again. Pointers handed out earlier are no longer
    // valid.
    m_pImages[id] = nullptr;
}

void CImageFileManager::ReleaseImage() {
    for (int i = 0; i < IMAGE_FILE_COUNT; ++i) ReleaseImage(static_cast<eImageFileID>(i));
}
