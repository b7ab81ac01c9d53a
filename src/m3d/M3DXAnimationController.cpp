/*
 * Reads format-1 sets from a file, keeps the registered ones and ties their tracks to model
 * frames. What Load reads goes to m_Sets, which the destructor deletes, or the first set goes to
 * the caller. Mapping covers the sets registered at that moment, so registration has to come
 * first.
 */
#include "m3d/M3DXAnimationController.h"
#include "m3d/M3DXAnimationSet.h"
#include "m3d/M3DXKeyFrameInterpolator_Matrix.h"
#include "m3d/M3DXLoader.h"

CM3DXAnimationController::~CM3DXAnimationController() {
    for (auto* s : m_Sets) delete s;
}

CM3DXAnimationSet* CM3DXAnimationController::Load(const char* name, int registerSets) {
    CM3DXAnimationSet** sets = nullptr;
    int count = 0;
    if (M3DXLoadAnimationSetFromFile(name, &sets, &count) != 0 || !sets) return nullptr;
    // When the sets are registered, this one is owned here as well as returned, so the caller must
    // not delete it.
    CM3DXAnimationSet* first = count > 0 ? sets[0] : nullptr;
    for (int i = 0; i < count; ++i) {
        if (registerSets)
            RegisterAnimationSet(sets[i]);
        else if (i > 0)
            delete sets[i];
    }
    delete[] sets;
    return first;
}

void CM3DXAnimationController::RegisterAnimationSet(CM3DXAnimationSet* set) {
    if (set) m_Sets.push_back(set);
}

CM3DXAnimationSet* CM3DXAnimationController::GetAnimationSet(int n) const {
    return n >= 0 && n < GetNumAnimationSets() ? m_Sets[n] : nullptr;
}

void CM3DXAnimationController::MapAnimationSetToFrame(M3DXFrame* root, int slot) {
    if (!root || slot < 0 || slot >= kBindingSlots) return;
    for (auto* set : m_Sets)
        for (int i = 0; i < set->GetNumInterpolators(); ++i) {
            CM3DXKeyFrameInterpolator_Matrix* it = set->GetInterpolatorByIndex(i);
            // A track with no frame of its name under root is passed over and keeps its earlier
            // binding.
            if (M3DXFrame* f = M3DXFrameFind(root, it->GetName())) it->SetupFrame(f, slot);
        }
}

void CM3DXAnimationController::ResetMappedFrame() {
    for (auto* set : m_Sets)
        for (int i = 0; i < set->GetNumInterpolators(); ++i) set->GetInterpolatorByIndex(i)->ResetTargetFrame();
}

int CM3DXAnimationController::TakeBindingSlot() {
    if (m_nBindingSlot < 0 || m_nBindingSlot >= kBindingSlots) return -1;
    return m_nBindingSlot++;
}
