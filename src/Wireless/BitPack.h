// Fields packed in exactly as many bits as their range needs, one after the other, most significant
// bit first from byte 0, and the codec that packs an ordered list of them. Used for the in-play
// message the multiplayer host sends on every update.
#pragma once
#include <cstdint>

namespace BitPack {

// Writes the low `bits` bits of value at bit position *pos of buf (which the caller zeroed), MSB first.
void WriteBits(char* buf, int* pos, uint32_t value, int bits);
// Reads `bits` bits at *pos, MSB first.
uint32_t ReadBits(const char* buf, int* pos, int bits);

// Bits needed for the numbers 0..span.
constexpr int BitsFor(uint64_t span) {
    int n = 0;
    while (span >> n) ++n;
    return n;
}

class Packable {
public:
    virtual ~Packable() = default;
    virtual void Pack(char* buf, int* pos) const = 0;
    // False when the bits hold a number outside the field's range: the value is then left as it was.
    virtual bool Unpack(const char* buf, int* pos) = 0;
    virtual int GetBits() const = 0;
    // A plain field counts from zero; a ranged one from its minimum.
    virtual int64_t GetMin() const { return 0; }
    virtual int64_t GetMax() const { return GetMin() + (int64_t(1) << GetBits()) - 1; }
};

template <class T>
class PackableT : public Packable {
public:
    T m_Value{};
};

// The value's low bits as they are; a larger value is clamped to the width on sending.
template <class T, int BITS>
class PkUint : public PackableT<T> {
    static_assert(BITS > 0 && BITS <= 32, "width");

public:
    int GetBits() const override { return BITS; }
    void Pack(char* buf, int* pos) const override {
        const uint64_t top = (uint64_t(1) << BITS) - 1;
        const uint64_t v = uint64_t(this->m_Value);
        WriteBits(buf, pos, uint32_t(v > top ? top : v), BITS);
    }
    bool Unpack(const char* buf, int* pos) override {
        this->m_Value = T(ReadBits(buf, pos, BITS));
        return true;
    }
};

// (value - MIN) in the bits of MAX - MIN; a value outside the range is clamped on sending, and bits
// holding a number past MAX - MIN are refused on receipt.
template <class T, int64_t MIN, int64_t MAX>
class PkRangeT : public PackableT<T> {
    static_assert(MAX > MIN && BitsFor(uint64_t(MAX - MIN)) <= 32, "range");
    static constexpr int kBits = BitsFor(uint64_t(MAX - MIN));

public:
    int GetBits() const override { return kBits; }
    int64_t GetMin() const override { return MIN; }
    int64_t GetMax() const override { return MAX; }
    void Pack(char* buf, int* pos) const override {
        int64_t v = int64_t(this->m_Value);
        v = v < MIN ? MIN : v > MAX ? MAX : v;
        WriteBits(buf, pos, uint32_t(v - MIN), kBits);
    }
    bool Unpack(const char* buf, int* pos) override {
        const uint32_t stored = ReadBits(buf, pos, kBits);
        if (stored > uint64_t(MAX - MIN)) return false;
        this->m_Value = T(int64_t(stored) + MIN);
        return true;
    }
};

template <class T, uint64_t MIN, uint64_t MAX>
class PkUintRange : public PkRangeT<T, int64_t(MIN), int64_t(MAX)> {};

template <class T, int64_t MIN, int64_t MAX>
class PkInt : public PkRangeT<T, MIN, MAX> {};

template <int N>
class BitPackCodec {
public:
    void Register(Packable& field) {
        if (m_nCount < N) m_pFields[m_nCount++] = &field;
    }
    int GetCount() const { return m_nCount; }
    int GetPackedBytes() const {
        int bits = 0;
        for (int i = 0; i < m_nCount; ++i) bits += m_pFields[i]->GetBits();
        return (bits + 7) / 8;
    }
    // Packs every field from bit 0 into buf, which must hold GetPackedBytes() zeroed bytes.
    void Pack(char* buf) const {
        int pos = 0;
        for (int i = 0; i < m_nCount; ++i) m_pFields[i]->Pack(buf, &pos);
    }
    // Unpacks every field from bit 0 out of GetPackedBytes() bytes; false at the first field out of range.
    bool Unpack(const char* buf) {
        int pos = 0;
        for (int i = 0; i < m_nCount; ++i)
            if (!m_pFields[i]->Unpack(buf, &pos)) return false;
        return true;
    }

protected:
    Packable* m_pFields[N] = {};
    int m_nCount = 0;
};

}  // namespace BitPack
