#include "m3d/M3DXAnimationSet2.h"
#include <cstring>
#include "m3d/M3DTextureManager.h"
#include "m3d/M3DXKeyFrameInterpolatorSet.h"

CM3DXAnimationSet2::CM3DXAnimationSet2(const char* name, int capacity)
    : m_nDescCapacity(capacity > 0 ? capacity : 0) {
    std::memset(m_szName, 0, sizeof m_szName);
    if (name) std::strncpy(m_szName, name, sizeof m_szName - 1);
    m_pDescs = new M3DXSubAnimDesc[m_nDescCapacity > 0 ? m_nDescCapacity : 1]();
}

CM3DXAnimationSet2::~CM3DXAnimationSet2() {
    delete[] m_pDescs;
    for (auto* i : m_Interpolators) delete i;
}

void CM3DXAnimationSet2::AddSubAnimDesc(const M3DXSubAnimDesc& d) {
    if (m_nDescCount < m_nDescCapacity) m_pDescs[m_nDescCount++] = d;
}

void CM3DXAnimationSet2::GetSubAnimDesc(int i, M3DXSubAnimDesc* out) const {
    if (i >= 0 && i < m_nDescCount && out) *out = m_pDescs[i];
}

void CM3DXAnimationSet2::AddInterpolator(CM3DXKeyFrameInterpolatorSet* i) {
    if (i) m_Interpolators.push_back(i);
}

CM3DXKeyFrameInterpolatorSet* CM3DXAnimationSet2::GetInterpolatorByIndex(int i) const {
    return i >= 0 && i < GetNumInterpolators() ? m_Interpolators[i] : nullptr;
}

CM3DXKeyFrameInterpolatorSet* CM3DXAnimationSet2::GetInterpolatorByName(const char* name) const {
    if (!name || !*name) return nullptr;
    const int n = static_cast<int>(std::strlen(name));
    for (auto* i : m_Interpolators)
        if (_strnicmp(i->GetName(), name, n) == 0) return i;
    return nullptr;
}

int CM3DXAnimationSet2::GetPeriod() const {
    int p = 0;
    for (auto* i : m_Interpolators)
        if (i->GetPeriod() > p) p = i->GetPeriod();
    return p;
}
