// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding PNG bytes from memory: the embedded logo, every kind of PNG turned
// into 8-bit RGB, and damaged bytes that must give no picture.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "assets/logo.h"
#include "assets/png_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::optional<RgbImage> Decode(const Bytes& bytes)
{
    // Passes the whole vector as a begin and end pointer pair.
    return DecodePng(bytes.data(), bytes.data() + bytes.size());
}

Bytes Logo() { return Bytes(LogoPngBegin(), LogoPngEnd()); }

// libpng's write callback: every block of encoded bytes is appended to the vector that
// png_set_write_fn registered as the I/O pointer.
void AppendToBytes(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Writes a PNG of the given kind; sample(x, y, channel) gives each sample.
Bytes WritePng(int width, int height, int colourType, int depth, int interlace,
               const std::function<int(int, int, int)>& sample,
               const std::vector<png_color>& palette = {})
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendToBytes, nullptr);
    png_set_IHDR(png, info, width, height, depth, colourType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // A palette is given only with the palette case; every other kind writes no PLTE chunk.
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_write_info(png, info);

    // One channel for grey or palette, two for grey and alpha, three for RGB, four for RGBA.
    const int channels = png_get_channels(png, info);
    std::vector<Bytes> rows(height);
    for (int y = 0; y < height; ++y) {
        Bytes& row = rows[y];
        // Rows start zeroed because packed samples below are ORed into place.
        row.assign(png_get_rowbytes(png, info), 0);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const int value = sample(x, y, c);
                const int index = x * channels + c;
                if (depth == 16) {
                    // 16-bit samples are stored high byte first, as PNG requires.
                    row[index * 2] = uint8_t(value >> 8);
                    row[index * 2 + 1] = uint8_t(value);
                } else if (depth == 8) {
                    row[index] = uint8_t(value);
                } else { // packed samples, leftmost in the high bits
                    const int perByte = 8 / depth;
                    // With depth 2 there are 4 samples a byte; index 5 goes to byte 1 with shift 8
                    // - 2 * (1 + 1) = 4. With depth 1, index 0 takes shift 7, the leftmost bit.
                    const int shift = 8 - depth * (index % perByte + 1);
                    row[index / perByte] |= uint8_t(value << shift);
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows)
        pointers.push_back(row.data());
    // Takes the full rows; for an Adam7 image libpng writes each pass from them.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::array<int, 3> PixelOf(const RgbImage& image, int x, int y)
{
    // Pixels are row-major at three bytes each: x 2, y 1 in a 13-wide image starts at (13 + 2) * 3
    // = 45.
    const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 3];
    return {p[0], p[1], p[2]};
}

TEST(PngImage, EmbeddedLogoIs256SquareRgb)
{
    ASSERT_TRUE(PreparePngDecoder());
    ASSERT_TRUE(PreparePngDecoder()); // a second call changes nothing
    const Bytes logo = Logo();
    ASSERT_GT(logo.size(), 8u);
    // As stored: 8-bit RGB (colour type 2), not interlaced.
    EXPECT_EQ(logo[24], 8);
    // The header's data begins at byte 16, after the 8-byte signature and the chunk's length and
    // type. Width and height fill bytes 16 to 23, so byte 24 is the bit depth, 25 the colour type
    // and 28 the interlace method.
    EXPECT_EQ(logo[25], PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(logo[28], PNG_INTERLACE_NONE);

    const std::optional<RgbImage> image = Decode(logo);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 256);
    EXPECT_EQ(image->height, 256);
    ASSERT_EQ(image->pixels.size(), 256u * 256 * 3);
    // Decoding again gives the same picture: nothing is kept between calls.
    EXPECT_EQ(Decode(logo)->pixels, image->pixels);
}

struct KindCase {
    const char* name;
    int colourType;
    int depth;
    int interlace;
    std::function<int(int, int, int)> sample;  // what is written
    std::function<std::array<int, 3>(int, int)> expected; // what RGB comes out
    // Empty for every kind but palette.
    std::vector<png_color> palette = {};
};

TEST(PngImage, EveryKindOfPngBecomesEightBitRgb)
{
    // A spread of sample values in 0 to 255: x 2, y 1 gives (74 + 11) % 256 = 85.
    const auto level = [](int x, int y) { return (x * 37 + y * 11) % 256; };
    // In the 16-bit case the three channels differ only in the low byte (level 85 writes 0x557F,
    // 0x5580 and 0x5581), so each comes out as 85. Alpha values never show in the output.
    const std::vector<KindCase> cases = {
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE,
         [&](int x, int y, int c) { return (level(x, y) + c * 80) % 256; },
         [&](int x, int y) { return std::array{level(x, y), (level(x, y) + 80) % 256, (level(x, y) + 160) % 256}; }},
        {"rgb 8 interlaced", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7,
         [&](int x, int y, int c) { return (level(x, y) + c * 80) % 256; },
         [&](int x, int y) { return std::array{level(x, y), (level(x, y) + 80) % 256, (level(x, y) + 160) % 256}; }},
        {"rgb 16", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE,
         [&](int x, int y, int c) { return (level(x, y) << 8 | 0x7F) + c; },
         [&](int x, int y) { return std::array{level(x, y), level(x, y), level(x, y)}; }},
        {"rgba 8, alpha dropped", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE,
         [&](int x, int y, int c) { return c == 3 ? 0 : level(x, y); },
         [&](int x, int y) { return std::array{level(x, y), level(x, y), level(x, y)}; }},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE,
         [&](int x, int y, int) { return level(x, y); },
         [&](int x, int y) { return std::array{level(x, y), level(x, y), level(x, y)}; }},
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE,
         [](int x, int y, int) { return (x + y) % 2; },
         [](int x, int y) { const int v = (x + y) % 2 * 255; return std::array{v, v, v}; }},
        {"grey and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE,
         [&](int x, int y, int c) { return c == 1 ? 128 : level(x, y); },
         [&](int x, int y) { return std::array{level(x, y), level(x, y), level(x, y)}; }},
        {"palette 2", PNG_COLOR_TYPE_PALETTE, 2, PNG_INTERLACE_NONE,
         [](int x, int y, int) { return (x + 2 * y) % 3; },
         [](int x, int y) {
             // These match the palette given with the case; index (x + 2 * y) % 3 picks one, so x
             // 1, y 1 gives index 0, red.
             const std::array<std::array<int, 3>, 3> colours = {{{255, 0, 0}, {0, 128, 0}, {10, 20, 30}}};
             return colours[(x + 2 * y) % 3];
         },
         {{255, 0, 0}, {0, 128, 0}, {10, 20, 30}}},
    };
    const int width = 13, height = 7; // odd sizes exercise packing and interlace passes
    for (const KindCase& c : cases) {
        const std::optional<RgbImage> image =
            Decode(WritePng(width, height, c.colourType, c.depth, c.interlace, c.sample, c.palette));
        ASSERT_TRUE(image) << c.name;
        ASSERT_EQ(image->width, width) << c.name;
        ASSERT_EQ(image->height, height) << c.name;
        ASSERT_EQ(image->pixels.size(), size_t(width) * height * 3) << c.name;
        // Every pixel is compared, not just a sample, so a wrong pass or packing order anywhere
        // would show.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(PixelOf(*image, x, y), c.expected(x, y)) << c.name << " at " << x << ", " << y;
    }
}

