// Images in memory: CRgbImage row order and byte order per pixel type, CIndexedImage palettes, the
// size code and CMutableImage, and the image file manager's shared slots.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>
#include <memory>
#include "GLTestSurface.h"
#include "GtxWriter.h"
#include "HeadlessGame.h"
#include "host/Host.h"
#include "system/GLImage.h"
#include "system/ImageFileManager.h"
#include "system/IndexedImage.h"
#include "system/MemoryStream.h"
#include "system/MutableImage.h"
#include "system/RgbImage.h"

using kvtools::GtxRows;

namespace {

// Builds an image of type T from the bytes of a file. The parameter is a copy because the stream
// wants a buffer it can write to. That buffer is gone when Read returns, so the tests that look at
// pixels afterwards need the image to hold its own.
template <typename T>
std::unique_ptr<T> Read(std::vector<uint8_t> file) {
    CMemoryStream s(file.data(), static_cast<int>(file.size()));
    return std::unique_ptr<T>(new T(s));
}

// Puts the pixel together byte by byte, lowest first, so the result does not depend on the byte
// order or alignment of the machine. The last byte is widened before the shift, because 0x80 or
// more shifted by 24 does not fit in an int. Valid only for 32-bit images.
uint32_t Word(const CImage& image, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(image.m_pPixels) + y * image.m_nPitch + x * 4;
    return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
}

// The same for images with two bytes per pixel.
uint16_t Pixel16(const CImage& image, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(image.m_pPixels) + y * image.m_nPitch + x * 2;
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

TEST(RgbImage, ThirtyTwoBitRowsAreExchangedAndEveryPixelBecomesARGB) {
    // Height 3: the middle row is converted too.
    std::vector<uint32_t> argb = {0xFF010203, 0x80040506, 0x10070809, 0x200A0B0C, 0x300D0E0F, 0x40101112};
    // Every byte of the picture's colours is different, so an exchanged channel shows as well as
    // an exchanged row. 0xFF010203 must lie in memory as 03 02 01 FF.
    auto image = Read<CRgbImage>(kvtools::Gtx32(2, 3, argb));
    ASSERT_EQ(image->m_nWidth, 2);
    EXPECT_EQ(image->m_nHeight, 3);
    EXPECT_EQ(image->m_nBitsPerPixel, 32);
    EXPECT_EQ(image->m_nPitch, 8);
    EXPECT_TRUE(image->m_bAlpha);
    EXPECT_EQ(image->m_nKind, CImage::KIND_RGB);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(Word(*image, x, y), argb[y * 2 + x]) << x << "," << y;
}

TEST(RgbImage, SixteenBitRowOrderDependsOnThePixelType) {
    std::vector<uint16_t> px = {1, 2, 3, 4, 5, 6};
    // 4-4-4-4 rows are exchanged like 32-bit ones; 5-6-5 rows stay as stored.
    auto rgba = Read<CRgbImage>(kvtools::Gtx16(0x1908, 0x8033, 2, 3, px, GtxRows::BottomFirst));
    auto rgb = Read<CRgbImage>(kvtools::Gtx16(0x1907, 0x8363, 2, 3, px, GtxRows::TopFirst));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Pixel16(*rgba, i % 2, i / 2), px[i]);
        EXPECT_EQ(Pixel16(*rgb, i % 2, i / 2), px[i]);
    }
    EXPECT_TRUE(rgba->m_bAlpha);
    EXPECT_FALSE(rgb->m_bAlpha);
    EXPECT_EQ(rgb->m_nBitsPerPixel, 16);
}

TEST(RgbImage, ShortFilesAndUnknownTypesAreRefused) {
    std::vector<uint8_t> ok = kvtools::Gtx16(0x1907, 0x8363, 4, 4, std::vector<uint16_t>(16, 7));
    std::vector<uint8_t> shortFile(ok.begin(), ok.end() - 1);
    // A known format with an unknown type. Its 64 bytes would be plenty for 2 x 2 pixels, so the
    // refusal comes from the type and not from the length.
    gtx::Header odd = kvtools::GtxHeader(0x1907, 0x1234, 2, 2);
    // The five-byte file ends inside the header, so not even the size can be read in full.
    for (auto file : {shortFile, std::vector<uint8_t>(ok.begin(), ok.begin() + 5),
                      kvtools::GtxRaw(odd, std::vector<uint8_t>(64))}) {
        auto image = Read<CRgbImage>(file);
        EXPECT_EQ(image->m_nWidth, 0);
        EXPECT_EQ(image->m_pPixels, nullptr);
    }
    // The uncut file loads, which shows that the missing byte alone caused the refusal above.
    EXPECT_EQ(Read<CRgbImage>(ok)->m_nWidth, 4);
}

