// SPDX-License-Identifier: GPL-3.0-or-later
// PNG pictures decoded from memory into 8-bit RGB with libpng. No GTK here, so
// the decoder is tested without a display.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // rows top to bottom, 3 bytes (red, green, blue) a pixel, no padding
};

// Readies the decoder; only the first call of a run does any work. False when
// the libpng in use cannot decode (then DecodePng gives nothing).
bool PreparePngDecoder();

// The picture held in the bytes [begin, end), converted to 8-bit RGB (palette,
// grey, 16-bit and interlaced pictures included; alpha is dropped). Nothing on
// any failure: an empty or reversed range, bytes that are not a PNG, a damaged
// or truncated file, or a picture larger than MaxPngSide on either side.
std::optional<RgbImage> DecodePng(const uint8_t* begin, const uint8_t* end);

inline constexpr int MaxPngSide = 4096;