// A PNG that holds only a header, with a correct checksum.
Bytes HeaderOnlyPng(uint32_t width, uint32_t height)
{
    // The fixed eight-byte PNG signature.
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // PNG stores every number big-endian.
    const auto put32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(v >> shift));
    };
    const auto chunk = [&](const char* type, const Bytes& data) {
        put32(uint32_t(data.size()));
        const size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        // The checksum covers the chunk's type and data but not its length, as PNG defines it.
        put32(uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
    };
    Bytes header;
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(uint8_t(v >> shift));
    // Bit depth 8, colour type RGB, then compression, filter and interlace methods all 0.
    header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB, 0, 0, 0});
    chunk("IHDR", header);
    // The image data chunk is left out, so the file names a size but holds no pixels.
    chunk("IEND", {});
    return out;
}

TEST(PngImage, DamagedBytesGiveNoPicture)
{
    const Bytes logo = Logo();
    Bytes flipped = logo;
    const std::string text(flipped.begin(), flipped.end());
    // Searches the bytes as text for the image data chunk's type.
    const size_t idat = text.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // idat points at the chunk's type, so idat + 40 is 36 bytes into its compressed data. XOR with
    // 0x5A flips four bits there.
    flipped[idat + 40] ^= 0x5A;

    struct Case {
        const char* name;
        Bytes bytes;
    };
    // 33 bytes end right after the header chunk: 8 of signature, plus 4 of length, 4 of type, 13
    // of data and 4 of checksum.
    const std::vector<Case> cases = {
        {"signature only", Bytes(logo.begin(), logo.begin() + 8)},
        {"cut inside the header", Bytes(logo.begin(), logo.begin() + 20)},
        {"header only, no picture data", Bytes(logo.begin(), logo.begin() + 33)},
        {"cut in the middle", Bytes(logo.begin(), logo.begin() + logo.size() / 2)},
        {"last byte missing", Bytes(logo.begin(), logo.end() - 1)},
        {"picture data damaged", flipped},
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"seven bytes", Bytes(logo.begin(), logo.begin() + 7)},
        {"too wide", HeaderOnlyPng(MaxPngSide + 1, 1)},
        {"zero width", HeaderOnlyPng(0, 16)},
        {"no picture data at all", HeaderOnlyPng(16, 16)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Decode(c.bytes)) << c.name;
}

TEST(PngImage, EmptyOrReversedRangeGivesNoPicture)
{
    const uint8_t* begin = LogoPngBegin();
    const uint8_t* end = LogoPngEnd();
    // An empty range, a reversed range and ranges with a null end must all give nothing.
    EXPECT_FALSE(DecodePng(begin, begin));
    EXPECT_FALSE(DecodePng(end, begin));
    EXPECT_FALSE(DecodePng(nullptr, end));
    EXPECT_FALSE(DecodePng(begin, nullptr));
    EXPECT_FALSE(DecodePng(nullptr, nullptr));
    // The same two pointers in the right order decode, so the failures above come from the range
    // alone.
    EXPECT_TRUE(DecodePng(begin, end)); // the same bytes, whole
}

} // namespace
