// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/png_image.h"

#include <png.h>

#include <cstring>
#include <utility>

namespace {

struct MemoryReader {
    const uint8_t* next;
    const uint8_t* end;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (size_t(reader->end - reader->next) < length)
        png_error(png, "the picture is truncated");
    std::memcpy(out, reader->next, length);
    reader->next += length;
}

// libpng would print to stderr; a picture that fails simply is not shown.
void StopDecoding(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// Everything a decoding touches lives here, outside the frame that libpng's
// longjmp returns to, so nothing is lost or left half-built by an error.
struct Decoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryReader reader{};
    RgbImage image;
    std::vector<png_bytep> rows;
};

bool Decode(Decoding& d)
{
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    png_set_read_fn(d.png, &d.reader, ReadFromMemory);
    png_set_user_limits(d.png, MaxPngSide, MaxPngSide);
    png_read_info(d.png, d.info);

    const png_uint_32 width = png_get_image_width(d.png, d.info);
    const png_uint_32 height = png_get_image_height(d.png, d.info);
    const int colourType = png_get_color_type(d.png, d.info);
    // Palette to RGB, grey below 8 bits to 8, transparency to alpha, then
    // 16 bits to 8, alpha dropped and grey spread over red, green and blue.
    png_set_expand(d.png);
    png_set_strip_16(d.png);
    png_set_strip_alpha(d.png);
    if (!(colourType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(d.png);
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    if (png_get_rowbytes(d.png, d.info) != size_t(width) * 3)
        png_error(d.png, "unexpected row layout");

    d.image.width = int(width);
    d.image.height = int(height);
    d.image.pixels.assign(size_t(width) * height * 3, 0);
    d.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        d.rows[y] = d.image.pixels.data() + size_t(y) * width * 3;
    png_read_image(d.png, d.rows.data());
    png_read_end(d.png, nullptr);
    return true;
}

} // namespace

bool PreparePngDecoder()
{
    // The library loaded at run time must be of the series the game was built with.
    static const bool ready = png_access_version_number() / 100 == PNG_LIBPNG_VER / 100;
    return ready;
}

std::optional<RgbImage> DecodePng(const uint8_t* begin, const uint8_t* end)
{
    if (!PreparePngDecoder() || !begin || !end || end <= begin)
        return std::nullopt;
    if (end - begin < 8 || png_sig_cmp(begin, 0, 8) != 0)
        return std::nullopt;

    Decoding d;
    d.reader = {begin, end};
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopDecoding, IgnoreWarning);
    if (!d.png)
        return std::nullopt;
    d.info = png_create_info_struct(d.png);
    const bool decoded = d.info && Decode(d);
    png_destroy_read_struct(&d.png, &d.info, nullptr);
    if (!decoded)
        return std::nullopt;
    return std::move(d.image);
}
