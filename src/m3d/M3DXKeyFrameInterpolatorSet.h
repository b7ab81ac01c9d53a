// The format-2 animation tracks of one named frame: the base and its three kinds (full matrices;
// rotation quaternions with positions; positions only). Filled by the M3DF format-2 reader, owned by
// CM3DXAnimationSet2. Rotation and position-only keys stand 3072 time units apart.
#pragma once
#include <cstdint>
#include <vector>
#include "m3d/M3DXMath.h"

class M3DXFrame;
class M3DXVector3;

class CM3DXKeyFrameInterpolatorSet {
public:
    enum Kind { KIND_MATRIX = 0, KIND_QUAT_AND_POS = 1, KIND_POS = 2 };

    CM3DXKeyFrameInterpolatorSet(const char* name, int kind);
    // No effect on this device: callers read the current translation itself.
    virtual void GetTranslate(int, int32_t*) {}
    virtual int GetStep() const { return m_nStep; }
    virtual void SetKeyCount(int n) = 0;
    virtual int GetPeriod() const { return m_nPeriod; }
    virtual int GetKeyCount() const = 0;
    // Each kind of key sets its own pose.
    virtual void SetTime(int) {}
    virtual ~CM3DXKeyFrameInterpolatorSet() {}

    const char* GetName() const { return m_szName; }
    // Binds slot 0 to 2 to the frame's local matrix (left as it is); other slots are ignored.
    void SetupFrame(M3DXFrame* frame, int slot);
    void ResetTargetFrame() { m_pTargets[0] = m_pTargets[1] = m_pTargets[2] = nullptr; }
    void GetCurrentTranslate(M3DXVector3* out) const;

    int32_t m_CurTranslate[3] = {0, 0, 0};
    uint16_t m_nTranslateMask = 7;  // bit 0 x, bit 1 y, bit 2 z
    MtxFx44* m_pTargets[3] = {nullptr, nullptr, nullptr};
    char m_szName[64];
    int m_bExtraTransform = 1;
    MtxFx44 m_ExtraTransform;
    int m_nKind;
    int m_nStep = 0;
    int m_nPeriod = 0;
    int m_nOffset = 0;

protected:
    // The second key sets step, period and offset; every later key the period.
    void NoteKeyTime(int index, int time);
};

class CM3DXKeyFrameInterpolatorSet_Matrix : public CM3DXKeyFrameInterpolatorSet {
public:
    explicit CM3DXKeyFrameInterpolatorSet_Matrix(const char* name) : CM3DXKeyFrameInterpolatorSet(name, KIND_MATRIX) {}
    void SetKeyCount(int n) override;
    int GetKeyCount() const override { return static_cast<int>(m_Keys.size()); }
    void AddMatrixKey(const MtxFx44& m, int time);
    // The nearest key, as in format 1.
    void GetMatrixKey(MtxFx44* out, int t) const;
    void SetTime(int t) override;

    struct Key {
        int16_t m[16];
    };
    std::vector<Key> m_Keys;
    int m_nCapacity = 0;
};

class CM3DXKeyFrameInterpolatorSet_QuatAndPos : public CM3DXKeyFrameInterpolatorSet {
public:
    explicit CM3DXKeyFrameInterpolatorSet_QuatAndPos(const char* name)
        : CM3DXKeyFrameInterpolatorSet(name, KIND_QUAT_AND_POS) {}
    // Room for n rotation keys; SetPosKeyCount for the positions.
    void SetKeyCount(int n) override;
    void SetPosKeyCount(int n);
    int GetKeyCount() const override { return static_cast<int>(m_QuatKeys.size()); }
    void AddQuatKey(const int16_t q[4], int time);
    // Only appends: the rotation keys set the timing.
    void AddPosKey(const int16_t p[3]);
    // Rotation blended between the two keys around t (keys 3072 apart), position likewise; the
    // translation mask and the extra transform applied.
    void GetMatrixKey(MtxFx44* out, int t);
    void SetTime(int t) override;

    struct Quat {
        int16_t x, y, z, w;
    };
    struct Pos {
        int16_t x, y, z;
    };
    std::vector<Quat> m_QuatKeys;
    std::vector<Pos> m_PosKeys;
    int m_nQuatCapacity = 0, m_nPosCapacity = 0;
};

class CM3DXKeyFrameInterpolatorSet_Pos : public CM3DXKeyFrameInterpolatorSet {
public:
    explicit CM3DXKeyFrameInterpolatorSet_Pos(const char* name) : CM3DXKeyFrameInterpolatorSet(name, KIND_POS) {}
    void SetKeyCount(int n) override;
    int GetKeyCount() const override { return static_cast<int>(m_PosKeys.size()); }
    void AddPosKey(const int16_t p[3], int time);
    void GetPositionKey(M3DXVector3* out, int t) const;
    // Keeps the position as the current translation; no frame is bound to a position track.
    void SetTime(int t) override;

    std::vector<CM3DXKeyFrameInterpolatorSet_QuatAndPos::Pos> m_PosKeys;
    int m_nCapacity = 0;
};
