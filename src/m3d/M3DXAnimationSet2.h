// A format-2 animation: one long track per frame cut into sub-animations by descriptors {key count,
// first key}. Read by M3DXLoadAnimationSet2FromFile; owned by the format-2 controller.
#pragma once
#include <cstdint>
#include <vector>

class CM3DXKeyFrameInterpolatorSet;
class M3DXFrame;
class M3DXVector3;
struct MtxFx44;

struct M3DXSubAnimDesc {
    uint16_t nKeyCount;
    uint16_t nFirstKey;
};

class CM3DXAnimationSet2 {
public:
    CM3DXAnimationSet2(const char* name, int capacity);
    virtual ~CM3DXAnimationSet2();
    CM3DXAnimationSet2(const CM3DXAnimationSet2&) = delete;
    CM3DXAnimationSet2& operator=(const CM3DXAnimationSet2&) = delete;

    void AddSubAnimDesc(const M3DXSubAnimDesc& d);  // ignored when full
    void GetSubAnimDesc(int i, M3DXSubAnimDesc* out) const;
    int GetSubAnimDescCount() const { return m_nDescCount; }
    void AddInterpolator(CM3DXKeyFrameInterpolatorSet* i);  // owned from now on
    CM3DXKeyFrameInterpolatorSet* GetInterpolatorByIndex(int i) const;
    int GetNumInterpolators() const { return static_cast<int>(m_Interpolators.size()); }
    // The first whose frame name begins with name, any letter case; null for an empty name.
    CM3DXKeyFrameInterpolatorSet* GetInterpolatorByName(const char* name) const;
    int GetPeriod() const;
    void UpdateAnimationState() { m_nPeriod = GetPeriod(); }

    // Sub-animation i: its length (step * (keys - 1), the step of the first track), the time of the
    // whole track for time t inside it (an unknown i counts as 0; t is kept inside the sub-animation),
    // posing every track there, and the combined matrix of a frame up to the root at that time.
    int GetSubAnimationPeriod(int i) const;
    int GetAccumulativeTime(int i, int t) const;
    void SetTime(int i, int t);
    void GetFrameMatrix(int i, int t, M3DXFrame* frame, MtxFx44* out) const;
    // Root-bone ("Bip01") position at the first and the last key of sub-animation i; M3D_FAIL
    // without such a track.
    int GetSubAnimStartEndTranslateVector(int i, M3DXVector3* start, M3DXVector3* end) const;

    char m_szName[64];
    M3DXSubAnimDesc* m_pDescs;
    int m_nDescCapacity;
    int m_nDescCount = 0;
    int m_nPeriod = 0;
    std::vector<CM3DXKeyFrameInterpolatorSet*> m_Interpolators;
};
