/*
 * Writes a packed RGBA picture, top row first, as an 8-bit PNG through libpng. The result is true
 * only when every step down to closing the file succeeded.
 */
#include <png.h>
#include <cstdio>
#include "HostInternal.h"

namespace host {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return false;
    // A script names its screenshots by path: the folders they go into are made as needed.
    size_t slash = path.rfind('/');
    // For "out/a/shot.png" the folder is "out/a". A slash at position 0 names the root, which
    // needs no making. If the folders can't be made, the fopen below fails and reports it.
    if (slash != std::string::npos && slash > 0) MakeDirs(path.substr(0, slash));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "kavrin: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back here, so a failure in a later png call also lands in
    // this branch, which frees both structs and closes the file.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * w * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes are flushed here, so a full disk may show only now.
    return std::fclose(f) == 0;
}

}  // namespace host
