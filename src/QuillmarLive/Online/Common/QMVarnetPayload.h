// Splitting a reply payload into its fields ('|' tokens, '^' sub-fields, ',' lists), each copy cut to
// the width of the field that keeps it.
#pragma once
#include <string>
#include <vector>

namespace QMVarnetPayload {

// The fields of length bytes of text separated by sep (two separators in a row make an empty field).
std::vector<std::string> Split(const char* text, int length, char sep);
inline std::vector<std::string> Split(const std::string& text, char sep) {
    return Split(text.data(), static_cast<int>(text.size()), sep);
}
// Field i, "" past the end.
inline const std::string& At(const std::vector<std::string>& fields, size_t i) {
    static const std::string kEmpty;
    return i < fields.size() ? fields[i] : kEmpty;
}
// At most width characters.
inline std::string Cut(const std::string& text, size_t width) { return text.substr(0, width); }
int ToInt(const std::string& text);
double ToDouble(const std::string& text);

}  // namespace QMVarnetPayload
