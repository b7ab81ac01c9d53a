#include "system/ResourceManager.h"

int CResourceManager::AddResFile(CResFile* pack, int) {
    for (int i = 0; i < 2; ++i) {
        if (!m_pResFiles[i]) {
            m_pResFiles[i] = pack;
            return i;
        }
    }
    return -1;
}
