/*
 * Cuts a payload at a one-byte separator into separate string copies and reads numbers from such
 * fields.
 */
#include "QuillmarLive/Online/Common/QMVarnetPayload.h"
#include <cstdlib>
#include <cstring>

namespace QMVarnetPayload {

std::vector<std::string> Split(const char* text, int length, char sep) {
    std::vector<std::string> fields;
    // Null or empty text still gives one empty field.
    if (!text || length <= 0) return {std::string()};
    const char* p = text;
    const char* end = text + length;
    while (true) {
        // A separator at the very end leaves p at end and adds an empty field: "a|" gives "a" and
        // "".
        const char* next =
            p < end ? static_cast<const char*>(std::memchr(p, sep, static_cast<size_t>(end - p))) : nullptr;
        fields.emplace_back(p, next ? next : end);
        if (!next) break;
        p = next + 1;
    }
    return fields;
}

int ToInt(const std::string& text) { return std::atoi(text.c_str()); }
double ToDouble(const std::string& text) { return std::atof(text.c_str()); }

}  // namespace QMVarnetPayload
