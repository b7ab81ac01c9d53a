/*
 * Serialises a sprite's records into one byte stream. WriteBSprite writes version and flags, then
 * modules, frame modules, frames with their rectangles, animation frames and animations, each
 * table led by a 16-bit count. No offsets are stored, so the order of the sections is itself part
 * of the format. The version picks the compact or the wide form of modules and frame rectangles.
 */
#include "SpriteWriter.h"

namespace kvtools {

namespace {

// Keeps the low 8 bits only; U16 and U32 build on it, low byte first.
void U8(std::vector<uint8_t>& out, unsigned v) { out.push_back(static_cast<uint8_t>(v)); }
void U16(std::vector<uint8_t>& out, unsigned v) {
    U8(out, v & 0xFF);
    U8(out, (v >> 8) & 0xFF);
}
void U32(std::vector<uint8_t>& out, uint32_t v) {
    U16(out, v & 0xFFFF);
    U16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> WriteBSprite(const BSprite& s) {
    const bool compact = s.version == BSprite::VERSION_COMPACT;
    // The flags describe what is written below, not what the sprite was loaded with, so they must
    // change together with the record layouts.
    uint32_t flags = (s.flags | BSprite::FLAG_FMODULE_6 | BSprite::FLAG_MODULE_POS | BSprite::FLAG_MODULE_SIZE) &
                     ~static_cast<uint32_t>(BSprite::FLAG_NO_FRAME_RECT);
    std::vector<uint8_t> out;
    U16(out, static_cast<uint16_t>(s.version));
    U32(out, flags);

    U16(out, s.modules.size());
    for (const BSprite::Module& m : s.modules) {
        // The reader skips a leading zero byte; writing it always keeps an x whose low byte is 0 intact.
        if (!compact) U8(out, 0);
        U16(out, static_cast<uint16_t>(m.x));
        U16(out, static_cast<uint16_t>(m.y));
        U16(out, m.w);
        U16(out, m.h);
    }

    U16(out, s.fmodules.size());
    for (const BSprite::FModule& fm : s.fmodules) {
        // The number is split: its low 8 bits go here, and higher bits travel in the flags byte at
        // the record's end. For 0x145 this byte is 0x45, and the shift by 2 moves bit 8 to bit 6,
        // where FM_NUMBER_HIGH selects what is kept.
        U8(out, fm.number & 0xFF);
        U16(out, static_cast<uint16_t>(fm.x));
        U16(out, static_cast<uint16_t>(fm.y));
        U8(out, (fm.flags & ~BSprite::FM_NUMBER_HIGH) | ((fm.number >> 2) & BSprite::FM_NUMBER_HIGH));
    }

    U16(out, s.frames.size());
    for (const BSprite::Frame& f : s.frames) {
        U8(out, f.count);
        U8(out, 0);
        U16(out, static_cast<uint16_t>(f.first));
    }
    // Rectangles form a block of their own after all the frame records, so this needs a second
    // pass over the frames.
    for (const BSprite::Frame& f : s.frames) {
        if (compact) {
            // The compact form has one byte per value, negative ones in two's complement: -3
            // becomes 0xFD.
            U8(out, static_cast<uint8_t>(f.rectX));
            U8(out, static_cast<uint8_t>(f.rectY));
            U8(out, f.rectW);
            U8(out, f.rectH);
        } else {
            U16(out, static_cast<uint16_t>(f.rectX));
            U16(out, static_cast<uint16_t>(f.rectY));
            U16(out, f.rectW);
            U16(out, f.rectH);
        }
    }
    // Tests the same flags that were written at the start, so the block is present exactly when
    // the header says so.
    if (flags & BSprite::FLAG_COLLISION) {
        for (const BSprite::Frame& f : s.frames) {
            U8(out, static_cast<uint8_t>(f.colLeft));
            U8(out, static_cast<uint8_t>(f.colTop));
            U8(out, static_cast<uint8_t>(f.colRight));
            U8(out, static_cast<uint8_t>(f.colBottom));
        }
    }

    U16(out, s.aframes.size());
    for (const BSprite::AFrame& af : s.aframes) {
        U8(out, af.frame);
        U8(out, af.duration);
        U16(out, static_cast<uint16_t>(af.x));
        U16(out, static_cast<uint16_t>(af.y));
        U8(out, af.flags);
    }

    U16(out, s.anims.size());
    for (const BSprite::Anim& a : s.anims) {
        U8(out, a.count);
        U8(out, 0);
        U16(out, static_cast<uint16_t>(a.first));
    }
    return out;
}

}  // namespace kvtools
