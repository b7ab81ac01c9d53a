// The service's side of the web protocol: a request text unpacked from its blob and split into its
// function and fields, and the reply texts (f|N|r|s|payload, f|N|r|e|code|).
#pragma once
#include <map>
#include <string>

namespace kvservice {

// The service's own failure codes; the client passes them to its screens unchanged.
enum Code {
    CODE_NO_SUCH_USER_OR_PASSWORD = 47,  // one code for both, so a login does not tell which names exist
    CODE_NAME_TAKEN = 48,
    CODE_BAD_NAME = 49,
    CODE_NO_EMAIL = 54,
    CODE_BAD_EMAIL = 55,
    CODE_MALFORMED = 201,    // the blob or the request text cannot be read
    CODE_NO_FUNCTION = 202,  // a function this service does not answer
    CODE_NO_SESSION = 203,   // the user id is no live session
    CODE_NO_SUCH_NAME = 204,
    CODE_ALREADY = 205,  // already friends, or asked already
    CODE_NO_REQUEST = 206,
    CODE_NO_MESSAGE = 207,
    CODE_NOT_FOUND = 208,
    CODE_ACCESS_DENIED = 209,
    CODE_NOT_OFFERED = 210,
    CODE_BAD_FIELD = 211,
    CODE_RESULT_DISAGREES = 212,  // the two players reported different scores of one match
    CODE_TOO_LARGE = 213,
};

// The largest blob taken: a request text of the client's 2048 bytes packs into fewer symbols.
constexpr size_t kMaxBlobSymbols = 4096;

struct Request {
    char kind = 'f';
    int function = 0;
    std::map<std::string, std::string> fields;  // the key and value pairs after the head
    std::string data;                           // the form's "d": bytes posted beside the request (a blob)
    bool Has(const std::string& key) const { return fields.count(key) != 0; }
    const std::string& Get(const std::string& key) const;
    // The decimal value of a field, fallback when it is absent or not a number.
    long long Number(const std::string& key, long long fallback) const;
};

// Unpacks and splits a blob; false (with the function number when the head was readable) for a
// request that cannot be read.
bool DecodeRequest(const std::string& blob, Request& out);

// A text that may be stored and sent back inside a '^'-separated entry.
bool IsValidText(const std::string& text, size_t max);

std::string Success(const Request& r, const std::string& payload = std::string());
std::string Failure(const Request& r, int code, const std::string& extra = std::string());
// Standard Base64 (RFC 4648, with padding), as the screens decode pictures and message texts.
std::string Base64(const std::string& bytes);

}  // namespace kvservice
