// The records of a .bsprite file (modules, frame-modules, frames, animation frames, animations) and
// their reader. ASprite keeps what Parse reads; the sprite writer of tools/lib writes the same records.
// Layout, little-endian, every count u16:
//   i16 version, u32 flags, M module records, FM frame-module records, F frame records,
//   [F frame rectangles unless FLAG_NO_FRAME_RECT], [F collision rectangles if FLAG_COLLISION],
//   AF animation-frame records, A animation records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct BSprite {
    enum {
        VERSION_COMPACT = 0x03DF,  // frame rectangles as s8, no zero byte before module records
        FLAG_MODULE_SIZE = 0x10,
        FLAG_MODULE_POS = 0x20,
        FLAG_FMODULE_6 = 0x400,  // frame-module records of 6 bytes
        FLAG_NO_FRAME_RECT = 0x1000,
        FLAG_COLLISION = 0x2000,
    };
    enum { FMODULE_SIZE = 6, FMODULE_SIZE_SHORT = 4, FRAME_SIZE = 4, AFRAME_SIZE = 7, ANIM_SIZE = 4 };
    // Frame-module flags byte: bits 0-3 transform, 0x10 places a frame, 0xC0 bits 8-9 of the number.
    enum { FM_TRANSFORM = 0x0F, FM_FRAME = 0x10, FM_NUMBER_HIGH = 0xC0 };
    // Module paints one frame may expand to through the frames it places.
    enum { MAX_FRAME_PAINTS = 4096 };

    struct Module {
        int16_t x = 0, y = 0;   // rectangle in the image, pixels
        uint16_t w = 0, h = 0;  // 0 when the file has no sizes
    };
    struct FModule {
        uint16_t number = 0;  // module, or frame with FM_FRAME (10 bits)
        int16_t x = 0, y = 0;
        uint8_t flags = 0;  // transform bits and FM_FRAME; the number's high bits are packed on write
        bool PlacesFrame() const { return (flags & FM_FRAME) != 0; }
    };
    struct Frame {
        uint8_t count = 0;  // frame-modules
        int16_t first = 0;  // index of the first frame-module
        int16_t rectX = 0, rectY = 0;
        uint8_t rectW = 0, rectH = 0;  // only the low byte is stored
        int8_t colLeft = 0, colTop = 0, colRight = 0, colBottom = 0;
    };
    struct AFrame {
        uint8_t frame = 0;
        uint8_t duration = 0;  // ticks (paints)
        int16_t x = 0, y = 0;
        uint8_t flags = 0;  // transform bits 0-3
    };
    struct Anim {
        uint8_t count = 0;  // animation frames
        int16_t first = 0;
    };

    int16_t version = 1;
    uint32_t flags = FLAG_MODULE_SIZE | FLAG_MODULE_POS | FLAG_FMODULE_6;
    std::vector<Module> modules;
    std::vector<FModule> fmodules;
    std::vector<Frame> frames;
    std::vector<AFrame> aframes;
    std::vector<Anim> anims;

    // Reads a whole file. Counts and indices are checked against what the file holds, so that
    // painting never leaves the arrays; on failure the sprite is left empty and error says why.
    bool Parse(const uint8_t* data, size_t size, std::string& error);
    void Clear();

private:
    bool CheckNesting(std::string& error) const;
};
