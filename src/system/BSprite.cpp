/*
 * Turns the bytes of a whole sprite file into record vectors, and refuses a file whose records
 * would lead painting outside those vectors or round in a circle. Parse passes one Cursor through
 * the readers in file order, because no section stores its offset: each begins where the one
 * before it stopped. The links between records are checked only after everything is read, and the
 * nesting of frames only after the links it follows are known to be valid.
 */
#include "system/BSprite.h"
#include <utility>

namespace {

// A bounds-checked little-endian cursor: a read past the end sets the failure and yields 0.
struct Cursor {
    const uint8_t* p;
    size_t size;
    size_t pos = 0;
    bool failed = false;

    // pos never exceeds size, so the subtraction cannot wrap. The failure is sticky: later reads
    // do not move pos, so the readers may run on and Parse can test the flag once, with pos still
    // near the place where the data ran out.
    bool Has(size_t n) {
        if (failed || size - pos < n) {
            failed = true;
            return false;
        }
        return true;
    }
    uint8_t U8() { return Has(1) ? p[pos++] : 0; }
    int8_t S8() { return static_cast<int8_t>(U8()); }
    uint16_t U16() {
        if (!Has(2)) return 0;
        uint16_t v = static_cast<uint16_t>(p[pos] | (p[pos + 1] << 8));
        pos += 2;
        return v;
    }
    int16_t S16() { return static_cast<int16_t>(U16()); }
    uint32_t U32() {
        // The low half is read in its own statement because the operands of | have no fixed order
        // of evaluation.
        uint32_t lo = U16();
        return lo | (static_cast<uint32_t>(U16()) << 16);
    }
};

}  // namespace

// Frames that place frames: painting one must end and stay small, so a frame may not place itself
// (directly or through others) and may not expand to more than MAX_FRAME_PAINTS module paints.
bool BSprite::CheckNesting(std::string& error) const {
    // A depth-first walk with its own stack, so a long chain of frames cannot exhaust the call
    // stack. OPEN marks the frames on the current path, and meeting one again means a cycle. A
    // DONE frame has its final total in paints and is not walked again.
    enum { UNSEEN, OPEN, DONE };
    std::vector<uint8_t> state(frames.size(), UNSEEN);
    std::vector<uint32_t> paints(frames.size(), 0);
    std::vector<std::pair<size_t, size_t>> stack;  // frame, next frame-module to look at
    for (size_t root = 0; root < frames.size(); ++root) {
        if (state[root] != UNSEEN) continue;
        stack.push_back({root, 0});
        state[root] = OPEN;
        while (!stack.empty()) {
            size_t f = stack.back().first;
            size_t& next = stack.back().second;
            if (next < frames[f].count) {
                const FModule& fm = fmodules[frames[f].first + next++];
                if (!fm.PlacesFrame()) {
                    paints[f]++;
                } else if (state[fm.number] == OPEN) {
                    error = "frame " + std::to_string(fm.number) + " places itself";
                    return false;
                } else if (state[fm.number] == UNSEEN) {
                    state[fm.number] = OPEN;
                    stack.push_back({fm.number, 0});
                    // The push may have moved the stack's storage, which leaves the reference next
                    // invalid, so the parent's counter is reached by index.
                    --stack[stack.size() - 2].second;  // count the child once it is done
                } else {
                    // If frame 1 paints 3 modules and frame 0 places it twice, frame 0 gets 3 + 3
                    // = 6.
                    paints[f] += paints[fm.number];
                }
                // Tested after every addition, while both terms are still at most
                // MAX_FRAME_PAINTS, so the sum cannot overflow even when each frame places the
                // next one many times.
                if (paints[f] > MAX_FRAME_PAINTS) {
                    error = "frame " + std::to_string(f) + " expands to too many modules";
                    return false;
                }
                continue;
            }
            state[f] = DONE;
            stack.pop_back();
        }
    }
    return true;
}

// Leaves version and flags alone; Parse overwrites both right after calling this.
void BSprite::Clear() {
    modules.clear();
    fmodules.clear();
    frames.clear();
    aframes.clear();
    anims.clear();
}

