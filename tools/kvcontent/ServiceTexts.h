// The community service's text tables as the content builder writes them, for its steps and tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ContentBuilder.h"

namespace kvcontent {

enum { kServiceTextCount = 241, kServiceLanguageCount = 5 };
// Each of the service's languages: its source's code (content/online/texts/CODE.txt) and its files'.
extern const char* const kServiceLanguages[kServiceLanguageCount][2];

// The texts 0 to 240 of a language, "\s" made a space; false, with a message, when the file is missing,
// a line is malformed or a number has no wording.
bool ReadServiceTexts(const Context& ctx, const std::string& code, std::vector<std::string>& texts);
// The ".bin" block of texts (each ending with a zero) and in offsets the ".off" file: the count of
// texts after the first, then where each of them starts, 16 bits little-endian.
std::vector<uint8_t> ServiceTextBlock(const std::vector<std::string>& texts, std::vector<uint8_t>& offsets);

}  // namespace kvcontent
