/*
 * Gives the online code a thin layer over the C library and the platform's clock, files and debug
 * output. Files are known by small integer handles: opening puts the platform object into a slot
 * of s_files, the other file calls find it through FileOf, and closing frees the slot. The text
 * helpers work on zero-terminated strings, and those that make a new string leave it to the caller
 * to delete[].
 */
#include "QuillmarLive/Online/Common/XP_API.h"
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include "bada/Kavrin.h"
#include "osp/Io.h"
#include "osp/Net.h"

void* XP_API_MEMSET(void* p, int value, int len) { return len > 0 ? std::memset(p, value, len) : p; }
void* XP_API_MEMCPY(void* dst, const void* src, int len) { return len > 0 ? std::memcpy(dst, src, len) : dst; }
int XP_API_STRLEN_UNICODE(const char* s) { return static_cast<int>(std::strlen(s)); }
int XP_API_STRNCMP(const char* a, const char* b, int n) { return std::strncmp(a, b, n > 0 ? n : 0); }
// As with strncpy, dst gets no closing zero when src has n or more characters.
char* XP_API_STRNCPY(char* dst, const char* src, int n) { return std::strncpy(dst, src, n > 0 ? n : 0); }
char* XP_API_STRCAT(char* dst, const char* src) { return std::strcat(dst, src); }
const char* XP_API_STRSTR(const char* s, const char* pattern) { return std::strstr(s, pattern); }

char* XP_API_STRNEW(const char* text) {
    if (!text) return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

// A negative n compares whole strings, otherwise at most n characters count: "AB" and "abC" are
// equal for n = 2. A null on either side gives -1, even when both are null.
int XP_API_STRICMP(const char* a, const char* b, int n) {
    if (!a || !b) return -1;
    for (int i = 0; n < 0 || i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i])), cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
        if (!ca) break;
    }
    return 0;
}

char* XP_API_STRTRIM(char* s) {
    if (!s) return s;
    size_t lead = 0;
    while (s[lead] == ' ') ++lead;
    // Moved within the same buffer, so the returned pointer is still the one that was allocated.
    // The length includes the closing zero.
    if (lead) std::memmove(s, s + lead, std::strlen(s + lead) + 1);
    return s;
}

// Changes only ASCII letters. dst needs room for the whole text and its zero, and may be src
// itself.
void XP_API_TOLOWER(const char* src, char* dst) {
    if (!src || !dst) return;
    for (; *src; ++src, ++dst) *dst = (*src >= 'A' && *src <= 'Z') ? static_cast<char>(*src - 'A' + 'a') : *src;
    *dst = 0;
}

char* XP_API_STRSET(char* s) { return s; }
char* XP_API_STRNSET(char* s, int, int) { return s; }
int XP_API_ATOI(const char* s) { return s ? std::atoi(s) : 0; }
double XP_API_ATOF(const char* s) { return s ? std::atof(s) : 0.0; }
unsigned int XP_API_GET_TIME() { return GetTickCounts(); }

int XP_API_GET_RANDOM(const char* s, int) {
    // Seeded once, apart from the standard generator that the game's own draws share.
    static std::minstd_rand generator(static_cast<unsigned>(std::time(nullptr)));
    int sum = 0;
    // Summed as signed characters, so the result does not depend on whether plain char is signed:
    // "AB" adds 131 to the draw.
    for (const char* p = s; p && *p; ++p) sum += static_cast<signed char>(*p);
    return static_cast<int>(generator() & 0x7FFFFFFF) + sum;
}

// Fields count from 0, and the result is the field's offset in src: "f|12|r" with n = 1 writes
// "12" and returns 2. A missing field and an empty one both give -1 and an empty dst. A null dst
// just asks for the offset.
int XP_API_PARSE_DATA(const char* src, char* dst, int dstSize, int n, char sep) {
    if (dst && dstSize > 0) dst[0] = 0;
    if (!src || n < 0) return -1;
    const char* p = src;
    for (int field = 0; field < n; ++field) {
        p = std::strchr(p, sep);
        if (!p) return -1;
        ++p;
    }
    const char* end = std::strchr(p, sep);
    size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
    if (dst && dstSize > 0) {
        // A longer field is cut to dstSize - 1 characters, which the returned offset does not
        // show.
        size_t keep = len < static_cast<size_t>(dstSize - 1) ? len : static_cast<size_t>(dstSize - 1);
        std::memcpy(dst, p, keep);
        dst[keep] = 0;
    }
    return len ? static_cast<int>(p - src) : -1;
}