namespace {

using S = BSprite;

void ReadModules(Cursor& c, BSprite& s, bool compact) {
    // The record length depends on the flags, so the vector is sized before the bytes are known to
    // exist. A 16-bit count keeps that to 65535 entries, and the loop stops at the first failed
    // read.
    s.modules.resize(c.U16());
    for (S::Module& m : s.modules) {
        // The byte is consumed only when it is zero; any other value stays as the first byte of
        // the record.
        if (!compact && c.Has(1) && c.p[c.pos] == 0) c.pos++;
        if (s.flags & S::FLAG_MODULE_POS) {
            m.x = c.S16();
            m.y = c.S16();
        }
        if (s.flags & S::FLAG_MODULE_SIZE) {
            m.w = c.U16();
            m.h = c.U16();
        }
        if (c.failed) break;
    }
}

// False for the short records of 4 bytes.
bool ReadFModules(Cursor& c, BSprite& s) {
    // After an earlier failure this count reads as 0, so a truncated file is reported as ending
    // early and not as using the short form.
    const size_t fmCount = c.U16();
    // Nothing reads the short form; painting from it would read 6-byte records past the block.
    if (fmCount && !(s.flags & S::FLAG_FMODULE_6)) return false;
    if (!c.Has(fmCount * S::FMODULE_SIZE))
        s.fmodules.clear();
    else
        s.fmodules.resize(fmCount);
    for (S::FModule& fm : s.fmodules) {
        uint8_t lo = c.U8();
        fm.x = c.S16();
        fm.y = c.S16();
        uint8_t f = c.U8();
        // The flag byte's top two bits become bits 8 and 9 of the number. With lo 0x05 and f 0x51
        // the number is 0x105 = 261, and the flags left are 0x11: place a frame, transform 1.
        fm.number = static_cast<uint16_t>(lo | ((f & S::FM_NUMBER_HIGH) << 2));
        fm.flags = static_cast<uint8_t>(f & ~S::FM_NUMBER_HIGH);
    }
    return true;
}

void ReadFrames(Cursor& c, BSprite& s, bool compact) {
    const size_t fCount = c.U16();
    // The block is measured before resizing; if it does not fit, the vector stays empty and the
    // cursor is marked failed.
    if (c.Has(fCount * S::FRAME_SIZE)) s.frames.resize(fCount);
    for (S::Frame& f : s.frames) {
        f.count = c.U8();
        c.U8();
        f.first = c.S16();
    }
    // The rectangles, and the collision boxes after them, are separate blocks that follow all
    // frame records, hence a new pass over the frames for each.
    if (!(s.flags & S::FLAG_NO_FRAME_RECT)) {
        for (S::Frame& f : s.frames) {
            if (compact) {
                f.rectX = c.S8();
                f.rectY = c.S8();
                f.rectW = c.U8();
                f.rectH = c.U8();
            } else {
                f.rectX = c.S16();
                f.rectY = c.S16();
                // Both bytes must be consumed to stay aligned with the next field, though only the
                // low one is kept: 300 (0x012C) becomes 44.
                f.rectW = static_cast<uint8_t>(c.U16());
                f.rectH = static_cast<uint8_t>(c.U16());
            }
        }
    }
    if (s.flags & S::FLAG_COLLISION) {
        for (S::Frame& f : s.frames) {
            f.colLeft = c.S8();
            f.colTop = c.S8();
            f.colRight = c.S8();
            f.colBottom = c.S8();
        }
    }
}

void ReadAnimations(Cursor& c, BSprite& s) {
    const size_t afCount = c.U16();
    if (c.Has(afCount * S::AFRAME_SIZE)) s.aframes.resize(afCount);
    for (S::AFrame& af : s.aframes) {
        // One byte, so an animation can reach only frames 0 to 255.
        af.frame = c.U8();
        af.duration = c.U8();
        af.x = c.S16();
        af.y = c.S16();
        af.flags = c.U8();
    }
    const size_t aCount = c.U16();
    if (c.Has(aCount * S::ANIM_SIZE)) s.anims.resize(aCount);
    for (S::Anim& a : s.anims) {
        a.count = c.U8();
        c.U8();
        a.first = c.S16();
    }
}

// The first frame or frame-module whose index names no record the file holds; empty when none.
std::string MissingFrameRecord(const BSprite& s) {
    for (size_t i = 0; i < s.frames.size(); ++i) {
        const S::Frame& f = s.frames[i];
        // The sign is tested first, as a negative index would turn huge in the cast. A range may
        // end exactly at the end: first 10 with count 3 needs 13 frame-modules.
        if (f.first < 0 || static_cast<size_t>(f.first) + f.count > s.fmodules.size())
            return "frame " + std::to_string(i) + " refers to frame-modules past the end";
    }
    for (size_t i = 0; i < s.fmodules.size(); ++i) {
        const S::FModule& fm = s.fmodules[i];
        size_t limit = fm.PlacesFrame() ? s.frames.size() : s.modules.size();
        if (fm.number >= limit)
            return "frame-module " + std::to_string(i) + " refers to a missing " +
                   (fm.PlacesFrame() ? "frame" : "module");
    }
    return "";
}

// The same for the animations and their frames.
std::string MissingAnimationRecord(const BSprite& s) {
    for (size_t i = 0; i < s.aframes.size(); ++i)
        if (s.aframes[i].frame >= s.frames.size())
            return "animation frame " + std::to_string(i) + " refers to a missing frame";
    for (size_t i = 0; i < s.anims.size(); ++i) {
        const S::Anim& a = s.anims[i];
        if (a.first < 0 || static_cast<size_t>(a.first) + a.count > s.aframes.size())
            return "animation " + std::to_string(i) + " refers to animation frames past the end";
    }
    return "";
}

}  // namespace

bool BSprite::Parse(const uint8_t* data, size_t size, std::string& error) {
    Clear();
    // A refused file leaves the sprite empty, with the reason.
    auto refuse = [this, &error](std::string why) {
        // why is a copy, which lets Parse pass error itself as the reason.
        error = std::move(why);
        Clear();
        return false;
    };
    // Null data counts as an empty file and fails at the first read.
    Cursor c{data, data ? size : 0};
    version = c.S16();
    flags = c.U32();
    const bool compact = version == VERSION_COMPACT;
    ReadModules(c, *this, compact);
    if (!ReadFModules(c, *this)) return refuse("4-byte frame-module records are not supported");
    ReadFrames(c, *this, compact);
    ReadAnimations(c, *this);
    // Comes before the index checks, since the zeros and empty vectors of a truncated file would
    // otherwise be reported as missing records.
    if (c.failed) {
        return refuse("file ends early at byte " + std::to_string(c.pos) + " of " + std::to_string(c.size));
    }
    // Every index the painting follows must name a record the file holds.
    std::string missing = MissingFrameRecord(*this);
    if (!missing.empty()) return refuse(missing);
    // Must follow MissingFrameRecord: the walk indexes frames and fmodules without checking
    // bounds.
    if (!CheckNesting(error)) return refuse(error);
    missing = MissingAnimationRecord(*this);
    if (!missing.empty()) return refuse(missing);
    return true;
}
