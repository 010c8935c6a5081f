// SPDX-License-Identifier: GPL-3.0-or-later
// The board with the candidates of its empty cells as small digits and the
// marks of one solving step over them, as the help's pictures show a
// technique: the units the pattern lives in outlined, its cells framed, the
// candidates it rests on ringed, the candidates it removes struck out. The
// board under them is the board's painter's own. Cells are numbered 0-80 and
// units 0-26 (rows 0-8, columns 0-8, boxes 0-8 in reading order).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "painter/board_painter.h"

struct CandidatePicture {
    std::array<uint16_t, 81> candidates{}; // bit d (1-9): d is a candidate of the (empty) cell
    std::array<uint16_t, 81> ringed{};     // candidates ringed, bit d as above
    std::array<uint16_t, 81> struck{};     // candidates struck out
    std::array<bool, 81> framed{};         // the pattern's cells
    std::vector<int> outlined;             // the pattern's units
};

// Where candidate d (1-9) of a cell stands: its centre in board units from
// the cell's top-left corner, 1 at the top left, 5 in the middle, 9 at the
// bottom right.
double CandidateX(int digit);
double CandidateY(int digit);

// Paints the board as PaintBoard does, then the candidates (font slot 1,
// LoadCandidateFont) and the marks, on a square of size x size device units.
void PaintCandidateBoard(SurfaceDrawing& drawing, const BoardPicture& board, const CandidatePicture& marks,
                         int size);
