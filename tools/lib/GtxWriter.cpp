/*
 * Builds texture and indexed image files in memory: a header, a palette where the format has one,
 * then the pixels. The image writers check the sizes first and return an empty vector when they do
 * not fit. The texture writers pass every row number through SourceRow, which is where the stored
 * row order is decided.
 */
#include "GtxWriter.h"

namespace kvtools {

static void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Six little-endian 16-bit words, 12 bytes. The fifth is 0 for textures; IndexedImageFile puts its
// palette count there.
static std::vector<uint8_t> HeaderBytes(const gtx::Header& h, uint16_t extra = 0) {
    std::vector<uint8_t> out;
    PutU16(out, h.format);
    PutU16(out, h.type);
    PutU16(out, h.width);
    PutU16(out, h.height);
    PutU16(out, extra);
    PutU16(out, 0);
    return out;
}

// Index of the source row (top first) stored at file row i.
static int SourceRow(int i, int h, GtxRows rows) { return rows == GtxRows::BottomFirst ? h - 1 - i : i; }

gtx::Header GtxHeader(uint16_t format, uint16_t type, int w, int h) {
    gtx::Header hd;
    hd.format = format;
    hd.type = type;
    hd.width = static_cast<uint16_t>(w);
    hd.height = static_cast<uint16_t>(h);
    return hd;
}

// Nothing is checked against the header, so the data may be shorter or longer than the size it
// declares.
std::vector<uint8_t> GtxRaw(const gtx::Header& header, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out = HeaderBytes(header);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<uint8_t> Gtx16(uint16_t format, uint16_t type, int w, int h, const std::vector<uint16_t>& pixels,
                           GtxRows rows) {
    // The sign tests must come first: a negative size cast to size_t would turn into a huge
    // number. An image of no pixels passes and gives the bare header.
    if (w < 0 || h < 0 || pixels.size() != static_cast<size_t>(w) * h) return {};
    std::vector<uint8_t> out = HeaderBytes(GtxHeader(format, type, w, h));
    // The file is written in order and the source row is looked up: with h = 3 and BottomFirst,
    // file rows 0, 1, 2 come from source rows 2, 1, 0.
    for (int i = 0; i < h; ++i)
        for (int x = 0; x < w; ++x) PutU16(out, pixels[static_cast<size_t>(SourceRow(i, h, rows)) * w + x]);
    return out;
}

std::vector<uint8_t> Gtx32(int w, int h, const std::vector<uint32_t>& argb, GtxRows rows, uint16_t format) {
    if (w < 0 || h < 0 || argb.size() != static_cast<size_t>(w) * h) return {};
    std::vector<uint8_t> out = HeaderBytes(GtxHeader(format, gtx::TYPE_UNSIGNED_BYTE, w, h));
    for (int i = 0; i < h; ++i) {
        for (int x = 0; x < w; ++x) {
            uint32_t c = argb[static_cast<size_t>(SourceRow(i, h, rows)) * w + x];
            // Moves alpha from the front to the end: 0x80112233 is stored as the bytes 11 22 33
            // 80.
            out.push_back(static_cast<uint8_t>(c >> 16));
            out.push_back(static_cast<uint8_t>(c >> 8));
            out.push_back(static_cast<uint8_t>(c));
            out.push_back(static_cast<uint8_t>(c >> 24));
        }
    }
    return out;
}

// Missing colours are written as 0, so the palette keeps its full size and the pixels start at a
// fixed place: byte 12 + 512 = 524 with 256 entries, 12 + 32 = 44 with 16.
static void PutPalette(std::vector<uint8_t>& out, const std::vector<uint16_t>& palette, size_t entries) {
    for (size_t i = 0; i < entries; ++i) PutU16(out, i < palette.size() ? palette[i] : 0);
}

std::vector<uint8_t> GtxPalette8(int w, int h, const std::vector<uint16_t>& palette,
                                 const std::vector<uint8_t>& indices, GtxRows rows) {
    if (w < 0 || h < 0 || palette.size() > 256 || indices.size() != static_cast<size_t>(w) * h) return {};
    std::vector<uint8_t> out = HeaderBytes(GtxHeader(gtx::FORMAT_PALETTE8_RGB565, 0, w, h));
    PutPalette(out, palette, 256);
    for (int i = 0; i < h; ++i) {
        const uint8_t* row = &indices[static_cast<size_t>(SourceRow(i, h, rows)) * w];
        out.insert(out.end(), row, row + w);
    }
    return out;
}

std::vector<uint8_t> GtxPalette4(int w, int h, const std::vector<uint16_t>& palette,
                                 const std::vector<uint8_t>& indices, GtxRows rows) {
    // An odd width is refused because two pixels share a byte and the loop below reads them in
    // pairs.
    if (w < 0 || h < 0 || (w & 1) || palette.size() > 16 || indices.size() != static_cast<size_t>(w) * h) return {};
    std::vector<uint8_t> out = HeaderBytes(GtxHeader(gtx::FORMAT_PALETTE4_RGB565, 0, w, h));
    PutPalette(out, palette, 16);
    for (int i = 0; i < h; ++i) {
        const uint8_t* row = &indices[static_cast<size_t>(SourceRow(i, h, rows)) * w];
        // Only the low four bits of an index are kept, so that it cannot spill into its neighbour:
        // 3 and 10 make 0x3A.
        for (int x = 0; x < w; x += 2) out.push_back(static_cast<uint8_t>((row[x] & 15) << 4 | (row[x + 1] & 15)));
    }
    return out;
}

std::vector<uint8_t> IndexedImageFile(int w, int h, const std::vector<std::vector<uint16_t>>& palettes,
                                      const std::vector<uint8_t>& indices) {
    // The palette count has to fit the 16-bit header word.
    if (w < 0 || h < 0 || palettes.size() > 0xFFFF || indices.size() != static_cast<size_t>(w) * h) return {};
    std::vector<uint8_t> out = HeaderBytes(GtxHeader(0, 0, w, h), static_cast<uint16_t>(palettes.size()));
    for (const auto& p : palettes) PutPalette(out, p, 256);
    out.insert(out.end(), indices.begin(), indices.end());
    return out;
}

}  // namespace kvtools
