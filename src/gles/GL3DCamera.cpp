/*
 * Keeps a camera's position, rotation and lens in 16.16 fixed point and turns them into matrices.
 * Setters only mark the camera dirty; ComputeMatrix rebuilds the view matrix and the inverse
 * rotation when a query next needs them. ApplyTransform loads the projection and the view into
 * OpenGL, while the screen functions do the same mapping on the CPU, in both directions.
 */
#include "gles/GL3DCamera.h"
#include <GLES/gl.h>
#include <cmath>
#include "system/GraphicsGL.h"

namespace {
const int32_t kOne = 65536;
const int32_t kDeg180 = 180 * 65536;
// Keeps the low 32 bits of a sum that was added up in 64.
inline int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
// Degrees 16.16 to OpenGL angle units.
inline int ToAngle(int32_t degrees) { return degrees / 5760; }

int32_t AsinDegrees(int32_t s) {
    // Rounding in the division can push a ratio just past 1, where asin would return NaN.
    if (s > kOne) s = kOne;
    if (s < -kOne) s = -kOne;
    return static_cast<int32_t>(std::asin(s / 65536.0) * 180.0 / 3.1415926535798 * 65536.0);
}
}  // namespace

GL3DCamera::GL3DCamera(bool) : m_nFov(5 * kOne) {}

void GL3DCamera::Init(CGame*, bool) {
    m_nNear = 3 * kOne / 2;
    m_nFar = 129 * kOne;
    m_nScale = kOne;
    m_nFov = 21 * kOne;
    m_nCenterX = m_nCenterY = 0;
    m_nAspectNum = 320;
    m_nAspectDen = 533;
    m_ViewMatrix.SetIdentity();
    m_InvRotMatrix.SetIdentity();
    m_bDirty = true;
}

// The cast selects the CGame overload; a bare nullptr would fit both and not compile.
void GL3DCamera::Init(CQMLive*, bool b) { Init(static_cast<CGame*>(nullptr), b); }

void GL3DCamera::Set(const GLTvec3D& position, const GLTvec3D& rotation) {
    m_Position = position;
    m_Rotation = rotation;
    m_bDirty = true;
}

void GL3DCamera::SetFov(int32_t fov) {
    m_nFov = fov;
    m_bDirty = true;
}

void GL3DCamera::SetNearFarPlane(int32_t nearPlane, int32_t farPlane) {
    m_nNear = nearPlane;
    m_nFar = farPlane;
    m_bDirty = true;
}

int GL3DCamera::SetLookAt(const GLTvec3D& eye, const GLTvec3D& target) {
    GLTvec3D d = target - eye;
    int32_t h = GLTSqrt(Wrap(int64_t(GLTMul(d.x, d.x)) + GLTMul(d.z, d.z)));
    // A target straight above or below has no heading, so the camera stays unchanged and 0 is
    // returned. This also avoids dividing by zero.
    if (h == 0) return 0;
    int32_t yaw = AsinDegrees(GLTDiv(d.x, h));
    int32_t len = GLTSqrt(Wrap(int64_t(GLTMul(d.y, d.y)) + GLTMul(d.x, d.x) + GLTMul(d.z, d.z)));
    int32_t pitch = AsinDegrees(GLTDiv(d.y, len));
    // Arcsine covers only half a turn, so the sign of z picks the half. Rotation 0 looks along -z;
    // an offset of x 1, z 1 gives 45 + 180 = 225 degrees.
    yaw = d.z <= 0 ? -yaw : yaw + kDeg180;
    Set(eye, GLTvec3D(pitch, yaw, g_screenAngle * kOne));
    return 1;
}

void GL3DCamera::ComputeMatrix() {
    if (!m_bDirty) return;
    GLTmatrix rz, rx, ry, t;
    rz.SetRotate(-m_Rotation.z, 0, 0, kOne);
    rx.SetRotate(-m_Rotation.x, kOne, 0, 0);
    ry.SetRotate(-m_Rotation.y, 0, kOne, 0);
    t.SetTranslate(-m_Position.x, -m_Position.y, -m_Position.z);
    // The camera's own placement is undone, hence the negated values. ApplyTransform issues the
    // same sequence to OpenGL, and both must agree for screen positions to match the picture.
    m_ViewMatrix = GLTmatrix() * rz * rx * ry * t;
    m_InvRotMatrix.SetIdentity();
    // Opposite signs and order to the view rotation, which turns camera directions back into world
    // directions.
    m_InvRotMatrix.RotateY(ToAngle(m_Rotation.y));
    m_InvRotMatrix.RotateX(ToAngle(m_Rotation.x));
    m_InvRotMatrix.RotateZ(ToAngle(m_Rotation.z));
    m_bDirty = false;
}