TEST(IndexedImage, PalettesAndIndicesAreKeptAsStored) {
    std::vector<uint16_t> a(256, 0x1111), b(256, 0x2222);
    // The palettes differ everywhere, and this entry also differs from its neighbours, so the
    // lookups below check both the palette number and the index.
    b[5] = 0xABCD;
    auto image = Read<CIndexedImage>(kvtools::IndexedImageFile(3, 2, {a, b}, {0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(image->m_nWidth, 3);
    EXPECT_EQ(image->m_nHeight, 2);
    EXPECT_EQ(image->m_nPitch, 3);
    EXPECT_EQ(image->m_nBitsPerPixel, 8);
    EXPECT_EQ(image->m_nKind, CImage::KIND_INDEXED);
    EXPECT_FALSE(image->IsKeyed());
    EXPECT_EQ(image->m_nPaletteCount, 2);
    EXPECT_EQ(image->GetPalette(1)[5], 0xABCD);
    EXPECT_EQ(image->GetPalette(0)[5], 0x1111);
    // Two palettes have the numbers 0 and 1; asking for one past the end gives null.
    EXPECT_EQ(image->GetPalette(2), nullptr);
    // Offset 4 is row 1, column 1 with a pitch of 3. Its value is still the index from the file
    // and not a colour.
    EXPECT_EQ(static_cast<const uint8_t*>(image->m_pPixels)[4], 4);

    std::vector<uint8_t> file = kvtools::IndexedImageFile(3, 2, {a, b}, {0, 1, 2, 3, 4, 5});
    file.pop_back();
    EXPECT_EQ(Read<CIndexedImage>(file)->m_nWidth, 0);
}

TEST(Image, SizeCodeHoldsBothLogarithmsOnlyForPowersOfTwo) {
    // Only the fields are checked and no pixel is read, so one element will do even for the 256 x
    // 256 case.
    uint16_t px[1];
    struct Case {
        unsigned w, h, pitch;
        int code;
    };
    // The low four bits hold the logarithm of the pitch in bytes and the next four that of the
    // height: 512 and 256 give 9 | 8 << 4 = 137. A pitch of 20 or a height of 6 is no power of
    // two, so the code is 255.
    const Case cases[] = {
        {256, 256, 512, 9 | 8 << 4}, {8, 4, 16, 4 | 2 << 4}, {1, 1, 2, 1}, {10, 4, 20, 255}, {8, 6, 16, 255}};
    for (const Case& c : cases) {
        CMutableImage image(c.w, c.h, c.pitch, 16, px);
        EXPECT_EQ(image.m_nSizeCode, c.code) << c.w << "x" << c.h;
        EXPECT_EQ(image.m_nKind, CImage::KIND_MUTABLE);
        EXPECT_EQ(image.m_nColorKey, 0xFFFFFFFFu);
        // The pixels belong to the caller, here an array on the stack that the image must not
        // free.
        EXPECT_FALSE(image.m_bOwnsPixels);
        EXPECT_EQ(image.m_fInsetLeft, 0.0f);
    }
}

TEST(ImageFileManager, SlotsReadTheirFileOnceAndReleaseIt) {
    ASSERT_TRUE(kvtest::GLTestSurface::Get().Ok());
    std::string dir = kvtest::FreshHome();
    kvtest::ResetShellGlobals();  // no game: names resolve to plain files only
    // The reset comes first, as it would otherwise undo the resource directory set on the next
    // line.
    host::ResetConfig();
    host::GetConfig().resDir = dir;
    std::vector<uint8_t> gtxFile = kvtools::GtxPalette8(8, 8, {0x1234}, std::vector<uint8_t>(64, 0));
    std::string path = dir + "/font.gtx";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(gtxFile.data(), 1, gtxFile.size(), f);
    std::fclose(f);

    CImageFileManager::Initialize();
    CImageFileManager* m = CImageFileManager::m_stImageFileManager;
    ASSERT_NE(m, nullptr);
    // A second call must keep the existing manager, or the images it holds would be lost.
    CImageFileManager::Initialize();
    EXPECT_EQ(CImageFileManager::m_stImageFileManager, m);
    EXPECT_STREQ(CImageFileManager::szImageFileName[IMAGE_FILE_FONT], "font");
    EXPECT_STREQ(CImageFileManager::szImageFileName[IMAGE_FILE_ALPHA_FLAG], "AlphaFlag");

    CGLImage* font = m->GetImage(IMAGE_FILE_FONT);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->m_nWidth, 8);
    std::remove(path.c_str());  // a second read would now find nothing
    EXPECT_EQ(m->GetImage(IMAGE_FILE_FONT), font);
    // Empties the slot, so the next GetImage goes back to the disk. The old font pointer is not
    // used after this.
    CImageFileManager::RemoveImage(IMAGE_FILE_FONT);
    CGLImage* again = m->GetImage(IMAGE_FILE_FONT);
    EXPECT_EQ(again->m_nWidth, 0);  // read afresh: the file is gone
    // A missing file gives an image that draws nothing.
    EXPECT_EQ(m->GetImage(IMAGE_FILE_ALPHA_FLAG)->GetTexture(), 0u);
    // An id without a slot gives null, whereas a missing file gives an image without a texture.
    // Callers have to tell the two apart.
    EXPECT_EQ(m->GetImage(static_cast<eImageFileID>(7)), nullptr);
    m->ReleaseImage();
    CImageFileManager::Destory();
    EXPECT_EQ(CImageFileManager::m_stImageFileManager, nullptr);
    // Drops the temporary resource directory so that later tests do not look for their files
    // there.
    host::ResetConfig();
}
