// Owner of format-1 animation sets: loads ".anim" files, keeps the registered sets and binds their
// tracks by frame name to the frames of up to three models (binding slots 0 to 2). Used by the match's
// animation manager and the 3D player menus; skinned meshes take their slot from it.
#pragma once
#include <vector>

class CM3DXAnimationSet;
class M3DXFrame;

class CM3DXAnimationController {
public:
    static const int kBindingSlots = 3;

    CM3DXAnimationController() {}
    virtual ~CM3DXAnimationController();
    CM3DXAnimationController(const CM3DXAnimationController&) = delete;
    CM3DXAnimationController& operator=(const CM3DXAnimationController&) = delete;

    // Reads the file; null on failure. With register every set of the file is kept (and owned) here;
    // without it the caller owns the returned first set and the file's other sets are dropped.
    CM3DXAnimationSet* Load(const char* name, int registerSets);
    void RegisterAnimationSet(CM3DXAnimationSet* set);  // owned from now on
    CM3DXAnimationSet* GetAnimationSet(int n) const;
    int GetNumAnimationSets() const { return static_cast<int>(m_Sets.size()); }
    // Binds every track of every set to the frame of its name under root, in the given slot.
    void MapAnimationSetToFrame(M3DXFrame* root, int slot);
    void ResetMappedFrame();
    // The next free binding slot, counted up by each model bound; -1 when all three are taken.
    int TakeBindingSlot();

    std::vector<CM3DXAnimationSet*> m_Sets;
    int m_nBindingSlot = 0;
};
