// The software raster's pixel loops: plain functions over a BlitParam, one per source format, colour
// key and opacity, chosen per call by CGraphicsT. Each walks an already trimmed region; the steps
// carry the transform.
#pragma once
#include <cstdint>

struct BlitParam {
    uint16_t width, height;   // of the region, in source pixels
    uint16_t opacity;         // 0..255
    int32_t srcPitch;         // bytes
    int32_t dstPixelStep;     // bytes per source pixel
    int32_t dstRowStep;       // bytes per source row
    const uint16_t* palette;  // 256 RGB565 entries
    const uint8_t* mask;      // per-pixel blend bytes
    uint32_t colorKey;
    int32_t brightness;  // -16..16
};

typedef void (*BlitFn)(uint8_t* dst, const uint8_t* src, const BlitParam& p);

void BlitD16S8P(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S8PK(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S8PB(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S8PO(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S8PKO(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S8A(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S8AB(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S32A(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S32AO(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S16(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S16In2Byte(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S16K(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S16O(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S16KO(uint8_t* dst, const uint8_t* src, const BlitParam& p);
void BlitD16S16A(uint8_t* dst, const uint8_t* src, const BlitParam& p);

// d + ((s - d) * opacity >> 8) per 5-6-5 channel. (The blue channel's d - ((opacity * (d - s) + 255) >> 8)
// of some members is the same value.)
uint16_t Blend565(uint16_t d, uint16_t s, int opacity);
// The same with a 32-bit source word 0xAARRGGBB, of which the top 5, 6, 5 bits of red, green, blue count.
uint16_t BlendArgb565(uint16_t d, uint32_t s, int opacity);
// Brightness b (-16..16) applied to a 5-6-5 colour, red and blue taken as 6-bit values.
uint16_t Brighten565(uint16_t c, int b);
