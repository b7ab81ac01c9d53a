// kvtouch list FILE: every region of a touch layout file ("touch_320_480.db", read as the game reads
// it, or its text source content/menus/touch.txt with each region's comment).
// kvtouch check FILE: exit 0 when the game reads the whole file and every region lies on the
// 480 x 320 screen; exit 1 with each fault otherwise.
// kvtouch tap LIST PAGE REGION FRAME [FILE]: the two script lines of a tap at the centre of that region
// (pressed at FRAME, lifted two frames later), in the view pixels of `kavrin --script`; FILE is the
// text source, content/menus/touch.txt by default.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include "TouchWriter.h"
#include "game/menu_iphone/MenuFactory.h"
#include "host/Host.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: kvtouch list FILE\n"
                 "       kvtouch check FILE\n"
                 "       kvtouch tap LIST PAGE REGION FRAME [FILE]\n"
                 "FILE is a touch_320_480.db or its text source (.txt)\n");
    return 2;
}

bool ReadAll(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

bool IsSource(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".txt") == 0; }

// The file's regions: from the text source, or through the game's own reader of the compiled file.
bool Load(const std::string& path, kvtools::TouchLayout& layout, bool& sound, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadAll(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    sound = true;
    if (IsSource(path)) return kvtools::ParseTouchSource(std::string(bytes.begin(), bytes.end()), layout, error);
    std::unique_ptr<CMenuFactory> factory(new CMenuFactory(nullptr, nullptr));
    sound = factory->ParseTouch(bytes.data(), static_cast<int>(bytes.size()));
    for (int list = 0; list < TouchFormat::LISTS; ++list)
        for (int page = 0; page < TouchFormat::PAGES; ++page) {
            const short* l = factory->m_TouchLists[list][page];
            for (int i = 0; i < static_cast<unsigned short>(l[0]); ++i) {
                const short* e = l + 2 + 6 * i;
                kvtools::TouchRegion r;
                r.r = {e[0], e[1], e[2], e[3], e[4], e[5]};
                layout.blocks[list][page].push_back(r);
            }
        }
    return true;
}

int List(const kvtools::TouchLayout& layout) {
    for (int list = 0; list < TouchFormat::LISTS; ++list)
        for (int page = 0; page < TouchFormat::PAGES; ++page) {
            const auto& block = layout.blocks[list][page];
            if (block.empty()) continue;
            std::printf("list %d page %d: %zu region%s\n", list, page, block.size(), block.size() == 1 ? "" : "s");
            for (size_t i = 0; i < block.size(); ++i) {
                const TouchFormat::Region& r = block[i].r;
                std::printf("  %2zu: %4d %4d %4d %4d  action %2d  param %3d%s%s\n", i, r.x, r.y, r.w, r.h, r.action,
                            r.param, block[i].comment.empty() ? "" : "  # ", block[i].comment.c_str());
            }
        }
    return 0;
}

int Check(const kvtools::TouchLayout& layout, bool sound) {
    int faults = sound ? 0 : 1;
    if (!sound) std::printf("the game does not read the whole file (see the line above)\n");
    for (int list = 0; list < TouchFormat::LISTS; ++list)
        for (int page = 0; page < TouchFormat::PAGES; ++page) {
            const auto& block = layout.blocks[list][page];
            for (size_t i = 0; i < block.size(); ++i) {
                const TouchFormat::Region& r = block[i].r;
                if (r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= 480 && r.y + r.h <= 320) continue;
                std::printf("list %d page %d region %zu (%d %d %d %d) is not on the screen\n", list, page, i, r.x, r.y,
                            r.w, r.h);
                ++faults;
            }
        }
    if (faults == 0) std::printf("sound\n");
    return faults ? 1 : 0;
}

bool Int(const char* s, int& v) {
    char* end = nullptr;
    long n = std::strtol(s, &end, 10);
    if (!*s || *end) return false;
    v = static_cast<int>(n);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    kvtools::TouchLayout layout;
    bool sound = true;
    std::string error;
    if (command == "list" || command == "check") {
        if (argc != 3) return Usage();
        if (!Load(argv[2], layout, sound, error)) {
            std::fprintf(stderr, "kvtouch: %s\n", error.c_str());
            return 1;
        }
        return command == "list" ? List(layout) : Check(layout, sound);
    }
    if (command != "tap" || (argc != 6 && argc != 7)) return Usage();
    int list, page, region, frame;
    if (!Int(argv[2], list) || !Int(argv[3], page) || !Int(argv[4], region) || !Int(argv[5], frame)) return Usage();
    const std::string file = argc == 7 ? argv[6] : "content/menus/touch.txt";
    if (!Load(file, layout, sound, error)) {
        std::fprintf(stderr, "kvtouch: %s\n", error.c_str());
        return 1;
    }
    if (list < 0 || list >= TouchFormat::LISTS || page < 0 || page >= TouchFormat::PAGES || region < 0 ||
        region >= static_cast<int>(layout.blocks[list][page].size())) {
        std::fprintf(stderr, "kvtouch: list %d page %d has no region %d\n", list, page, region);
        return 1;
    }
    const kvtools::TouchRegion& r = layout.blocks[list][page][static_cast<size_t>(region)];
    int x, y, vx, vy;
    kvtools::RegionCentre(r.r, x, y);
    host::ScreenToView(x, y, vx, vy);
    std::printf("%d down %d %d%s%s\n", frame, vx, vy, r.comment.empty() ? "" : "   # ", r.comment.c_str());
    std::printf("%d up %d %d\n", frame + 2, vx, vy);
    return 0;
}
