// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the About logo: one 3x3 box of the board on a soft blue tile, in the
// board's own colours (a selected cell, its peers, a given, a revealed and a
// typed digit). Writes it as a 256 x 256, 8-bit RGB PNG (colour type 2, not
// interlaced), the form the About dialog expects.
//
//     make_logo assets/logo.png
//
// With --icons it draws the application icon instead, the same box and its
// shadow on a transparent ground, into an icon theme's folders: a PNG at each
// of the usual sizes and an SVG for any other. The panel sizes (16 to 32) get
// a design of their own, drawn on the pixel grid: a bold frame and a few
// strong cells in a blue that stands out on light and dark panels alike.
//
//     make_logo --icons DIR    # DIR/hicolor/16x16/apps/numorra.png ... 512x512,
//                              # DIR/hicolor/scalable/apps/numorra.svg
#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <png.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "painter/board_painter.h"

namespace {

constexpr int LogoSize = 256;

struct Colour {
    double red, green, blue;
};

constexpr Colour Of(int red, int green, int blue) { return {red / 255.0, green / 255.0, blue / 255.0}; }
constexpr Colour Of(Rgb c) { return Of(c.red, c.green, c.blue); }

// The board's own colours, from its painter.
constexpr Colour Black = Of(BoardColours::Black);
constexpr Colour White = Of(BoardColours::White);
constexpr Colour SelectedBlue = Of(BoardColours::SelectedBlue);
constexpr Colour PeerBlue = Of(BoardColours::PeerBlue);
constexpr Colour GivenGrey = Of(BoardColours::GivenGrey);
constexpr Colour LineGrey = Of(BoardColours::ThinLineGrey);
constexpr Colour RevealedGreen = Of(BoardColours::RevealedGreen);
constexpr Colour EnteredBlue = Of(BoardColours::EnteredBlue);
// The logo's own.
constexpr Colour DeepBlue = Of(20, 60, 140);
// GNOME's blue: 3.3:1 against a dark panel (#241F31) and 4.4:1 against a
// light one (#F6F5F4), where the deep blue above vanishes on the dark one.
constexpr Colour PanelBlue = Of(28, 113, 216);
constexpr Colour Navy = Of(12, 36, 96);

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

void RoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void DrawSky(cairo_t* cr)
{
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, LogoSize);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.93, 0.96, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.80, 0.88, 0.98);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
}

void DrawShadow(cairo_t* cr)
{
    // A soft shadow under the tile, in a few widening steps.
    for (int step = 6; step >= 1; --step) {
        cairo_set_source_rgba(cr, 0.1, 0.2, 0.4, 0.035);
        RoundedRectangle(cr, 26 - step, 30 - step, 204 + 2 * step, 204 + 2 * step, 18 + step);
        cairo_fill(cr);
    }
}

struct LogoCell {
    Colour background;
    char digit; // 0 = empty
    Colour ink;
};

void DrawDigit(cairo_t* cr, PangoFontDescription* font, double centreX, double centreY, char digit,
               Colour ink)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, &digit, 1);
    PangoRectangle ink_extents;
    pango_layout_get_pixel_extents(layout, &ink_extents, nullptr);
    SetColour(cr, ink);
    cairo_move_to(cr, centreX - ink_extents.x - ink_extents.width / 2.0,
                  centreY - ink_extents.y - ink_extents.height / 2.0);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

// Digits: false for the smallest icons, where they would only be smudges.
void DrawBox(cairo_t* cr, bool digits = true)
{
    constexpr double left = 26, top = 26, cell = 68, side = 3 * cell;
    // Row by row; the centre cell is the selection, its row and column the peers.
    const LogoCell cells[9] = {
        {GivenGrey, '5', Black},  {PeerBlue, 0, Black},          {White, '3', EnteredBlue},
        {PeerBlue, '7', RevealedGreen}, {SelectedBlue, '9', EnteredBlue}, {PeerBlue, 0, Black},
        {White, 0, Black},        {GivenGrey, '1', Black},       {GivenGrey, '8', Black},
    };

    cairo_save(cr);
    RoundedRectangle(cr, left, top, side, side, 14);
    cairo_clip(cr);
    PangoFontDescription* font = pango_font_description_from_string("Sans Bold 34");
    for (int i = 0; i < 9; ++i) {
        const double x = left + cell * (i % 3), y = top + cell * (i / 3);
        SetColour(cr, cells[i].background);
        cairo_rectangle(cr, x, y, cell, cell);
        cairo_fill(cr);
        if (digits && cells[i].digit)
            DrawDigit(cr, font, x + cell / 2, y + cell / 2, cells[i].digit, cells[i].ink);
    }
    pango_font_description_free(font);

    SetColour(cr, LineGrey);
    cairo_set_line_width(cr, 2);
    for (int n = 1; n <= 2; ++n) {
        cairo_move_to(cr, left + cell * n, top);
        cairo_line_to(cr, left + cell * n, top + side);
        cairo_move_to(cr, left, top + cell * n);
        cairo_line_to(cr, left + side, top + cell * n);
    }
    cairo_stroke(cr);
    cairo_restore(cr);

    // The box frame, as thick as the board's box lines look at this size.
    SetColour(cr, DeepBlue);
    cairo_set_line_width(cr, 6);
    RoundedRectangle(cr, left, top, side, side, 14);
    cairo_stroke(cr);
}

