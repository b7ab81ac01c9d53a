#include "system/BSprite.h"
#include <utility>

namespace {

// A bounds-checked little-endian cursor: a read past the end sets the failure and yields 0.
struct Cursor {
    const uint8_t* p;
    size_t size;
    size_t pos = 0;
    bool failed = false;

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
        uint32_t lo = U16();
        return lo | (static_cast<uint32_t>(U16()) << 16);
    }
};

}  // namespace

// Frames that place frames: painting one must end and stay small, so a frame may not place itself
// (directly or through others) and may not expand to more than MAX_FRAME_PAINTS module paints.
bool BSprite::CheckNesting(std::string& error) const {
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
                    --stack[stack.size() - 2].second;  // count the child once it is done
                } else {
                    paints[f] += paints[fm.number];
                }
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

void BSprite::Clear() {
    modules.clear();
    fmodules.clear();
    frames.clear();
    aframes.clear();
    anims.clear();
}

bool BSprite::Parse(const uint8_t* data, size_t size, std::string& error) {
    Clear();
    // A refused file leaves the sprite empty, with the reason.
    auto refuse = [this, &error](std::string why) {
        error = std::move(why);
        Clear();
        return false;
    };
    Cursor c{data, data ? size : 0};
    version = c.S16();
    flags = c.U32();
    const bool compact = version == VERSION_COMPACT;

    modules.resize(c.U16());
    for (Module& m : modules) {
        if (!compact && c.Has(1) && c.p[c.pos] == 0) c.pos++;
        if (flags & FLAG_MODULE_POS) {
            m.x = c.S16();
            m.y = c.S16();
        }
        if (flags & FLAG_MODULE_SIZE) {
            m.w = c.U16();
            m.h = c.U16();
        }
        if (c.failed) break;
    }

    const size_t fmCount = c.U16();
    if (fmCount && !(flags & FLAG_FMODULE_6)) {
        // Nothing reads the short form; painting from it would read 6-byte records past the block.
        return refuse("4-byte frame-module records are not supported");
    }
    if (!c.Has(fmCount * FMODULE_SIZE))
        fmodules.clear();
    else
        fmodules.resize(fmCount);
    for (FModule& fm : fmodules) {
        uint8_t lo = c.U8();
        fm.x = c.S16();
        fm.y = c.S16();
        uint8_t f = c.U8();
        fm.number = static_cast<uint16_t>(lo | ((f & FM_NUMBER_HIGH) << 2));
        fm.flags = static_cast<uint8_t>(f & ~FM_NUMBER_HIGH);
    }

    const size_t fCount = c.U16();
    if (c.Has(fCount * FRAME_SIZE)) frames.resize(fCount);
    for (Frame& f : frames) {
        f.count = c.U8();
        c.U8();
        f.first = c.S16();
    }
    if (!(flags & FLAG_NO_FRAME_RECT)) {
        for (Frame& f : frames) {
            if (compact) {
                f.rectX = c.S8();
                f.rectY = c.S8();
                f.rectW = c.U8();
                f.rectH = c.U8();
            } else {
                f.rectX = c.S16();
                f.rectY = c.S16();
                f.rectW = static_cast<uint8_t>(c.U16());
                f.rectH = static_cast<uint8_t>(c.U16());
            }
        }
    }
    if (flags & FLAG_COLLISION) {
        for (Frame& f : frames) {
            f.colLeft = c.S8();
            f.colTop = c.S8();
            f.colRight = c.S8();
            f.colBottom = c.S8();
        }
    }

    const size_t afCount = c.U16();
    if (c.Has(afCount * AFRAME_SIZE)) aframes.resize(afCount);
    for (AFrame& af : aframes) {
        af.frame = c.U8();
        af.duration = c.U8();
        af.x = c.S16();
        af.y = c.S16();
        af.flags = c.U8();
    }

    const size_t aCount = c.U16();
    if (c.Has(aCount * ANIM_SIZE)) anims.resize(aCount);
    for (Anim& a : anims) {
        a.count = c.U8();
        c.U8();
        a.first = c.S16();
    }

    if (c.failed) {
        return refuse("file ends early at byte " + std::to_string(c.pos) + " of " + std::to_string(c.size));
    }

    // Every index the painting follows must name a record the file holds.
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        if (f.first < 0 || static_cast<size_t>(f.first) + f.count > fmodules.size()) {
            return refuse("frame " + std::to_string(i) + " refers to frame-modules past the end");
        }
    }
    for (size_t i = 0; i < fmodules.size(); ++i) {
        const FModule& fm = fmodules[i];
        size_t limit = fm.PlacesFrame() ? frames.size() : modules.size();
        if (fm.number >= limit) {
            return refuse("frame-module " + std::to_string(i) + " refers to a missing " +
                          (fm.PlacesFrame() ? "frame" : "module"));
        }
    }
    if (!CheckNesting(error)) return refuse(error);
    for (size_t i = 0; i < aframes.size(); ++i) {
        if (aframes[i].frame >= frames.size()) {
            return refuse("animation frame " + std::to_string(i) + " refers to a missing frame");
        }
    }
    for (size_t i = 0; i < anims.size(); ++i) {
        const Anim& a = anims[i];
        if (a.first < 0 || static_cast<size_t>(a.first) + a.count > aframes.size()) {
            return refuse("animation " + std::to_string(i) + " refers to animation frames past the end");
        }
    }
    return true;
}
