/*
 * Packs bytes into 6-bit symbols and unpacks them, with one alphabet for both directions. Bits go
 * in from the least significant up, so the result differs from Base64 although the symbols are the
 * same: the byte 65 becomes "BB", not "QQ".
 */
#include "QuillmarLive/Online/Common/SSEncDec.h"
#include <cstring>
#include <new>

const char kSSEncDecAlphabet[65] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

char QMLive_SSEncDec_GetCharFromKeyByIndex(int value) { return kSSEncDecAlphabet[value & 63]; }

int SSEncDec_GetKeyFromChar(char symbol) {
    // strchr would also find the closing zero and yield 64, hence the test for a zero symbol.
    const char* p = symbol ? std::strchr(kSSEncDecAlphabet, symbol) : nullptr;
    return p ? static_cast<int>(p - kSSEncDecAlphabet) : -1;
}

char* SSEncDec_Bytes2Blob(const unsigned char* bytes, int n) {
    if (n < 0) n = 0;
    const long long bits = 8LL * n;
    // Room for the symbols, a possible closing symbol and the zero: 3 bytes need 4 + 1 + 1 = 6.
    const long long room = bits / 6 + (bits % 6 ? 2 : 1) + 1;
    char* blob = new (std::nothrow) char[static_cast<size_t>(room)];
    if (!blob) return nullptr;
    std::memset(blob, 0, static_cast<size_t>(room));
    // Each byte gives its bits from the least significant up; each symbol takes the next six.
    unsigned int stream = 0;
    int held = 0, out = 0;
    for (int i = 0; i < n; ++i) {
        stream |= static_cast<unsigned int>(bytes[i]) << held;
        held += 8;
        while (held >= 6) {
            blob[out++] = QMLive_SSEncDec_GetCharFromKeyByIndex(static_cast<int>(stream & 63));
            stream >>= 6;
            held -= 6;
        }
    }
    if (held > 0) blob[out++] = QMLive_SSEncDec_GetCharFromKeyByIndex(static_cast<int>(stream & 63));
    // Whole groups of three leave no bits over, yet get a closing 'A': 3 bytes give 5 symbols.
    if (n > 0 && n % 3 == 0) blob[out++] = QMLive_SSEncDec_GetCharFromKeyByIndex(0);
    return blob;
}

char* SSEncDec_String2Blob(const char* text) {
    return SSEncDec_Bytes2Blob(reinterpret_cast<const unsigned char*>(text ? text : ""),
                               text ? static_cast<int>(std::strlen(text)) : 0);
}

// On failure, out may already hold the bytes decoded so far.
int SSEncDec_Blob2Bytes(const char* blob, int length, unsigned char* out, int outSize) {
    if (!blob || length < 0) return -1;
    unsigned int stream = 0;
    int held = 0, n = 0;
    for (int i = 0; i < length; ++i) {
        int v = SSEncDec_GetKeyFromChar(blob[i]);
        if (v < 0) return -1;
        stream |= static_cast<unsigned int>(v) << held;
        held += 6;
        if (held >= 8) {
            if (n >= outSize) return -1;
            out[n++] = static_cast<unsigned char>(stream & 0xFF);
            stream >>= 8;
            held -= 8;
        }
    }
    // What is left is the zero fill of the last symbol, or the closing symbol of 0.
    return stream == 0 ? n : -1;
}
