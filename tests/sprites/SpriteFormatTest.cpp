// The .bsprite reader against the writer, hand-made files of both forms, and files it must refuse.
#include <gtest/gtest.h>
#include <functional>
#include "SpriteFixture.h"

using namespace kvtest;

namespace {

// Builds the valid sprite that the tests write, cut short or damage. Its counts set the limits
// those tests step over: 300 modules, 4 frame-modules, 2 frames, 3 animation frames and 3
// animations. A change to a count or to a record's place here can turn a damaged index into a
// valid one.
BSprite RichSprite() {
    BSprite s;
    // Or-ing keeps the flags a new BSprite starts with; the round trip expects FLAG_FMODULE_6 to
    // be set beside this one.
    s.flags |= BSprite::FLAG_COLLISION;
    // x = 0 and x = 256 start with a zero byte, which the reader must not take for the skipped one.
    s.modules = {Module(0, 0, 8, 9), Module(256, -3, 300, 17), Module(-7, 512, 1, 255)};
    // Filling up to 300 modules makes the last index, 299, too large for one byte. The width i %
    // 50 is 0 at 50, 100 and so on, so modules without width have to be accepted too.
    for (int i = 3; i < 300; ++i) s.modules.push_back(Module(i, i * 2, i % 50, 3));
    // With FM_FRAME set, the number names a frame instead of a module: the last record places
    // frame 0. It belongs to frame 1, so the nesting is one level deep and has no cycle.
    s.fmodules = {FModule(0, 1, 2, 0), FModule(2, -5, 600, 7), FModule(299, 0, 0, 3),
                  FModule(0, 10, -10, BSprite::FM_FRAME | 1)};
    // Frame 0 owns records 0 and 1, frame 1 owns 2 and 3, which ends exactly at the block's end.
    s.frames = {Frame(2, 0, 40, 255), Frame(2, 2, 1, 2)};
    s.frames[0].rectX = -4;
    s.frames[0].rectY = 300;
    // The collision box takes both ends of the signed byte range, -128 and 127.
    s.frames[0].colLeft = -128;
    s.frames[0].colTop = 5;
    s.frames[0].colRight = 127;
    s.frames[0].colBottom = -1;
    // Durations 0 and 255 are the ends of a byte, and offsets of 1000 and -1000 need two bytes.
    s.aframes = {AFrame(0, 3, -2, 4, 1), AFrame(1, 0, 1000, -1000, 6), AFrame(1, 255, 0, 0, 0)};
    // The last animation is empty and its first index equals the number of animation frames, which
    // the reader must still accept.
    s.anims = {Anim(2, 0), Anim(1, 2), Anim(0, 3)};
    return s;
}

// Compares the version and the records field by field, but not the flags, which the caller has to
// check. The size assertions come before each loop because a failed one returns from this
// function, so no index runs past the shorter list.
void ExpectSameRecords(const BSprite& a, const BSprite& b) {
    EXPECT_EQ(a.version, b.version);
    ASSERT_EQ(a.modules.size(), b.modules.size());
    for (size_t i = 0; i < a.modules.size(); ++i) {
        EXPECT_EQ(a.modules[i].x, b.modules[i].x) << "module " << i;
        EXPECT_EQ(a.modules[i].y, b.modules[i].y) << "module " << i;
        EXPECT_EQ(a.modules[i].w, b.modules[i].w) << "module " << i;
        EXPECT_EQ(a.modules[i].h, b.modules[i].h) << "module " << i;
    }
    ASSERT_EQ(a.fmodules.size(), b.fmodules.size());
    for (size_t i = 0; i < a.fmodules.size(); ++i) {
        EXPECT_EQ(a.fmodules[i].number, b.fmodules[i].number) << "frame-module " << i;
        EXPECT_EQ(a.fmodules[i].x, b.fmodules[i].x) << "frame-module " << i;
        EXPECT_EQ(a.fmodules[i].y, b.fmodules[i].y) << "frame-module " << i;
        EXPECT_EQ(a.fmodules[i].flags, b.fmodules[i].flags) << "frame-module " << i;
    }
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (size_t i = 0; i < a.frames.size(); ++i) {
        const BSprite::Frame& fa = a.frames[i];
        const BSprite::Frame& fb = b.frames[i];
        EXPECT_EQ(fa.count, fb.count) << "frame " << i;
        EXPECT_EQ(fa.first, fb.first) << "frame " << i;
        EXPECT_EQ(fa.rectX, fb.rectX) << "frame " << i;
        EXPECT_EQ(fa.rectY, fb.rectY) << "frame " << i;
        EXPECT_EQ(fa.rectW, fb.rectW) << "frame " << i;
        EXPECT_EQ(fa.rectH, fb.rectH) << "frame " << i;
        EXPECT_EQ(fa.colLeft, fb.colLeft) << "frame " << i;
        EXPECT_EQ(fa.colTop, fb.colTop) << "frame " << i;
        EXPECT_EQ(fa.colRight, fb.colRight) << "frame " << i;
        EXPECT_EQ(fa.colBottom, fb.colBottom) << "frame " << i;
    }
    ASSERT_EQ(a.aframes.size(), b.aframes.size());
    for (size_t i = 0; i < a.aframes.size(); ++i) {
        EXPECT_EQ(a.aframes[i].frame, b.aframes[i].frame) << "animation frame " << i;
        EXPECT_EQ(a.aframes[i].duration, b.aframes[i].duration) << "animation frame " << i;
        EXPECT_EQ(a.aframes[i].x, b.aframes[i].x) << "animation frame " << i;
        EXPECT_EQ(a.aframes[i].y, b.aframes[i].y) << "animation frame " << i;
        EXPECT_EQ(a.aframes[i].flags, b.aframes[i].flags) << "animation frame " << i;
    }
    ASSERT_EQ(a.anims.size(), b.anims.size());
    for (size_t i = 0; i < a.anims.size(); ++i) {
        EXPECT_EQ(a.anims[i].count, b.anims[i].count) << "animation " << i;
        EXPECT_EQ(a.anims[i].first, b.anims[i].first) << "animation " << i;
    }
}

TEST(SpriteFormat, RoundTripKeepsEveryField) {
    BSprite in = RichSprite();
    std::vector<uint8_t> bytes = kvtools::WriteBSprite(in);
    BSprite out;
    std::string error;
    ASSERT_TRUE(out.Parse(bytes.data(), bytes.size(), error)) << error;
    // The mask limits the comparison to three bits: two must be set and FLAG_NO_FRAME_RECT must be
    // clear. Other bits may differ without failing the test.
    EXPECT_EQ(out.flags & (BSprite::FLAG_FMODULE_6 | BSprite::FLAG_COLLISION | BSprite::FLAG_NO_FRAME_RECT),
              static_cast<uint32_t>(BSprite::FLAG_FMODULE_6 | BSprite::FLAG_COLLISION));
    ExpectSameRecords(in, out);
}

TEST(SpriteFormat, CompactRoundTripKeepsSignedByteRectangles) {
    BSprite in = RichSprite();
    in.version = BSprite::VERSION_COMPACT;
    in.frames[0].rectY = -100;  // must fit a signed byte in this form
    std::vector<uint8_t> bytes = kvtools::WriteBSprite(in);
    BSprite out;
    std::string error;
    ASSERT_TRUE(out.Parse(bytes.data(), bytes.size(), error)) << error;
    ExpectSameRecords(in, out);
}

// A file written by hand: one module, no frame-modules, one frame, no animations.
std::vector<uint8_t> HandFile(int16_t version, std::vector<uint8_t> moduleBytes, std::vector<uint8_t> rect) {
    // Numbers are stored low byte first: the two version bytes, four flag bytes giving 0x430,
    // which includes the 0x400 of FLAG_FMODULE_6, then the module count 1.
    std::vector<uint8_t> f = {
        static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8), 0x30, 0x04, 0, 0, 1, 0};
    f.insert(f.end(), moduleBytes.begin(), moduleBytes.end());
    f.insert(f.end(), {0, 0, 1, 0, 0, 0, 0, 0});  // FM 0; F 1: {0 modules, reserved, first 0}
    f.insert(f.end(), rect.begin(), rect.end());
    f.insert(f.end(), {0, 0, 0, 0});  // AF 0, A 0
    return f;
}

