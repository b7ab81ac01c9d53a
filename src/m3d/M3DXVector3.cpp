/*
 * Clamps, projects and converts the engine's integer vectors, directions counting 4096 as 1.0.
 * GetProjection takes the part of v along d, and GetReflexion and GetShadow derive their results
 * from it. The conversions to 16 bits keep the low bits of each component, so larger values wrap.
 */
#include "m3d/M3DXVector3.h"

namespace {
inline int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
inline int32_t ClampFx10(int32_t v) { return v < -4096 ? -4096 : (v > 4095 ? 4095 : v); }
}  // namespace

M3DXVector3::M3DXVector3(const M3DXVector3_16& v) : VecFx32{v.x, v.y, v.z} {}

M3DXVector3& M3DXVector3::operator=(const M3DXVector3_16& v) {
    x = v.x, y = v.y, z = v.z;
    return *this;
}

void M3DXVector3::ClampToFX10() {
    Normalize();
    x = ClampFx10(x), y = ClampFx10(y), z = ClampFx10(z);
}

// mn is stored before mx is computed, so mn must not be the same object as a or b.
void M3DXVector3::MinMax(const M3DXVector3& a, const M3DXVector3& b, M3DXVector3& mn, M3DXVector3& mx) {
    mn = M3DXVector3(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
    mx = M3DXVector3(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
}

M3DXVector3 M3DXVector3::GetRotationFromDirection(const M3DXVector3& d) {
    // FX_Sqrt works in 20.12, so the root of a plain integer comes out 64 times too large and >> 6
    // undoes it: x = 3000, z = 4000 gives 320000, then 5000.
    int32_t h = Wrap(int64_t(d.x) * d.x + int64_t(d.z) * d.z);
    return M3DXVector3(FX_Atan2Idx(d.y, FX_Sqrt(h) >> 6), FX_Atan2Idx(d.x, d.z), 0);
}

M3DXVector3 M3DXVector3::GetProjection(const M3DXVector3& v, const M3DXVector3& d) {
    M3DXVector3 n = d;
    n.Normalize();
    // Adding 2047 before the shift rounds to nearest, an exact half going down: 2048 gives 0, 2049
    // gives 1. A zero d stays zero and yields a zero projection.
    int32_t k = Wrap(int64_t(VEC_DotProduct(&v, &n)) + 2047) >> 12;
    return M3DXVector3(Wrap(int64_t(n.x) * k + 2047) >> 12, Wrap(int64_t(n.y) * k + 2047) >> 12,
                       Wrap(int64_t(n.z) * k + 2047) >> 12);
}

// Keeps the part of v along d and flips the rest, so a v perpendicular to d comes back as -v.
M3DXVector3 M3DXVector3::GetReflexion(const M3DXVector3& v, const M3DXVector3& d) {
    return GetProjection(v, d) * 2 - v;
}

M3DXVector3 M3DXVector3::GetShadow(const M3DXVector3& v, const M3DXVector3& d) { return v - GetProjection(v, d); }

M3DXVector3_16::M3DXVector3_16(const M3DXVector3& v)
    : VecFx16{static_cast<int16_t>(v.x), static_cast<int16_t>(v.y), static_cast<int16_t>(v.z)} {}

M3DXVector3_16& M3DXVector3_16::operator=(const M3DXVector3& v) {
    x = static_cast<int16_t>(v.x), y = static_cast<int16_t>(v.y), z = static_cast<int16_t>(v.z);
    return *this;
}

M3DXVector3_16& M3DXVector3_16::operator+=(const M3DXVector3_16& v) {
    x = static_cast<int16_t>(x + v.x), y = static_cast<int16_t>(y + v.y), z = static_cast<int16_t>(z + v.z);
    return *this;
}

void M3DXVector3_16::Normalize() {
    if (x == 0 && y == 0 && z == 0) return;
    VEC_Fx16Normalize(this, this);
}

int M3DXVector3_16::Length() const { return VEC_Fx16Mag(this); }

void M3DXVector3_16::ClampToFX10() {
    Normalize();
    x = static_cast<int16_t>(ClampFx10(x)), y = static_cast<int16_t>(ClampFx10(y)),
    z = static_cast<int16_t>(ClampFx10(z));
}

// Components must lie within -8192 to 8191, or the product with 1 << 18 wraps.
void M3DXVector2::Normalize() {
    int32_t len = FX_Sqrt(Wrap(int64_t(x) * x + int64_t(y) * y));
    if (len == 0) return;
    // The shift is 32-bit, as on the device.
    x = Wrap(int64_t(x) * (1 << 18)) / len;
    y = Wrap(int64_t(y) * (1 << 18)) / len;
}
