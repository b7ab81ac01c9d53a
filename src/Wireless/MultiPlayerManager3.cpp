#include "Wireless/MultiPlayerManager3.h"

CMultiPlayerManager3* CMultiPlayerManager3::s_pInstance = nullptr;

CMultiPlayerManager3::CMultiPlayerManager3() { s_pInstance = this; }

CMultiPlayerManager3::~CMultiPlayerManager3() {
    if (s_pInstance == this) s_pInstance = nullptr;
}
