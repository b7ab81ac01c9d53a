// Fuzzes the language-text parser (8-bit and 16-bit blocks) and the UTF-8 mapping.
#include <cstdint>
#include <cstring>
#include <vector>
#include "game/Global.h"
#include "system/StringInGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static char* table[CGlobal::TEXT_TABLE_SIZE];
    std::vector<uint8_t> block(data, data + size);  // exactly the input: reads past it are caught
    int count = 0;
    int length = static_cast<int>(size);
    StringInGame::Text_loadTextBlock(block.data(), length, table, count, CGlobal::TEXT_TABLE_SIZE);
    for (int i = 0; i < count; ++i) (void)std::strlen(table[i]);
    StringInGame::Text_loadTextBlockSpec(block.data(), length, table, count, 16);
    std::vector<char> text(data, data + size);
    text.push_back(0);
    StringInGame::MapSpecialChars(text.data());
    return 0;
}
