// The menus' touch layout reader on arbitrary "touch_320_480.db" bytes: no list ever holds more than 80
// regions or a negative count, and nothing is read outside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/menu_iphone/MenuFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy, so a read outside the file is outside its own allocation.
    std::vector<uint8_t> file(data, data + size);
    // Kept between inputs: the factory's lists are some 400 KB.
    static CMenuFactory* factory = new CMenuFactory(nullptr, nullptr);
    factory->InitTouchLists();
    factory->ParseTouch(file.data(), static_cast<int>(file.size()));
    for (int list = 0; list < CMenuFactory::TOUCH_LISTS; ++list)
        for (int page = 0; page < CMenuFactory::TOUCH_PAGES; ++page) {
            const short* l = factory->GetTouchList(list, page);
            const int count = static_cast<unsigned short>(l[0]) | static_cast<unsigned short>(l[1]) << 16;
            if (count < 0 || count > CMenuFactory::TOUCH_REGIONS) std::abort();
        }
    return 0;
}
