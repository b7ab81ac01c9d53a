// A named format-1 animation: one matrix track per animated frame; its period is the longest track's.
// Read from ".anim" files by the M3DF reader; registered with and bound by the animation controller.
#pragma once
#include <vector>

class CM3DXKeyFrameInterpolator_Matrix;

class CM3DXAnimationSet {
public:
    explicit CM3DXAnimationSet(const char* name);
    virtual ~CM3DXAnimationSet();
    CM3DXAnimationSet(const CM3DXAnimationSet&) = delete;
    CM3DXAnimationSet& operator=(const CM3DXAnimationSet&) = delete;

    void AddInterpolator(CM3DXKeyFrameInterpolator_Matrix* i);  // owned from now on
    CM3DXKeyFrameInterpolator_Matrix* GetInterpolatorByIndex(int i) const;
    int GetNumInterpolators() const { return static_cast<int>(m_Interpolators.size()); }
    int GetPeriod() const;
    void UpdateAnimationState() { m_nPeriod = GetPeriod(); }
    void SetTime(int t);
    void SetName(const char* name);

    char m_szName[64];
    std::vector<CM3DXKeyFrameInterpolator_Matrix*> m_Interpolators;
    int m_nPeriod = 0;
};