// The return value is 0 whatever happens; an empty dst is the only sign of a missing field.
int getValue(const char* src, char* dst, int dstSize, int n, char sep) {
    XP_API_PARSE_DATA(src, dst, dstSize, n, sep);
    return 0;
}

int XP_API_PARSE_DATA_NEW(const char* src, char** out, int n, char sep) {
    int start = XP_API_PARSE_DATA(src, nullptr, 0, n, sep);
    size_t len = 0;
    if (start >= 0) {
        const char* end = std::strchr(src + start, sep);
        len = end ? static_cast<size_t>(end - (src + start)) : std::strlen(src + start);
    }
    // Allocated even when the field is missing, so the caller always gets a string to delete[], if
    // only an empty one.
    char* copy = new char[len + 1];
    if (len) std::memcpy(copy, src + start, len);
    copy[len] = 0;
    *out = copy;
    return start;
}

// Knows only %d and %s. Any other character after '%' is printed as it is and takes no argument,
// so "%%" prints one percent sign, while "%u" would print "u" and leave its argument to the next
// specifier. Text beyond the buffer is dropped.
void XP_DEBUG_OUT(const char* format, ...) {
    static const int kSize = 40960;
    static char buffer[kSize];
    int at = 0;
    auto put = [&](const char* text) {
        while (*text && at < kSize - 1) buffer[at++] = *text++;
    };
    va_list args;
    va_start(args, format);
    for (const char* f = format; f && *f; ++f) {
        if (*f != '%') {
            if (at < kSize - 1) buffer[at++] = *f;
            continue;
        }
        ++f;
        if (*f == 'd') {
            char digits[16];
            put(XP_API_ITOA(va_arg(args, int), digits, sizeof digits, 10));
        } else if (*f == 's') {
            const char* s = va_arg(args, const char*);
            if (s) put(s);
        } else if (*f) {
            if (at < kSize - 1) buffer[at++] = *f;
        } else {
            // A lone '%' at the end: going on would step past the closing zero.
            break;
        }
    }
    va_end(args);
    buffer[at] = 0;
    // The finished text goes through "%s", so percent signs that came in with an argument are not
    // read as formats.
    std::printf("%s", buffer);
}

char* XP_API_ITOA(int value, char* out, int outSize, int base) {
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (!out || outSize <= 0) return out;
    if (base < 2 || base > 36) base = 10;
    char reversed[40];
    int n = 0;
    // Widened so that the lowest int can be negated.
    long long v = value;
    bool negative = v < 0;
    if (negative) v = -v;
    do {
        // Digits come out last first: -255 in base 16 is stored as "FF-" and copied back to front
        // as "-FF". Base 2 needs at most 33 places.
        reversed[n++] = kDigits[v % base];
        v /= base;
    } while (v);
    if (negative) reversed[n++] = '-';
    int at = 0;
    while (n > 0 && at < outSize - 1) out[at++] = reversed[--n];
    out[at] = 0;
    return out;
}

int XP_API_BASE64_ENCODE(const unsigned char* data, int length, char* out, int outSize) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (length < 0 || (!data && length > 0)) return -1;
    // Every started group of three bytes takes four symbols: 4 bytes need (4 + 2) / 3 * 4 = 8. No
    // closing zero is counted or written, so callers must use the returned length.
    const int needed = (length + 2) / 3 * 4;
    if (!out || outSize < needed) return -1;
    int n = 0;
    for (int i = 0; i < length; i += 3) {
        unsigned v = static_cast<unsigned>(data[i]) << 16;
        if (i + 1 < length) v |= static_cast<unsigned>(data[i + 1]) << 8;
        if (i + 2 < length) v |= data[i + 2];
        out[n++] = kAlphabet[(v >> 18) & 63];
        out[n++] = kAlphabet[(v >> 12) & 63];
        out[n++] = i + 1 < length ? kAlphabet[(v >> 6) & 63] : '=';
        out[n++] = i + 2 < length ? kAlphabet[v & 63] : '=';
    }
    return n;
}

// Stops at length or at a zero, whichever is first, and skips white space. Padding may be absent.
// "TQ==" gives 19 and 16, together 1232 in 12 bits; dropping the low 4 leaves 77, the letter "M".
int XP_API_BASE64_DECODE(const char* text, int length, unsigned char* out, int outSize) {
    if (!text || length < 0 || (!out && outSize > 0)) return -1;
    unsigned int bits = 0;
    int held = 0, n = 0;
    bool ended = false;
    for (int i = 0; i < length && text[i]; ++i) {
        const char c = text[i];
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            ended = true;
            continue;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        else
            return -1;
        if (ended) return -1;  // nothing after the padding
        bits = (bits << 6) | static_cast<unsigned>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            if (n >= outSize) return -1;
            // The cast keeps the low eight bits; older ones stay above them in bits and are
            // shifted out in time.
            out[n++] = static_cast<unsigned char>(bits >> held);
        }
    }
    return n;
}

