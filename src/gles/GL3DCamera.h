// The perspective camera of the 3D engine: eye position and orientation in 16.16, the projection and
// view it puts into OpenGL, and the screen projections. The game object owns one and points the
// renderer at it; game states and the 3D menus keep their own.
#pragma once
#include "gles/GLTmatrix.h"

class CGame;
class CQMLive;

class GL3DCamera {
public:
    explicit GL3DCamera(bool = false);
    virtual ~GL3DCamera() {}
    // Hooks for cameras that move by themselves; the base camera stays where it is set.
    virtual void Update(int) {}
    virtual void Hook() {}

    void Init(CGame*, bool);
    void Init(CQMLive*, bool);
    void InvertAspect(CGame* game, bool b) { Init(game, b); }
    void InvertAspect(CQMLive* live, bool b) { Init(live, b); }

    void Set(const GLTvec3D& position, const GLTvec3D& rotation);
    void SetFov(int32_t fov);
    void SetNearFarPlane(int32_t nearPlane, int32_t farPlane);
    // 0 (camera unchanged) when the target lies straight above or below the eye.
    int SetLookAt(const GLTvec3D& eye, const GLTvec3D& target);
    void ComputeMatrix();
    void ApplyTransform();
    GLTmatrix GetMatrix();
    GLTmatrix GetInvMatrixNoTrans();
    // 160 / tan(fov), 16.16.
    int32_t GetFocalLength() const;
    GLTvec3D GetScreenPosition(const GLTvec3D& v);
    void GetScreenPosition(int n, const GLTvec3D* in, GLTvec3D* out);
    int ScreenPositionToWorld(const GLTvec3D& s, GLTvec3D& out);
    void GetDirectionFromRot(GLTvec3D& out) const;
    // Yaw in degrees 16.16 that turns the view from `from` towards `to`.
    static int32_t GetAlignmentRotation(const GLTvec3D& from, const GLTvec3D& to);
    int32_t GetRotationYToAllignToCamera(const GLTvec3D& p) const { return GetAlignmentRotation(m_Position, p); }
    // No effect on this device: the camera culls nothing; every point counts as visible (0).
    int TestVisibility(const GLTvec3D&) const { return 0; }
    // 16.16 sine to degrees 16.16 through the arcsine table.
    static int32_t ASin(int32_t s);

    GLTvec3D m_Position;  // eye, 16.16
    GLTvec3D m_Rotation;  // x pitch, y yaw, z roll; degrees 16.16
    int32_t m_nFov;       // degrees 16.16
    int32_t m_nScale = 65536;
    int32_t m_nNear = 0, m_nFar = 0;  // 16.16
    int32_t m_nCenterX = 0, m_nCenterY = 0;
    int32_t m_nAspectNum = 320, m_nAspectDen = 533;
    bool m_bDirty = true;
    GLTmatrix m_ViewMatrix;           // world to eye
    GLTmatrix m_InvRotMatrix;         // eye directions to world
    int32_t m_SidePlanes[4][3] = {};  // left, right, bottom, top normals; nothing reads them
};
