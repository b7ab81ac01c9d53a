// Helpers of the sprite and font tests: a graphics object that records every region drawn, and
// sprites built in code through the sprite writer.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "RecordingGraphics.h"
#include "SpriteWriter.h"
#include "system/ASprite.h"

namespace kvtest {

inline BSprite::Module Module(int x, int y, int w, int h) {
    BSprite::Module m;
    m.x = static_cast<int16_t>(x);
    m.y = static_cast<int16_t>(y);
    m.w = static_cast<uint16_t>(w);
    m.h = static_cast<uint16_t>(h);
    return m;
}

inline BSprite::FModule FModule(int number, int x, int y, int flags) {
    BSprite::FModule fm;
    fm.number = static_cast<uint16_t>(number);
    fm.x = static_cast<int16_t>(x);
    fm.y = static_cast<int16_t>(y);
    fm.flags = static_cast<uint8_t>(flags);
    return fm;
}

inline BSprite::Frame Frame(int count, int first, int rw = 0, int rh = 0) {
    BSprite::Frame f;
    f.count = static_cast<uint8_t>(count);
    f.first = static_cast<int16_t>(first);
    f.rectW = static_cast<uint8_t>(rw);
    f.rectH = static_cast<uint8_t>(rh);
    return f;
}

inline BSprite::AFrame AFrame(int frame, int duration, int x, int y, int flags) {
    BSprite::AFrame af;
    af.frame = static_cast<uint8_t>(frame);
    af.duration = static_cast<uint8_t>(duration);
    af.x = static_cast<int16_t>(x);
    af.y = static_cast<int16_t>(y);
    af.flags = static_cast<uint8_t>(flags);
    return af;
}

inline BSprite::Anim Anim(int count, int first) {
    BSprite::Anim a;
    a.count = static_cast<uint8_t>(count);
    a.first = static_cast<int16_t>(first);
    return a;
}

// Loads data into sprite through the writer and the reader, drawing from image.
inline void LoadThroughWriter(ASprite& sprite, const BSprite& data, CImage* image) {
    std::vector<uint8_t> bytes = kvtools::WriteBSprite(data);
    ASSERT_TRUE(sprite.LoadSpriteData(bytes.data(), static_cast<unsigned>(bytes.size()), "test"));
    sprite.SetImage(image);
}

}  // namespace kvtest