// Writes the picture as 8-bit RGB rows; false (with a message) on failure.
bool WritePng(cairo_surface_t* picture, const char* path)
{
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);

    std::vector<png_byte> rows(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            png_byte* out = &rows[(size_t(y) * width + x) * 3];
            out[0] = png_byte(pixels[x] >> 16);
            out[1] = png_byte(pixels[x] >> 8);
            out[2] = png_byte(pixels[x]);
        }
    }

    FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::perror(path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::fprintf(stderr, "%s: cannot write the PNG\n", path);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, &rows[size_t(y) * width * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) {
        std::perror(path);
        return false;
    }
    return true;
}

// The hicolor sizes a desktop looks for.
constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// Up to this size the icon is the panel design.
constexpr int LargestPanelIcon = 32;

// Makes each missing folder of the path; false (with a message) on failure.
bool MakeDirectories(const std::string& path)
{
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "%s: %s\n", folder.c_str(), std::strerror(errno));
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

// The icon in 256 units, scaled to the surface: the tile, its shadow, nothing behind.
void DrawIcon(cairo_t* cr, double size, bool digits)
{
    cairo_scale(cr, size / LogoSize, size / LogoSize);
    DrawShadow(cr);
    DrawBox(cr, digits);
}

// The panel icon, in whole pixels so that nothing blurs: a blue tile with a
// frame of size / 8, the box's nine cells white behind one-pixel blue lines,
// the centre cell blue (the selection) and two corner cells navy (clues).
void DrawPanelIcon(cairo_t* cr, int size)
{
    const int frame = size / 8;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // The tile, its corners cut by one pixel.
    SetColour(cr, PanelBlue);
    cairo_rectangle(cr, 1, 0, size - 2, size);
    cairo_rectangle(cr, 0, 1, size, size - 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    // Three cells and two lines across the inside; the middle cell takes
    // what does not divide evenly.
    const int inside = size - 2 * frame;
    const int cell = (inside - 2) / 3;
    const int widths[3] = {cell, inside - 2 - 2 * cell, cell};
    int starts[3];
    starts[0] = frame;
    starts[1] = starts[0] + widths[0] + 1;
    starts[2] = starts[1] + widths[1] + 1;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int index = row * 3 + column;
            SetColour(cr, index == 4 ? PanelBlue : index == 0 || index == 8 ? Navy : White);
            cairo_rectangle(cr, starts[column], starts[row], widths[column], widths[row]);
            cairo_fill(cr);
        }
    }
}

// Writes into a temporary name first, so that no half-written icon is left.
bool WriteIcons(const std::string& dir)
{
    for (int size : IconSizes) {
        const std::string folder = dir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        if (!MakeDirectories(folder))
            return false;
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(picture);
        if (size <= LargestPanelIcon)
            DrawPanelIcon(cr, size);
        else
            DrawIcon(cr, size, true);
        cairo_destroy(cr);
        const std::string path = folder + "/numorra.png";
        const cairo_status_t status = cairo_surface_write_to_png(picture, (path + ".tmp").c_str());
        cairo_surface_destroy(picture);
        if (status != CAIRO_STATUS_SUCCESS || std::rename((path + ".tmp").c_str(), path.c_str()) != 0) {
            std::fprintf(stderr, "%s: cannot write the icon\n", path.c_str());
            std::remove((path + ".tmp").c_str());
            return false;
        }
    }
    const std::string folder = dir + "/hicolor/scalable/apps";
    if (!MakeDirectories(folder))
        return false;
    const std::string path = folder + "/numorra.svg";
    cairo_surface_t* svg = cairo_svg_surface_create((path + ".tmp").c_str(), LogoSize, LogoSize);
    cairo_t* cr = cairo_create(svg);
    DrawIcon(cr, LogoSize, true);
    cairo_destroy(cr);
    cairo_surface_finish(svg);
    const cairo_status_t status = cairo_surface_status(svg);
    cairo_surface_destroy(svg);
    if (status != CAIRO_STATUS_SUCCESS || std::rename((path + ".tmp").c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write the icon\n", path.c_str());
        std::remove((path + ".tmp").c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0)
        return WriteIcons(argv[2]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n       %s --icons DIR\n", argv[0], argv[0]);
        return 2;
    }
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, LogoSize, LogoSize);
    cairo_t* cr = cairo_create(picture);
    DrawSky(cr);
    DrawShadow(cr);
    DrawBox(cr);
    cairo_destroy(cr);
    const bool written = WritePng(picture, argv[1]);
    cairo_surface_destroy(picture);
    return written ? 0 : 1;
}
