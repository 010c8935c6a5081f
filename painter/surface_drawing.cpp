// SPDX-License-Identifier: GPL-3.0-or-later
#include "painter/surface_drawing.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cmath>
#include <numbers>
#include <cstring>

namespace {

PangoFontDescription* boardFont = nullptr;
PangoFontDescription* candidateFont = nullptr;

void (*fontLibraryFatal)(const char* message) = nullptr;

TextTrouble textTrouble;

// The words of a structured message.
const char* MessageOf(const GLogField* fields, gsize count)
{
    for (gsize i = 0; i < count; ++i)
        if (std::strcmp(fields[i].key, "MESSAGE") == 0 && fields[i].length < 0)
            return static_cast<const char*>(fields[i].value);
    return "";
}

bool Fatal(GLogLevelFlags level) { return (level & (G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL)) != 0; }

// GLib's structured messages, and those of g_log that its default handler
// passes on here.
GLogWriterOutput WriteLogMessage(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    if (Fatal(level) && fontLibraryFatal)
        fontLibraryFatal(MessageOf(fields, count));
    // Every g_log message of the libraries comes here too, through the
    // default handler.
    // A warning means text left undrawn: counted, for the drawing to fail
    // with its first words, instead of a screenful of the same.
    if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) {
        if (textTrouble.warnings++ == 0)
            g_strlcpy(textTrouble.firstWarning, MessageOf(fields, count), sizeof textTrouble.firstWarning);
        return G_LOG_WRITER_HANDLED;
    }
    return g_log_writer_default(level, fields, count, data);
}

// Messages of g_log in the domains of the font library's parts.
void HandleLogMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data)
{
    if (Fatal(level) && fontLibraryFatal)
        fontLibraryFatal(message ? message : "");
    g_log_default_handler(domain, level, message, data);
}

void SetSource(cairo_t* cr, Rgb colour)
{
    cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

} // namespace

void LoadBoardFont()
{
    if (boardFont)
        return;
    boardFont = pango_font_description_new();
    // The family first where it is installed, else DejaVu Sans, which every
    // Debian desktop has: named, so that fontconfig never answers with a
    // font of the reader's language instead (under Japanese its fallback
    // is IPA Gothic, whose digits are narrower and thinner), and the board's
    // digits look the same in every language.
    pango_font_description_set_family(boardFont, "Arial Black,DejaVu Sans");
    pango_font_description_set_size(boardFont, 16 * PANGO_SCALE);
    pango_font_description_set_weight(boardFont, PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(boardFont, PANGO_STYLE_NORMAL);
}

void StartFontLibrary(void (*onFatal)(const char* message))
{
    static bool hooked = false; // GLib takes one writer for the process
    fontLibraryFatal = onFatal;
    if (!hooked) {
        g_log_set_writer_func(WriteLogMessage, nullptr, nullptr);
        for (const char* domain : {"GLib", "GLib-GObject", "Pango", "Cairo"})
            g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                              HandleLogMessage, nullptr);
        hooked = true;
    }
    LoadBoardFont();
    // Loading a font waits for fontconfig, which Pango starts in a thread.
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    if (PangoFont* font = pango_context_load_font(context, boardFont))
        g_object_unref(font);
    g_object_unref(context);
}

const TextTrouble& TextTroubleSoFar() { return textTrouble; }

bool RestartFontLibrary()
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return false;
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    if (!map || !PANGO_IS_FC_FONT_MAP(map)) {
        if (map)
            g_object_unref(map);
        FcConfigDestroy(config);
        return false;
    }
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    FcConfigDestroy(config); // the map holds its own reference
    // The default from now on, for every context made after this; the
    // earlier default goes with its fonts.
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
    g_object_unref(map);
    return true;
}

void CountMissingGlyphs(PangoLayout* layout)
{
    textTrouble.missingGlyphs += pango_layout_get_unknown_glyphs_count(layout);
}

void ReleaseBoardFont()
{
    if (boardFont)
        pango_font_description_free(boardFont);
    boardFont = nullptr;
}

void LoadCandidateFont()
{
    if (candidateFont)
        return;
    candidateFont = pango_font_description_from_string("Sans Bold 7");
}

void ReleaseCandidateFont()
{
    if (candidateFont)
        pango_font_description_free(candidateFont);
    candidateFont = nullptr;
}