// The debug output needs no set-up or tear-down: it writes through the log as it goes.
void XP_DEBUG_INIT() {}
void XP_DEBUG_FINALIZE() {}

namespace {

const int kMaxOpenFiles = 16;
Osp::Io::File* s_files[kMaxOpenFiles] = {};

// "r+" counts as writing, so XP_API_FILE_OPEN does not look under /Res/ for it.
bool IsReadMode(const char* mode) { return mode && mode[0] == 'r' && !std::strchr(mode, '+'); }

// Every part of a relative path must be a safe name.
bool IsSafePath(const char* name) {
    std::string path(name);
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // An empty part fails too, which refuses a leading, doubled or closing slash; "../x" fails
        // on its first part.
        if (!XP_API_IS_SAFE_FILE_NAME(part.c_str())) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

bool XP_API_IS_SAFE_FILE_NAME(const char* name) {
    // Refusing a leading dot rules out "." and ".." along with every other name that starts with
    // one.
    if (!name || !*name || name[0] == '.') return false;
    for (const char* p = name; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

int XP_API_FILE_OPEN(const char* name, const char* mode) {
    // Without network services no file opens, not even a local one, and callers see the same 0 as
    // for a missing file.
    if (!Osp::Net::IsNetworkServiceAvailable()) return 0;
    if (!name || !mode || !IsSafePath(name)) return 0;
    int slot = 0;
    while (slot < kMaxOpenFiles && s_files[slot]) ++slot;
    if (slot == kMaxOpenFiles) return 0;
    const bool reading = IsReadMode(mode);
    const std::string home = std::string("/Home/") + name, res = std::string("/Res/") + name;
    auto* file = new Osp::Io::File();
    // /Home/ is tried first, so when reading, a file there hides one of the same name under /Res/.
    // Writing never falls back to /Res/.
    bool opened = !Osp::Base::IsFailed(file->Construct(Osp::Base::String(home), mode, !reading));
    if (!opened && reading) opened = !Osp::Base::IsFailed(file->Construct(Osp::Base::String(res), mode));
    if (!opened) {
        delete file;
        return 0;
    }
    s_files[slot] = file;
    // Shifted by one so that 0 can mean failure.
    return slot + 1;
}

// Null for a handle out of range or already closed, which the file calls below turn into a result
// of 0.
static Osp::Io::File* FileOf(int h) { return h >= 1 && h <= kMaxOpenFiles ? s_files[h - 1] : nullptr; }

int XP_API_FILE_CLOSE(int h) {
    if (FileOf(h)) {
        delete s_files[h - 1];
        // Frees the slot for the next open, which may hand out the same number again; a closed
        // handle must not be kept.
        s_files[h - 1] = nullptr;
    }
    return 0;
}

int XP_API_FILE_READ(void* buf, int size, int count, int h) {
    Osp::Io::File* f = FileOf(h);
    if (!f || !buf || size <= 0 || count <= 0 || count > 0x7FFFFFFF / size) return 0;
    int got = f->Read(buf, size * count);
    // Counts whole items only: 10 bytes read with a size of 4 give 2. The division in the check
    // above keeps size * count within an int.
    return got > 0 ? got / size : 0;
}

int XP_API_FILE_WRITE(const void* buf, int size, int count, int h) {
    Osp::Io::File* f = FileOf(h);
    if (!f || !buf || size <= 0 || count <= 0 || count > 0x7FFFFFFF / size) return 0;
    // All or nothing: a failed write reports 0, not the part that was written.
    return Osp::Base::IsFailed(f->Write(buf, size * count)) ? 0 : count;
}

int XP_API_FILE_GET_LENGTH(int h) {
    Osp::Io::File* f = FileOf(h);
    if (!f) return 0;
    f->Seek(Osp::Io::FILESEEKPOSITION_END, 0);
    int length = f->Tell();
    // Leaves the position at the start, so ask for the length before reading, as ReadConfig does;
    // asked in the middle, it would send the reader back to the first byte.
    f->Seek(Osp::Io::FILESEEKPOSITION_BEGIN, 0);
    return length > 0 ? length : 0;
}
