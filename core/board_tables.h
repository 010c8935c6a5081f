// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry of the 9x9 grid, built once at start-up and read-only afterwards.
// Cells are numbered 0-80 here (cell = row * 9 + column); units 0-8 are the
// rows, 9-17 the columns, 18-26 the boxes. The solver's scan orders follow the
// orders of these tables, so they are part of its contract.
#pragma once

#include <cstdint>

extern uint8_t CellRow[81];
extern uint8_t CellCol[81];
extern uint8_t CellBox[81];
extern uint8_t UnitCells[27][9];   // rows left to right, columns top down, boxes in reading order
extern uint8_t PeerList[81][20];   // the 20 peers of a cell, in increasing cell number
extern uint8_t PeerMatrix[81][81]; // 1 when two distinct cells share a row, column or box
extern uint8_t PopCount[1024];     // number of set bits
extern uint8_t BitDigit[1024];     // d at index 1 << d (d = 0..9), 0 elsewhere

void BuildBoardTables();
