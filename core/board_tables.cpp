// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/board_tables.h"

// BuildBoardTables fills these global lookup tables from cell arithmetic alone; they hold zeros
// until it runs, so it must be called before any reader, and calling it again rewrites the same
// values.
uint8_t CellRow[81];
uint8_t CellCol[81];
uint8_t CellBox[81];
uint8_t UnitCells[27][9];
uint8_t PeerList[81][20];
uint8_t PeerMatrix[81][81];
uint8_t PopCount[1024];
uint8_t BitDigit[1024];

void BuildBoardTables()
{
    for (int i = 0; i < 81; ++i) {
        CellRow[i] = uint8_t(i / 9);
        CellCol[i] = uint8_t(i % 9);
        // Boxes number across in bands of three: cell 40 is row 4, column 4, so box 1 * 3 + 1 = 4.
        CellBox[i] = uint8_t((CellRow[i] / 3) * 3 + CellCol[i] / 3);
    }
    for (int b = 0; b < 9; ++b) {
        for (int k = 0; k < 9; ++k) {
            UnitCells[b][k] = uint8_t(b * 9 + k);
            UnitCells[9 + b][k] = uint8_t(k * 9 + b);
            // Box b's k-th cell, reading order: b = 4, k = 0 gives row 3, column 3, cell 30.
            UnitCells[18 + b][k] = uint8_t(((b / 3) * 3 + k / 3) * 9 + (b % 3) * 3 + k % 3);
        }
    }
    for (int k = 0; k < 81; ++k) {
        int count = 0;
        for (int l = 0; l < 81; ++l) {
            const bool peer = l != k && (CellRow[l] == CellRow[k] || CellCol[l] == CellCol[k] ||
                                         CellBox[l] == CellBox[k]);
            PeerMatrix[k][l] = peer ? 1 : 0;
            if (peer)
                PeerList[k][count++] = uint8_t(l);
        }
    }
    PopCount[0] = 0;
    for (int v = 1; v < 1024; ++v)
        PopCount[v] = uint8_t(PopCount[v >> 1] + (v & 1));
    for (int v = 0; v < 1024; ++v)
        BitDigit[v] = 0;
    // d runs to 9 so index 512 fits; index 1 (d = 0) reads 0, as a non-single mask does.
    for (int d = 0; d <= 9; ++d)
        BitDigit[1 << d] = uint8_t(d);
}
