// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/drawing.h"

#include <cairo.h>

#include <algorithm>

bool CanvasDrawing::Begin(Gadget canvas)
{
    cairo_surface_t* picture = GadgetPicture(canvas);
    if (!picture || cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_t* cr = cairo_create(picture);
    // The font keeps its size in points; a screen scaled by 2 has twice the
    // pixels per point, as GTK's own text has.
    const double textResolution = ScreenTextResolution * std::max(1, GadgetDeviceScale(canvas));
    const bool begun = SurfaceDrawing::Begin(cr, cairo_image_surface_get_width(picture),
                                             cairo_image_surface_get_height(picture), textResolution);
    cairo_destroy(cr); // the drawing holds its own reference
    if (begun)
        canvas_ = canvas;
    return begun;
}

void CanvasDrawing::End()
{
    if (!Cairo())
        return;
    cairo_surface_t* picture = cairo_get_target(Cairo());
    SurfaceDrawing::End();
    cairo_surface_flush(picture);
    RepaintGadget(canvas_);
}
