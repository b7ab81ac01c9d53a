/*
 * Turns a packed request blob into a kind, a function number and named fields, and builds the
 * reply texts that repeat the kind and number. DecodeRequest unpacks and splits the text; handlers
 * read the fields through Get and Number, then hand their result to Success or Failure, which put
 * the same Head in front of it.
 */
#include "Protocol.h"
#include <cstdlib>
#include <vector>
#include "QuillmarLive/Online/Common/SSEncDec.h"

namespace kvservice {

const std::string& Request::Get(const std::string& key) const {
    static const std::string kEmpty;
    auto it = fields.find(key);
    return it == fields.end() ? kEmpty : it->second;
}

// At most 18 characters are taken, so the value fits a long long and strtoll cannot overflow.
// "12x" or an empty field gives fallback; "-5" is accepted, so a caller that needs a positive
// number checks for it.
long long Request::Number(const std::string& key, long long fallback) const {
    auto it = fields.find(key);
    if (it == fields.end() || it->second.empty() || it->second.size() > 18) return fallback;
    char* stop = nullptr;
    long long v = std::strtoll(it->second.c_str(), &stop, 10);
    return *stop ? fallback : v;
}

bool DecodeRequest(const std::string& blob, Request& out) {
    out = Request();
    if (blob.empty() || blob.size() > kMaxBlobSymbols) return false;
    std::vector<unsigned char> bytes(blob.size());
    int n =
        SSEncDec_Blob2Bytes(blob.data(), static_cast<int>(blob.size()), bytes.data(), static_cast<int>(bytes.size()));
    if (n <= 0) return false;
    const std::string text(bytes.begin(), bytes.begin() + n);
    for (unsigned char c : text)
        if (c < 0x20 && c != '\t') return false;  // no zeros, line ends or other control bytes
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (parts.size() < 2 || (parts[0] != "f" && parts[0] != "g")) return false;
    out.kind = parts[0][0];
    char* stop = nullptr;
    long number = std::strtol(parts[1].c_str(), &stop, 10);
    if (parts[1].empty() || *stop || number < 0 || number > 100000) return false;
    out.function = static_cast<int>(number);
    // Pairs start after the two head parts: "f|15|u|Anna|" gives function 15 and u=Anna, and the
    // empty part after the last '|' is skipped. A key without a value gets an empty text, and
    // emplace keeps the first of two equal keys.
    for (size_t i = 2; i < parts.size(); i += 2) {
        if (parts[i].empty()) continue;  // the closing '|'
        out.fields.emplace(parts[i], i + 1 < parts.size() ? parts[i + 1] : std::string());
    }
    return true;
}

static std::string Head(const Request& r) { return std::string(1, r.kind) + "|" + std::to_string(r.function) + "|r|"; }

// max counts bytes, and bytes from 0x80 up pass, so UTF-8 is accepted; so is an empty text.
bool IsValidText(const std::string& text, size_t max) {
    if (text.size() > max) return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == '^' || c == '|' || c == 0x7F) return false;
    return true;
}

std::string Success(const Request& r, const std::string& payload) { return Head(r) + "s|" + payload; }

std::string Failure(const Request& r, int code, const std::string& extra) {
    return Head(r) + "e|" + std::to_string(code) + "|" + extra;
}

std::string Base64(const std::string& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        // Two bytes left, as in "Ma", give "TWE=".
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

}  // namespace kvservice
