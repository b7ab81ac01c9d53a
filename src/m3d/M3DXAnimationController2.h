// Owner of one format-2 animation set: loads it and binds its tracks by frame name to the frames of
// up to three models, each frame also learning its track (for GetFrameMatrix). Skinned meshes bind
// through it.
#pragma once

class CM3DXAnimationSet2;
class M3DXFrame;

class CM3DXAnimationController2 {
public:
    static const int kBindingSlots = 3;

    CM3DXAnimationController2() {}
    virtual ~CM3DXAnimationController2();
    CM3DXAnimationController2(const CM3DXAnimationController2&) = delete;
    CM3DXAnimationController2& operator=(const CM3DXAnimationController2&) = delete;

    // 0 or M3D_FAIL; a set loaded before is replaced.
    int Load(const char* name);
    // 0, or M3D_FAIL without a set or for a slot outside 0 to 2.
    int MapAnimationSetToFrame(M3DXFrame* root, int slot);
    void ResetMappedFrame();
    // The next free binding slot; -1 when all three are taken.
    int TakeBindingSlot();
    CM3DXAnimationSet2* GetAnimationSet() const { return m_pSet; }

    CM3DXAnimationSet2* m_pSet = nullptr;  // owned
    int m_nBindingSlot = 0;
};
