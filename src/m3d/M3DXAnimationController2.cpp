/*
 * Holds one format-2 set and links its tracks and the frames both ways. The frames' pointers lead
 * into that set, so mapping must be done again after each successful Load. Resetting the mapping
 * does not give binding slots back.
 */
#include "m3d/M3DXAnimationController2.h"
#include "m3d/M3DXAnimationSet2.h"
#include "m3d/M3DXFrame.h"
#include "m3d/M3DXKeyFrameInterpolatorSet.h"
#include "m3d/M3DXLoader.h"

CM3DXAnimationController2::~CM3DXAnimationController2() { delete m_pSet; }

int CM3DXAnimationController2::Load(const char* name) {
    CM3DXAnimationSet2* set = M3DXLoadAnimationSet2FromFile(name);
    if (!set) return M3D_FAIL;
    // The old set goes only once the new one has been read, so a failed load keeps it.
    delete m_pSet;
    m_pSet = set;
    return 0;
}

int CM3DXAnimationController2::MapAnimationSetToFrame(M3DXFrame* root, int slot) {
    if (!m_pSet || slot < 0 || slot >= kBindingSlots) return M3D_FAIL;
    for (int i = 0; i < m_pSet->GetNumInterpolators(); ++i) {
        CM3DXKeyFrameInterpolatorSet* it = m_pSet->GetInterpolatorByIndex(i);
        if (M3DXFrame* f = M3DXFrameFind(root, it->GetName())) {
            f->m_pInterpolator = it;
            it->SetupFrame(f, slot);
        }
    }
    return 0;
}

void CM3DXAnimationController2::ResetMappedFrame() {
    if (!m_pSet) return;
    for (int i = 0; i < m_pSet->GetNumInterpolators(); ++i) m_pSet->GetInterpolatorByIndex(i)->ResetTargetFrame();
}

int CM3DXAnimationController2::TakeBindingSlot() {
    if (m_nBindingSlot < 0 || m_nBindingSlot >= kBindingSlots) return -1;
    return m_nBindingSlot++;
}
