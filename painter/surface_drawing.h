// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing operations on any cairo surface (the canvas's picture in the game, a
// PDF page in numorragenerator's booklets), in whole device units: pixels of
// an image, or whatever grid the caller has scaled its cairo context to. One
// SurfaceDrawing is one drawing pass: Begin, any number of fills and texts,
// End. Nothing here knows the game state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

struct Rgb {
    uint8_t red, green, blue;
};

// The font slots of the game; slot 0 is the board's digit font, slot 1 the
// small digits of candidates (the help's pictures).
inline constexpr int BoardFontSlot = 0;
inline constexpr int CandidateFontSlot = 1;
void LoadBoardFont();    // font slot 0: "Arial Black" (else DejaVu Sans), 16 points
void ReleaseBoardFont(); // frees font slot 0 at exit
void LoadCandidateFont();    // font slot 1: a bold sans, 7 points
void ReleaseCandidateFont(); // frees font slot 1
PangoFontDescription* FontSlot(int slot); // null when the slot is not loaded
// Starts the font library (Pango over fontconfig) now, with the thread it
// starts to read the fonts, and loads font slot 0 through it, instead of at
// the first text drawn. From now on an error of the library's that would
// end the process (GLib's fatal errors, such as a thread it cannot start)
// calls onFatal with its message first; onFatal must not return.
void StartFontLibrary(void (*onFatal)(const char* message));
// What went wrong with text since the process started: the warnings of the
// font library's parts (a font that could not be loaded, a shaping failure:
// each leaves text undrawn) and the characters shown without a glyph (drawn
// as boxes). A page drawn while either grew lacks some of its text.
struct TextTrouble {
    long warnings = 0;
    long missingGlyphs = 0;
    char firstWarning[256] = {}; // the first warning's words
};
const TextTrouble& TextTroubleSoFar();
// Starts the font library afresh: fontconfig's configuration and list of
// fonts read anew, into a font map of their own that texts are laid out
// with from now on. What a failure met by the first start left out (a file
// unread, memory short: fontconfig then chooses other fonts, at times
// without a word) the second has. False when it cannot start.
bool RestartFontLibrary();
// Counts the characters of a laid-out text that no font found here shows.
void CountMissingGlyphs(PangoLayout* layout);

// Dots per inch at which a font's points become device units on an ordinary
// screen (Pango's own default).
inline constexpr double ScreenTextResolution = 96.0;

class SurfaceDrawing {
public:
    SurfaceDrawing() = default;
    SurfaceDrawing(const SurfaceDrawing&) = delete;
    SurfaceDrawing& operator=(const SurfaceDrawing&) = delete;
    ~SurfaceDrawing();

    // Draws through cr (referenced until End, its state restored then) onto a
    // target of width x height device units. Texts are set at textResolution
    // dots per inch. False, and nothing drawn, when cr is unusable.
    bool Begin(cairo_t* cr, int width, int height, double textResolution = ScreenTextResolution);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Fills whole device units: no antialiasing at the edges.
    void FillRectangle(int x, int y, int width, int height, Rgb colour);

    // Antialiased strokes in device units, for marks drawn over the board:
    // a straight line, and a circle around (x, y).
    void StrokeLine(double x0, double y0, double x1, double y1, double width, Rgb colour);
    void StrokeCircle(double x, double y, double radius, double width, Rgb colour);

    // Texts are drawn and measured in this font until another is selected.
    void SelectFont(int slot);
    // Paints only the (antialiased) glyphs; the top-left of the text's logical
    // rectangle goes to (x, y), cut to whole units towards zero.
    void DrawText(double x, double y, std::string_view text, Rgb colour);
    // Logical size of a text in whole units (Pango units / 1024, truncated).
    int TextWidth(std::string_view text);
    int TextHeight(std::string_view text);

    // Lets go of cr; false when cairo reported an error while drawing.
    bool End();

protected:
    cairo_t* Cairo() const { return cairo_; }

private:
    // A board redraws the same few digits many times: each distinct text is
    // laid out once per drawing and its layout kept until End.
    struct CachedLayout {
        std::string text;
        PangoLayout* layout = nullptr;
    };
    static constexpr int CachedLayouts = 12;

    PangoLayout* LayoutFor(std::string_view text);
    void ReleaseLayouts();

    cairo_t* cairo_ = nullptr;
    PangoFontDescription* font_ = nullptr;
    PangoContext* context_ = nullptr; // shared by the cached layouts
    std::array<CachedLayout, CachedLayouts> layouts_;
    int usedLayouts_ = 0;
    int width_ = 0;
    int height_ = 0;
    double textResolution_ = ScreenTextResolution;
};