TEST(SpriteFormat, ZeroByteBeforeModulesIsSkippedOnlyOutsideTheCompactForm) {
    std::string error;
    // Regular form: the leading 0 is skipped, then x 5, y 6, w 7, h 8; rectangle of i16 with w, h low bytes.
    BSprite a;
    // Were the leading 0 not skipped, x would be read from 0, 5 as 0x500. In the rectangle, 0xFE,
    // 0xFF is -2 and 0x2C, 0x01 is 300.
    std::vector<uint8_t> regular = HandFile(1, {0, 5, 0, 6, 0, 7, 0, 8, 0}, {0xFE, 0xFF, 2, 0, 0x2C, 0x01, 9, 0});
    ASSERT_TRUE(a.Parse(regular.data(), regular.size(), error)) << error;
    EXPECT_EQ(a.modules[0].x, 5);
    EXPECT_EQ(a.modules[0].h, 8);
    EXPECT_EQ(a.frames[0].rectX, -2);
    EXPECT_EQ(a.frames[0].rectW, 0x2C);  // 300 keeps its low byte
    EXPECT_EQ(a.frames[0].rectH, 9);

    // Compact form: no byte is skipped (x starts with 0) and the rectangle is four signed bytes.
    BSprite b;
    // The bytes 0, 1 give x = 0x100; skipping the first would give 0x601. The position bytes are
    // signed, so 0xF6 is -10 and 0x80 is -128, while the width 200 stays positive in its unsigned
    // field.
    std::vector<uint8_t> compact = HandFile(BSprite::VERSION_COMPACT, {0, 1, 6, 0, 7, 0, 8, 0}, {0xF6, 0x80, 200, 9});
    ASSERT_TRUE(b.Parse(compact.data(), compact.size(), error)) << error;
    EXPECT_EQ(b.modules[0].x, 0x100);
    EXPECT_EQ(b.modules[0].w, 7);
    EXPECT_EQ(b.frames[0].rectX, -10);
    EXPECT_EQ(b.frames[0].rectY, -128);
    EXPECT_EQ(b.frames[0].rectW, 200);
}