void GL3DCamera::ApplyTransform() {
    // 5760 is one 4096th of a full turn in 16.16 degrees, so adding 1024 is a quarter turn and
    // makes the sine a cosine. t is thus the tangent of m_nFov, which acts as the half angle: 21
    // degrees and a near plane of 1.5 give a top of about 0.57.
    const int a = m_nFov / 5760;
    const int32_t t = GLTDiv(GLTSin(a), GLTSin(a + 1024));
    const int32_t top = GLTMul(m_nNear, t);
    // Both are plain integers, but the quotient is 16.16: 320 / 533 is about 0.6.
    const int32_t aspect = GLTDiv(m_nAspectNum, m_nAspectDen);
    const int32_t right = GLTMul(top, aspect);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustumx(-right, right, -top, top, m_nNear, m_nFar);
    ComputeMatrix();
    GLTvec3D side(kOne, GLTMul(top, aspect), 0), vert(kOne, top, 0);
    side.Normalize();
    vert.Normalize();
    const GLTvec3D planes[4] = {GLTvec3D(side.x, 0, side.y), GLTvec3D(-side.x, 0, side.y), GLTvec3D(0, vert.x, vert.y),
                                GLTvec3D(0, -vert.x, vert.y)};
    for (int i = 0; i < 4; ++i) {
        m_SidePlanes[i][0] = planes[i].x;
        m_SidePlanes[i][1] = planes[i].y;
        m_SidePlanes[i][2] = planes[i].z;
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatex(-m_Rotation.z, 0, 0, kOne);
    glRotatex(-m_Rotation.x, kOne, 0, 0);
    glRotatex(-m_Rotation.y, 0, kOne, 0);
    glTranslatex(-m_Position.x, -m_Position.y, -m_Position.z);
}

GLTmatrix GL3DCamera::GetMatrix() {
    ComputeMatrix();
    return m_ViewMatrix;
}

GLTmatrix GL3DCamera::GetInvMatrixNoTrans() {
    ComputeMatrix();
    return m_InvRotMatrix;
}

int32_t GL3DCamera::GetFocalLength() const {
    const int a = static_cast<int16_t>(m_nFov / 5760);
    // Half of 320 divided by the tangent, in 16.16: about 419 for 21 degrees.
    return GLTDiv(GLTSin(a + 1024) * 320 / 2, GLTSin(a));
}

GLTvec3D GL3DCamera::GetScreenPosition(const GLTvec3D& v) {
    ComputeMatrix();
    GLTvec3D p;
    m_ViewMatrix.Mul(v, p);
    // The view looks along -z, so only points more than one unit ahead are projected. Others
    // return their camera x and y with z 0, which callers can tell from a projected point, whose z
    // is below -1.
    if (p.z < -kOne) {
        // f is negative because p.z is. With focal length 419, a point at x 2, z -10 lands about
        // 84 right of the centre, and a higher point gets a smaller y.
        int32_t f = GLTDiv(GetFocalLength(), p.z);
        return GLTvec3D(m_nCenterX - GLTMul(f, p.x), m_nCenterY + GLTMul(f, p.y), p.z);
    }
    return GLTvec3D(p.x, p.y, 0);
}

void GL3DCamera::GetScreenPosition(int n, const GLTvec3D* in, GLTvec3D* out) {
    for (int i = 0; i < n; ++i) out[i] = GetScreenPosition(in[i]);
}

int GL3DCamera::ScreenPositionToWorld(const GLTvec3D& s, GLTvec3D& out) {
    ComputeMatrix();
    // Reverses the projection at a depth of one focal length, so the result is a point on the ray
    // through that pixel; s.z is ignored.
    GLTvec3D e(s.x - m_nCenterX, m_nCenterY - s.y, -GetFocalLength());
    m_InvRotMatrix.Mul(e, out);
    out += m_Position;
    return 1;
}

// Roll is left out because turning about the viewing axis does not change the direction.
void GL3DCamera::GetDirectionFromRot(GLTvec3D& out) const {
    GLTmatrix r;
    r.RotateX(ToAngle(m_Rotation.x));
    r.RotateY(ToAngle(m_Rotation.y));
    r.Mul(GLTvec3D(0, 0, -kOne), out);
}

// The same heading as in SetLookAt, but read from the sine table. It returns 0 when the points
// share x and z, which is also a valid heading.
int32_t GL3DCamera::GetAlignmentRotation(const GLTvec3D& from, const GLTvec3D& to) {
    GLTvec3D d = to - from;
    int32_t h = GLTSqrt(Wrap(int64_t(GLTMul(d.x, d.x)) + GLTMul(d.z, d.z)));
    if (h == 0) return 0;
    int32_t a = ASin(GLTDiv(d.x, h));
    return d.z <= 0 ? -a : a + kDeg180;
}

int32_t GL3DCamera::ASin(int32_t s) {
    // The limits keep the index in 0 to 1023, as 65535 >> 6 is 1023; a ratio of 0.5 reads entry
    // 512. Negative input is mirrored.
    if (s > 65535) return 90 * kOne;
    if (s < -65535) return -90 * kOne;
    if (s < 0) return -kASinTable[(-s) >> 6];
    return kASinTable[s >> 6];
}
