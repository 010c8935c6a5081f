// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing operations on the board canvas's picture (an RGB24 cairo image
// surface), in whole pixels: a SurfaceDrawing begun on the canvas, whose End
// queues the canvas for repainting.
#pragma once

#include "gui/gui.h"
#include "painter/surface_drawing.h"

class CanvasDrawing : public SurfaceDrawing {
public:
    // False (and nothing drawn) when the canvas has no picture.
    bool Begin(Gadget canvas);
    // Flushes the picture and queues the canvas for repainting.
    void End();

private:
    Gadget canvas_ = 0;
};
