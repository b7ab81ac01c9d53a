// The online service's portability layer. Its texts are zero-terminated 8-bit strings, the _UNICODE
// forms included.
#pragma once
#include <cstring>

inline char* XP_API_STRNEW(const char* text) {
    if (!text) return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

inline int XP_API_STRCMP_UNICODE(const char* a, const char* b) { return std::strcmp(a, b); }

inline char* XP_API_STRCPY(char* destination, const char* source) { return std::strcpy(destination, source); }
