// A real OpenGL ES context on the host's 480 x 800 portrait surface, made through the sgl calls as
// the shell makes it, for tests that draw through CGraphicsGL and check the pixels a person sees.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kvtest {

class GLTestSurface {
public:
    // The one surface of the test process, created on first use and made current.
    static GLTestSurface& Get();

    bool Ok() const { return m_bOk; }
    // Clears colour and depth to an opaque RGB colour.
    void Clear(uint8_t r, uint8_t g, uint8_t b);
    // Reads the frame turned to landscape (800 x 480, as host::ReadFrame gives it).
    bool Read();
    // The colour at the centre of landscape 2D unit (x, y) of the 480 x 320 space, from the last Read.
    uint32_t At(int x, int y) const;  // 0xRRGGBB
    // Writes the last Read as a PNG.
    bool WritePng(const std::string& path) const;

private:
    GLTestSurface();
    bool m_bOk = false;
    std::vector<uint8_t> m_Frame;
};

// True when every channel of a and b (0xRRGGBB) differs by at most tolerance.
bool ColorNear(uint32_t a, uint32_t b, int tolerance = 12);

}  // namespace kvtest
