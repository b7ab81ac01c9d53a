// Engine vectors: M3DXVector3 (int32 components, engine units or 20.12 directions), its compact int16
// twin M3DXVector3_16 and the 2D vectors. Used by the simulation, the renderer and the mesh readers.
#pragma once
#include "m3d/M3DXMath.h"

class M3DXVector3_16;
class M3DXVector4;

class M3DXVector3 : public VecFx32 {
public:
    M3DXVector3() : VecFx32{0, 0, 0} {}
    M3DXVector3(int32_t ax, int32_t ay, int32_t az) : VecFx32{ax, ay, az} {}
    M3DXVector3(const VecFx32& v) : VecFx32(v) {}
    M3DXVector3(const M3DXVector3_16& v);
    M3DXVector3& operator=(const M3DXVector3_16& v);

    M3DXVector3 operator+(const M3DXVector3& v) const;
    M3DXVector3 operator-(const M3DXVector3& v) const;
    M3DXVector3 operator-() const;
    M3DXVector3& operator+=(const M3DXVector3& v);
    M3DXVector3& operator-=(const M3DXVector3& v);
    // Multiply and divide by an integer, without rescaling; division truncates toward zero.
    M3DXVector3 operator*(int k) const;
    M3DXVector3& operator*=(int k);
    M3DXVector3 operator/(int k) const;
    M3DXVector3& operator/=(int k);
    M3DXVector3 operator>>(int n) const;
    bool operator==(const M3DXVector3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const M3DXVector3& v) const { return !(*this == v); }

    int Dot(const M3DXVector3& v) const;
    int Length() const;
    void Normalize();
    void ClampToFX10();
    static void MinMax(const M3DXVector3& a, const M3DXVector3& b, M3DXVector3& mn, M3DXVector3& mx);
    // x = pitch, y = yaw (16-bit angles), z = 0.
    static M3DXVector3 GetRotationFromDirection(const M3DXVector3& d);
    static M3DXVector3 GetProjection(const M3DXVector3& v, const M3DXVector3& d);
    static M3DXVector3 GetReflexion(const M3DXVector3& v, const M3DXVector3& d);
    static M3DXVector3 GetShadow(const M3DXVector3& v, const M3DXVector3& d);

private:
    static int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
};

// The arithmetic wraps around at 32 bits, as the device's integer unit does; defined here, as the
// match calls it everywhere.
inline M3DXVector3 M3DXVector3::operator+(const M3DXVector3& v) const {
    return M3DXVector3(Wrap(int64_t(x) + v.x), Wrap(int64_t(y) + v.y), Wrap(int64_t(z) + v.z));
}
inline M3DXVector3 M3DXVector3::operator-(const M3DXVector3& v) const {
    return M3DXVector3(Wrap(int64_t(x) - v.x), Wrap(int64_t(y) - v.y), Wrap(int64_t(z) - v.z));
}
inline M3DXVector3 M3DXVector3::operator-() const {
    return M3DXVector3(Wrap(-int64_t(x)), Wrap(-int64_t(y)), Wrap(-int64_t(z)));
}
inline M3DXVector3& M3DXVector3::operator+=(const M3DXVector3& v) { return *this = *this + v; }
inline M3DXVector3& M3DXVector3::operator-=(const M3DXVector3& v) { return *this = *this - v; }
inline M3DXVector3 M3DXVector3::operator*(int k) const {
    return M3DXVector3(Wrap(int64_t(x) * k), Wrap(int64_t(y) * k), Wrap(int64_t(z) * k));
}
inline M3DXVector3& M3DXVector3::operator*=(int k) { return *this = *this * k; }
inline M3DXVector3 M3DXVector3::operator/(int k) const {
    if (k == 0) return M3DXVector3();  // the device's divider gives 0
    return M3DXVector3(Wrap(int64_t(x) / k), Wrap(int64_t(y) / k), Wrap(int64_t(z) / k));
}
inline M3DXVector3& M3DXVector3::operator/=(int k) { return *this = *this / k; }
inline M3DXVector3 M3DXVector3::operator>>(int n) const { return M3DXVector3(x >> n, y >> n, z >> n); }
inline int M3DXVector3::Dot(const M3DXVector3& v) const { return VEC_DotProduct(this, &v); }
inline int M3DXVector3::Length() const { return VEC_Mag(this); }
inline void M3DXVector3::Normalize() {
    if (x == 0 && y == 0 && z == 0) return;
    VEC_Normalize(this, this);
}

class M3DXVector3_16 : public VecFx16 {
public:
    M3DXVector3_16() : VecFx16{0, 0, 0} {}
    M3DXVector3_16(int16_t ax, int16_t ay, int16_t az) : VecFx16{ax, ay, az} {}
    // Truncates each component to 16 bits.
    M3DXVector3_16(const M3DXVector3& v);
    M3DXVector3_16& operator=(const M3DXVector3& v);
    M3DXVector3_16& operator+=(const M3DXVector3_16& v);
    void Normalize();
    int Length() const;
    void ClampToFX10();
};

class M3DXVector2 {
public:
    M3DXVector2() {}
    M3DXVector2(int32_t ax, int32_t ay) : x(ax), y(ay) {}
    // Scales to 4096 * 64 length; a zero vector is left as it is.
    void Normalize();
    int32_t x = 0, y = 0;
};

struct M3DXVector2_16 {
    int16_t x, y;
};
