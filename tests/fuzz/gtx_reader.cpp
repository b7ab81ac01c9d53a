// The .gtx readers on arbitrary bytes: CGLImage (from a stream and from memory, with and without
// flip), CRgbImage and CIndexedImage must accept or refuse without reading outside the input, and what
// they accept must have the sizes its data holds. A real OpenGL ES context takes the uploads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "host/Host.h"
#include "system/GLImage.h"
#include "system/IndexedImage.h"
#include "system/MemoryStream.h"
#include "system/RgbImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::MakeDrawingSurface();
    // An exact-size copy, so that any read past the input is caught.
    std::vector<uint8_t> copy(data, data + size);
    {
        CMemoryStream s(copy.data(), static_cast<int>(copy.size()));
        CGLImage image(s, size > 0 && (data[size - 1] & 1));
        if (image.m_nWidth && image.GetTexture() == 0) std::abort();
    }
    {
        CGLImage image(copy.data(), copy.size(), true);
        if (image.m_nWidth && static_cast<size_t>(image.m_nPitch) * image.m_nHeight > size) std::abort();
    }
    {
        CMemoryStream s(copy.data(), static_cast<int>(copy.size()));
        CRgbImage image(s);
        if (static_cast<size_t>(image.m_nPitch) * image.m_nHeight + 12 > size && image.m_nWidth) std::abort();
        volatile uint8_t sum = 0;
        const uint8_t* p = static_cast<const uint8_t*>(image.m_pPixels);
        for (size_t i = 0; p && i < static_cast<size_t>(image.m_nPitch) * image.m_nHeight; ++i) sum = sum + p[i];
    }
    {
        CMemoryStream s(copy.data(), static_cast<int>(copy.size()));
        CIndexedImage image(s);
        if (image.m_nWidth &&
            static_cast<size_t>(image.m_nWidth) * image.m_nHeight + 12u + image.m_nPaletteCount * 512u > size)
            std::abort();
    }
    return 0;
}
