/*
 * Holds the tracks of one animation, deletes them with itself and passes a time on to all of them
 * unchanged.
 */
#include "m3d/M3DXAnimationSet.h"
#include <cstring>
#include "m3d/M3DXKeyFrameInterpolator_Matrix.h"

CM3DXAnimationSet::CM3DXAnimationSet(const char* name) { SetName(name); }

CM3DXAnimationSet::~CM3DXAnimationSet() {
    for (auto* i : m_Interpolators) delete i;
}

void CM3DXAnimationSet::SetName(const char* name) {
    std::memset(m_szName, 0, sizeof m_szName);
    // Names over 63 characters are cut; the zeroed last byte ends them.
    if (name) std::strncpy(m_szName, name, sizeof m_szName - 1);
}

void CM3DXAnimationSet::AddInterpolator(CM3DXKeyFrameInterpolator_Matrix* i) {
    if (i) m_Interpolators.push_back(i);
}

CM3DXKeyFrameInterpolator_Matrix* CM3DXAnimationSet::GetInterpolatorByIndex(int i) const {
    return i >= 0 && i < GetNumInterpolators() ? m_Interpolators[i] : nullptr;
}

int CM3DXAnimationSet::GetPeriod() const {
    // Starting from 0 makes a set without tracks report 0; tracks of 300 and 450 give 450.
    int p = 0;
    for (auto* i : m_Interpolators)
        if (i->GetPeriod() > p) p = i->GetPeriod();
    return p;
}

void CM3DXAnimationSet::SetTime(int t) {
    for (auto* i : m_Interpolators) i->SetTime(t);
}
