// A format-1 animation track: one full matrix key per step of 1024 time units for one named frame,
// picked by nearest key and copied into up to three bound frames. Read by the M3DF animation reader.
#pragma once
#include <cstdint>
#include "m3d/M3DXMath.h"

class M3DXFrame;

class CM3DXKeyFrameInterpolator_Matrix {
public:
    struct Key {
        int32_t nTime;
        int16_t m[16];
    };

    CM3DXKeyFrameInterpolator_Matrix(const char* name, int capacity);
    virtual ~CM3DXKeyFrameInterpolator_Matrix();
    CM3DXKeyFrameInterpolator_Matrix(const CM3DXKeyFrameInterpolator_Matrix&) = delete;
    CM3DXKeyFrameInterpolator_Matrix& operator=(const CM3DXKeyFrameInterpolator_Matrix&) = delete;

    void SetMatrixKeyCount(int n);
    // Ignored when the key array is full.
    void AddMatrixKey(const MtxFx44& m, int time);
    void GetMatrixKey(MtxFx44* out, int t) const;
    void SetTime(int t);
    void SetupFrame(M3DXFrame* frame, int slot);
    void ResetTargetFrame();
    int GetPeriod() const { return m_nPeriod; }
    int GetKeyCount() const { return m_nKeyCount; }
    const char* GetName() const { return m_szName; }

    MtxFx44* m_pTargets[3] = {nullptr, nullptr, nullptr};
    Key* m_pKeys = nullptr;
    int m_nCapacity = 0;
    int16_t m_nKeyCount = 0;
    int m_nFirstTime = 0, m_nLastTime = 0;
    int m_nOffset = 0;  // half the step, added before rounding
    int m_nStep = 0;
    int m_nPeriod = 0;
    char m_szName[64];
};
