// The vector forms of the save file: counted vectors (a big-endian count, then raw records), vectors of
// counted vectors, and fixed-length vectors of N records padded with an empty record. The loaders
// refuse a count outside what the caller allows and report a short read, so a damaged file is noticed.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "system/Stream.h"

// Single values as the stream writes them (integers big-endian); false on a short read.
inline bool LoadBytes(CStream& s, void* out, int n) { return s.Read(out, n) == n; }
inline bool LoadByte(CStream& s, uint8_t& v) { return LoadBytes(s, &v, 1); }
inline bool LoadShort(CStream& s, uint16_t& v) {
    uint8_t b[2];
    if (!LoadBytes(s, b, 2)) return false;
    v = static_cast<uint16_t>((b[0] << 8) | b[1]);
    return true;
}
inline bool LoadInt(CStream& s, int& v) {
    uint8_t b[4];
    if (!LoadBytes(s, b, 4)) return false;
    v = static_cast<int>((static_cast<uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
    return true;
}

template <typename T>
bool SaveVector(CStream& s, const std::vector<T>& v, int size = sizeof(T)) {
    if (s.WriteInt(static_cast<int>(v.size())) != 4) return false;
    for (const T& r : v)
        if (s.Write(&r, size) != size) return false;
    return true;
}

// Reads the count and then the records in chunks of at most 100.
template <typename T>
bool LoadVector(CStream& s, std::vector<T>& v, int maxCount, int size = sizeof(T)) {
    unsigned char head[4] = {0, 0, 0, 0};
    if (s.Read(head, 4) != 4) return false;
    int count = (head[0] << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
    if (count < 0 || count > maxCount || size > static_cast<int>(sizeof(T))) return false;
    std::vector<T> out(count);
    for (int done = 0; done < count;) {
        int n = count - done < 100 ? count - done : 100;
        std::vector<unsigned char> chunk(static_cast<size_t>(n) * size);
        if (s.Read(chunk.data(), static_cast<int>(chunk.size())) != static_cast<int>(chunk.size())) return false;
        for (int i = 0; i < n; ++i) std::memcpy(&out[done + i], &chunk[static_cast<size_t>(i) * size], size);
        done += n;
    }
    v.swap(out);
    return true;
}

template <typename T>
bool SaveVector2(CStream& s, const std::vector<std::vector<T>>& v, int size = sizeof(T)) {
    if (s.WriteInt(static_cast<int>(v.size())) != 4) return false;
    for (const std::vector<T>& inner : v)
        if (!SaveVector(s, inner, size)) return false;
    return true;
}

template <typename T>
bool LoadVector2(CStream& s, std::vector<std::vector<T>>& v, int maxCount, int maxInner, int size = sizeof(T)) {
    std::vector<int> count;
    unsigned char head[4] = {0, 0, 0, 0};
    if (s.Read(head, 4) != 4) return false;
    int n = (head[0] << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
    if (n < 0 || n > maxCount) return false;
    std::vector<std::vector<T>> out(n);
    for (std::vector<T>& inner : out)
        if (!LoadVector(s, inner, maxInner, size)) return false;
    v.swap(out);
    return true;
}

// Exactly N records; the unused tail holds the empty record. Extra records beyond N are not written.
template <int N, typename T>
bool SaveVectorWithMaxLength(CStream& s, const std::vector<T>& v, const T& empty, int size = sizeof(T)) {
    for (int i = 0; i < N; ++i) {
        const T& r = i < static_cast<int>(v.size()) ? v[i] : empty;
        if (s.Write(&r, size) != size) return false;
    }
    return true;
}

// Reads N records and keeps those whose first field differs from the empty record's.
template <int N, typename T, typename FirstField>
bool LoadVectorWithMaxLength(CStream& s, std::vector<T>& v, FirstField emptyFirst, int size = sizeof(T)) {
    std::vector<T> out;
    if (size > static_cast<int>(sizeof(T))) return false;
    for (int i = 0; i < N; ++i) {
        T r;
        if (s.Read(&r, size) != size) return false;
        FirstField first;
        std::memcpy(&first, &r, sizeof(first));
        if (first != emptyFirst) out.push_back(r);
    }
    v.swap(out);
    return true;
}
