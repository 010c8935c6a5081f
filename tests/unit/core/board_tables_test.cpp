// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "core/board_tables.h"

namespace {

struct TableCase {
    const char* name;
    const uint8_t* row;
    std::vector<int> expected;
};

class BoardTables : public ::testing::Test {
protected:
    // Runs before each test, so every test reads tables that BuildBoardTables has just filled.
    void SetUp() override { BuildBoardTables(); }
};

TEST_F(BoardTables, UnitsAndPeersRunInTheirFixedOrders)
{
    // The unit index runs rows 0-8, then columns 9-17, then boxes 18-26 in row-major order: box 4,
    // the centre, is unit 18 + 4 = 22. Peers come in ascending cell order.
    const TableCase cases[] = {
        {"row 0", UnitCells[0], {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"column 0", UnitCells[9], {0, 9, 18, 27, 36, 45, 54, 63, 72}},
        {"box 0", UnitCells[18], {0, 1, 2, 9, 10, 11, 18, 19, 20}},
        {"centre box", UnitCells[22], {30, 31, 32, 39, 40, 41, 48, 49, 50}},
        {"last box", UnitCells[26], {60, 61, 62, 69, 70, 71, 78, 79, 80}},
        {"peers of 0", PeerList[0], {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 19, 20, 27, 36, 45, 54, 63, 72}},
        {"peers of 40", PeerList[40], {4, 13, 22, 30, 31, 32, 36, 37, 38, 39, 41, 42, 43, 44, 48, 49, 50, 58, 67, 76}},
        {"peers of 80", PeerList[80], {8, 17, 26, 35, 44, 53, 60, 61, 62, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79}},
    };
    for (const auto& c : cases) {
        // Only the first expected.size() entries of each table row are read and compared.
        std::vector<int> actual(c.row, c.row + c.expected.size());
        EXPECT_EQ(actual, c.expected) << c.name;
    }
}

TEST_F(BoardTables, CellCoordinates)
{
    EXPECT_EQ(CellRow[40], 4);
    EXPECT_EQ(CellCol[40], 4);
    EXPECT_EQ(CellBox[40], 4);
    // Boxes are numbered row-major by block: cell 8 (row 0, column 8) lies in box 2, and cell 72
    // (row 8, column 0) in box 6.
    EXPECT_EQ(CellBox[8], 2);
    EXPECT_EQ(CellBox[72], 6);
    EXPECT_EQ(CellBox[80], 8);
    EXPECT_EQ(CellRow[80], 8);
    EXPECT_EQ(CellCol[17], 8);
}

TEST_F(BoardTables, MaskTables)
{
    // BitDigit gives the bit's index for one-bit masks (2 gives 1, 512 gives 9). Masks 0 and 1
    // both give 0, and so do masks with several bits such as 6 and 1022.
    const struct { int index, popCount, bitDigit; } cases[] = {
        {0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {6, 2, 0}, {512, 1, 9}, {1022, 9, 0}, {1023, 10, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PopCount[c.index], c.popCount) << c.index;
        EXPECT_EQ(BitDigit[c.index], c.bitDigit) << c.index;
    }
}

TEST_F(BoardTables, PeerMatrixIsSymmetricWithTwentyPeersAndNoSelf)
{
    for (int k = 0; k < 81; ++k) {
        int ones = 0;
        for (int l = 0; l < 81; ++l) {
            EXPECT_EQ(PeerMatrix[k][l], PeerMatrix[l][k]);
            ones += PeerMatrix[k][l];
        }
        EXPECT_EQ(ones, 20) << k;
        EXPECT_EQ(PeerMatrix[k][k], 0) << k;
        // Every cell PeerList names is marked in the matrix. The matrix has twenty marks in each
        // row, and each PeerList row has twenty entries.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(PeerMatrix[k][PeerList[k][i]], 1);
    }
}

} // namespace
