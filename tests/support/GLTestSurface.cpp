/*
 * Clears, reads back and samples the one surface that tests share. Read copies the frame into
 * m_Frame, and At and WritePng use that copy, so later drawing shows only after another Read.
 */
#include "GLTestSurface.h"
#include <GLES/gl.h>
#include <cstdlib>
#include "host/Host.h"

namespace kvtest {

GLTestSurface& GLTestSurface::Get() {
    static GLTestSurface surface;
    // Done on every call, so m_bOk tells of the latest attempt.
    surface.m_bOk = host::MakeDrawingSurface();
    return surface;
}

GLTestSurface::GLTestSurface() {}

void GLTestSurface::Clear(uint8_t r, uint8_t g, uint8_t b) {
    glViewport(0, 0, host::kDeviceWidth, host::kDeviceHeight);
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GLTestSurface::Read() { return m_bOk && host::ReadFrame(m_Frame); }

// Unit (10, 10) gives 21 * 800 / 960 = 17 and 21 * 480 / 640 = 15, so pixel (17, 15).
uint32_t GLTestSurface::At(int x, int y) const {
    // A landscape unit is 5/3 view pixels wide and 3/2 high; take the pixel whose centre lies in it.
    int vx = (x * 2 + 1) * host::kViewWidth / (480 * 2), vy = (y * 2 + 1) * host::kViewHeight / (320 * 2);
    // The 0 returned here looks the same as a black pixel.
    if (vx < 0 || vy < 0 || vx >= host::kViewWidth || vy >= host::kViewHeight || m_Frame.empty()) return 0;
    const uint8_t* p = &m_Frame[(static_cast<size_t>(vy) * host::kViewWidth + vx) * 4];
    return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
}

bool GLTestSurface::WritePng(const std::string& path) const {
    return !m_Frame.empty() && host::WritePng(path, m_Frame, host::kViewWidth, host::kViewHeight);
}

bool ColorNear(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

}  // namespace kvtest
