// Drawing operations on a canvas's picture (an RGB24 cairo image surface), in
// whole pixels. One CanvasDrawing is one drawing pass: Begin, any number of
// fills and texts, End (which queues the canvas for repainting).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/gui.h"

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

struct Rgb {
    uint8_t red, green, blue;
};

// The font slots of the game; slot 0 is the board's digit font.
inline constexpr int BoardFontSlot = 0;
PangoFontDescription* FontSlot(int slot); // null when the slot is not loaded

class CanvasDrawing {
public:
    CanvasDrawing() = default;
    CanvasDrawing(const CanvasDrawing&) = delete;
    CanvasDrawing& operator=(const CanvasDrawing&) = delete;
    ~CanvasDrawing();

    // False (and nothing drawn) when the canvas has no picture.
    bool Begin(Gadget canvas);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Fills whole pixels: no antialiasing at the edges.
    void FillRectangle(int x, int y, int width, int height, Rgb colour);

    // Texts are drawn and measured in this font until another is selected.
    void SelectFont(int slot);
    // Paints only the (antialiased) glyphs; the top-left of the text's logical
    // rectangle goes to (x, y), cut to whole pixels towards zero.
    void DrawText(double x, double y, std::string_view text, Rgb colour);
    // Logical size of a text in whole pixels (Pango units / 1024, truncated).
    int TextWidth(std::string_view text);
    int TextHeight(std::string_view text);

    // Flushes the picture and queues the canvas for repainting.
    void End();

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

    Gadget canvas_ = 0;
    cairo_t* cairo_ = nullptr;
    PangoFontDescription* font_ = nullptr;
    PangoContext* context_ = nullptr; // shared by the cached layouts
    std::array<CachedLayout, CachedLayouts> layouts_;
    int usedLayouts_ = 0;
    int width_ = 0;
    int height_ = 0;
    int deviceScale_ = 1; // text resolution: 96 dpi times this
};
