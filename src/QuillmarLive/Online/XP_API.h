// The online service's portability layer.
#pragma once
#include <cstring>

inline char* XP_API_STRNEW(const char* text) {
    if (!text) return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}
