/*
 * Plays one stretch of a long track at a time: a descriptor's first key and key count, multiplied
 * by the track step, turn a time within the stretch into a time on the whole track. SetTime and
 * GetFrameMatrix both convert through GetAccumulativeTime. The step is read from the first track
 * alone, so the tracks have to share it.
 */
#include "m3d/M3DXAnimationSet2.h"
#include <cstring>
#include "m3d/M3DTextureManager.h"
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXKeyFrameInterpolatorSet.h"
#include "m3d/M3DXMatrix.h"
#include "m3d/M3DXPrimitive.h"

CM3DXAnimationSet2::CM3DXAnimationSet2(const char* name, int capacity) : m_nDescCapacity(capacity > 0 ? capacity : 0) {
    std::memset(m_szName, 0, sizeof m_szName);
    if (name) std::strncpy(m_szName, name, sizeof m_szName - 1);
    // At least one element is allocated, but AddSubAnimDesc goes by the capacity and stores
    // nothing when that is 0.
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

int CM3DXAnimationSet2::GetSubAnimationPeriod(int i) const {
    if (i < 0 || i >= m_nDescCount || m_Interpolators.empty()) return 0;
    return m_Interpolators[0]->GetStep() * (m_pDescs[i].nKeyCount - 1);
}

int CM3DXAnimationSet2::GetAccumulativeTime(int i, int t) const {
    if (i < 0 || i >= m_nDescCount) i = 0;
    const M3DXSubAnimDesc d = m_nDescCount > 0 ? m_pDescs[i] : M3DXSubAnimDesc{0, 0};
    const int step = m_Interpolators.empty() ? 0 : m_Interpolators[0]->GetStep();
    // With step 10, 5 keys and first key 20, end is 40: t = 15 gives 215, while t = 40 or more
    // becomes 39 and gives 239, one short of the last key's 240.
    const int end = step * (d.nKeyCount - 1);
    if (t > end - 1) t = end - 1;
    // This clamp comes second because end - 1 is itself negative for a single key.
    if (t < 0) t = 0;
    return t + step * d.nFirstKey;
}

void CM3DXAnimationSet2::SetTime(int i, int t) {
    // Unlike in GetAccumulativeTime, an unknown i changes nothing here.
    if (i < 0 || i >= m_nDescCount) return;
    const int time = GetAccumulativeTime(i, t);
    for (auto* it : m_Interpolators) it->SetTime(time);
}

void CM3DXAnimationSet2::GetFrameMatrix(int i, int t, M3DXFrame* frame, MtxFx44* out) const {
    if (!out) return;
    M3DXMatrix_LoadIdentity(out);
    if (!frame) return;
    const int time = GetAccumulativeTime(i, t);
    // The tracks from the frame up to the root are set before the first m_Local is read; tracks
    // elsewhere keep their time.
    for (M3DXFrame* f = frame; f; f = f->m_pParent)
        if (f->m_pInterpolator) f->m_pInterpolator->SetTime(time);
    *out = frame->m_Local;
    for (M3DXFrame* f = frame->m_pParent; f; f = f->m_pParent) {
        // The product goes to m first because out is one of its inputs.
        MtxFx44 m;
        M3DXMatrix_GetProduct(&f->m_Local, out, &m);  // the child's matrix first
        *out = m;
    }
}

int CM3DXAnimationSet2::GetSubAnimStartEndTranslateVector(int i, M3DXVector3* start, M3DXVector3* end) const {
    CM3DXKeyFrameInterpolatorSet* root = GetInterpolatorByName("Bip01");
    if (!root) return M3D_FAIL;
    const std::vector<CM3DXKeyFrameInterpolatorSet_QuatAndPos::Pos>* keys = nullptr;
    if (root->m_nKind == CM3DXKeyFrameInterpolatorSet::KIND_QUAT_AND_POS)
        keys = &static_cast<CM3DXKeyFrameInterpolatorSet_QuatAndPos*>(root)->m_PosKeys;
    else if (root->m_nKind == CM3DXKeyFrameInterpolatorSet::KIND_POS)
        keys = &static_cast<CM3DXKeyFrameInterpolatorSet_Pos*>(root)->m_PosKeys;
    if (!keys || keys->empty()) return M3D_FAIL;
    // An unknown i leaves these zeros, so first is 0, last is -1 and both read key 0.
    M3DXSubAnimDesc d{0, 0};
    GetSubAnimDesc(i, &d);
    const int count = static_cast<int>(keys->size());
    // Keys past the track (a descriptor longer than the file's track) read as its last key.
    auto at = [&](int k) {
        k = k < 0 ? 0 : (k > count - 1 ? count - 1 : k);
        const auto& p = (*keys)[k];
        return M3DXVector3(p.x, p.y, p.z);
    };
    const int first = count < 2 ? 0 : d.nFirstKey;
    // A descriptor of 5 keys from key 20 spans keys 20 to 24; on a 23-key track the end reads key
    // 22.
    const int last = count < 2 ? 0 : d.nFirstKey + d.nKeyCount - 1;
    if (start) *start = at(first);
    if (end) *end = at(last);
    return 0;
}