TEST(SpriteFormat, EveryTruncationIsRefused) {
    std::vector<uint8_t> bytes = kvtools::WriteBSprite(RichSprite());
    // Runs from the empty file to one byte short of the whole, so even the last byte is required.
    // The buffer stays complete and only the length passed shrinks.
    for (size_t n = 0; n < bytes.size(); ++n) {
        BSprite s;
        std::string error;
        EXPECT_FALSE(s.Parse(bytes.data(), n, error)) << "length " << n;
        EXPECT_TRUE(s.modules.empty() && s.frames.empty() && s.anims.empty()) << "length " << n;
    }
}

TEST(SpriteFormat, IndicesOutsideTheFileAreRefused) {
    struct Case {
        const char* what;
        std::function<void(BSprite&)> damage;
    };
    // Each entry breaks one rule of a fresh RichSprite. For example, frame 1 starts at record 2,
    // so a count of 3 reaches record 4 while the last is 3. Frame-module 3 belongs to frame 1, so
    // number 1 there makes that frame place itself.
    const Case cases[] = {
        {"frame-modules past the block", [](BSprite& s) { s.frames[1].count = 3; }},
        {"negative first frame-module", [](BSprite& s) { s.frames[0].first = -1; }},
        {"missing module", [](BSprite& s) { s.fmodules[2].number = 300; }},
        {"missing nested frame", [](BSprite& s) { s.fmodules[3].number = 2; }},
        {"animation frame of a missing frame", [](BSprite& s) { s.aframes[1].frame = 2; }},
        {"animation frames past the end", [](BSprite& s) { s.anims[1].count = 2; }},
        {"negative first animation frame", [](BSprite& s) { s.anims[0].first = -2; }},
        {"frame placing itself", [](BSprite& s) { s.fmodules[3].number = 1; }},
        {"frames placing each other", [](BSprite& s) { s.fmodules[0] = FModule(1, 0, 0, BSprite::FM_FRAME); }},
        {"frame expanding past the limit",
         [](BSprite& s) {
             // Frames 2..5 each place the one before 20 times: 20^4 module paints.
             for (int level = 0; level < 4; ++level) {
                 // The first index is taken before the 20 records are added, so it points at them.
                 // Indices stay valid and no cycle arises, leaving the expansion as the only
                 // ground for refusal: frame 5 reaches frame 1 160,000 times.
                 s.frames.push_back(Frame(20, static_cast<int>(s.fmodules.size())));
                 for (int k = 0; k < 20; ++k) s.fmodules.push_back(FModule(1 + level, 0, 0, BSprite::FM_FRAME));
             }
         }},
    };
    for (const Case& c : cases) {
        BSprite s = RichSprite();
        c.damage(s);
        // The writer has to store the damaged records as they are, so that the refusal comes from
        // the reader.
        std::vector<uint8_t> bytes = kvtools::WriteBSprite(s);
        BSprite out;
        std::string error;
        EXPECT_FALSE(out.Parse(bytes.data(), bytes.size(), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(out.frames.empty()) << c.what;
    }
}

TEST(SpriteFormat, ShortFrameModuleRecordsAreRefused) {
    std::vector<uint8_t> bytes = kvtools::WriteBSprite(RichSprite());
    // The flags follow the two version bytes, so bits 8 to 15 lie in byte 3, where 0x400 becomes
    // 4. The records themselves keep their length.
    bytes[3] &= ~(BSprite::FLAG_FMODULE_6 >> 8);  // flags byte 1 holds 0x400
    BSprite s;
    std::string error;
    EXPECT_FALSE(s.Parse(bytes.data(), bytes.size(), error));
}

// A sprite whose file cannot be found stays usable: it has no frames and no image, and the paint
// calls return without drawing.
TEST(SpriteFormat, MissingFileGivesAnEmptySprite) {
    ASprite sprite("no_such_sprite", 1, false);
    EXPECT_EQ(sprite.GetFrameCount(), 0);
    EXPECT_EQ(sprite.GetCurrentImage(), nullptr);
    RecordingGraphics g;
    sprite.PaintFrame(&g, 0, 0, 0, 0, 0, 0);
    sprite.PaintAndUpdateCurrentAnimation(&g, 0, 0, 0, 0, 0);
    EXPECT_TRUE(g.regions.empty());
}

}  // namespace