PangoFontDescription* FontSlot(int slot)
{
    switch (slot) {
    case BoardFontSlot: return boardFont;
    case CandidateFontSlot: return candidateFont;
    default: return nullptr;
    }
}

SurfaceDrawing::~SurfaceDrawing()
{
    End();
}

bool SurfaceDrawing::Begin(cairo_t* cr, int width, int height, double textResolution)
{
    if (cairo_ || !cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_ = cairo_reference(cr);
    cairo_save(cairo_);
    width_ = width;
    height_ = height;
    textResolution_ = textResolution;
    return true;
}

void SurfaceDrawing::FillRectangle(int x, int y, int width, int height, Rgb colour)
{
    if (!cairo_ || width <= 0 || height <= 0)
        return;
    cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_NONE);
    SetSource(cairo_, colour);
    cairo_rectangle(cairo_, x, y, width, height);
    cairo_fill(cairo_);
}

void SurfaceDrawing::StrokeLine(double x0, double y0, double x1, double y1, double width, Rgb colour)
{
    if (!cairo_ || width <= 0)
        return;
    cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_DEFAULT);
    SetSource(cairo_, colour);
    cairo_set_line_width(cairo_, width);
    cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cairo_, x0, y0);
    cairo_line_to(cairo_, x1, y1);
    cairo_stroke(cairo_);
}

void SurfaceDrawing::StrokeCircle(double x, double y, double radius, double width, Rgb colour)
{
    if (!cairo_ || width <= 0 || radius <= 0)
        return;
    cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_DEFAULT);
    SetSource(cairo_, colour);
    cairo_set_line_width(cairo_, width);
    cairo_new_sub_path(cairo_);
    cairo_arc(cairo_, x, y, radius, 0, 2 * std::numbers::pi);
    cairo_stroke(cairo_);
}

void SurfaceDrawing::SelectFont(int slot)
{
    if (font_ == FontSlot(slot))
        return;
    ReleaseLayouts();
    font_ = FontSlot(slot);
}

PangoLayout* SurfaceDrawing::LayoutFor(std::string_view text)
{
    for (int i = 0; i < usedLayouts_; ++i) {
        if (layouts_[i].text == text)
            return layouts_[i].layout;
    }
    CachedLayout* slot = &layouts_[CachedLayouts - 1]; // when full, the last one is rewritten
    if (usedLayouts_ < CachedLayouts) {
        slot = &layouts_[usedLayouts_++];
        if (!context_) {
            context_ = pango_cairo_create_context(cairo_);
            pango_cairo_context_set_resolution(context_, textResolution_);
        }
        slot->layout = pango_layout_new(context_);
        pango_layout_set_font_description(slot->layout, font_);
    }
    slot->text.assign(text);
    pango_layout_set_text(slot->layout, text.data(), int(text.size()));
    return slot->layout;
}

void SurfaceDrawing::ReleaseLayouts()
{
    for (int i = 0; i < usedLayouts_; ++i) {
        g_object_unref(layouts_[i].layout);
        layouts_[i] = CachedLayout{};
    }
    usedLayouts_ = 0;
    if (context_)
        g_object_unref(context_);
    context_ = nullptr;
}

void SurfaceDrawing::DrawText(double x, double y, std::string_view text, Rgb colour)
{
    if (!cairo_)
        return;
    PangoLayout* layout = LayoutFor(text);
    cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_DEFAULT);
    SetSource(cairo_, colour);
    cairo_move_to(cairo_, std::trunc(x), std::trunc(y));
    pango_cairo_show_layout(cairo_, layout);
    CountMissingGlyphs(layout);
}

int SurfaceDrawing::TextWidth(std::string_view text)
{
    if (!cairo_)
        return 0;
    int width = 0;
    pango_layout_get_size(LayoutFor(text), &width, nullptr);
    return width / PANGO_SCALE;
}

int SurfaceDrawing::TextHeight(std::string_view text)
{
    if (!cairo_)
        return 0;
    int height = 0;
    pango_layout_get_size(LayoutFor(text), nullptr, &height);
    return height / PANGO_SCALE;
}

bool SurfaceDrawing::End()
{
    if (!cairo_)
        return false;
    ReleaseLayouts();
    const bool drawn = cairo_status(cairo_) == CAIRO_STATUS_SUCCESS;
    cairo_restore(cairo_);
    cairo_destroy(cairo_);
    cairo_ = nullptr;
    return drawn;
}
