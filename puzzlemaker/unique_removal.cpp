// SPDX-License-Identifier: GPL-3.0-or-later
// The uniqueness check (see unique_removal.h): a quick answer by pattern or a
// second solution seen before first; the exact solver otherwise.
#include "puzzlemaker/unique_removal.h"

#include <bit>
#include <cstring>

#include "core/board_tables.h"
#include "puzzlemaker/puzzlemaker.h"

namespace {

// True when the givens' digits among the cell's peers, with extra (a digit,
// or 0), are eight: the cell can hold only the ninth.
bool NakedSingle(const uint8_t givens[81], int cell, int extra)
{
    unsigned seen = 1u << extra;
    for (const uint8_t peer : PeerList[cell])
        seen |= 1u << givens[peer];
    return std::popcount(seen >> 1) == 8;
}

} // namespace

void SecondSolutions::For(const uint8_t known[81])
{
    if (started_ && std::memcmp(known_, known, 81) == 0)
        return;
    started_ = true;
    std::memcpy(known_, known, 81);
    size_ = next_ = 0;
    rectangles_.clear();
    for (int row = 0; row < 9; ++row)
        for (int row2 = row + 1; row2 < 9; ++row2)
            for (int col = 0; col < 9; ++col)
                for (int col2 = col + 1; col2 < 9; ++col2) {
                    const int corners[4] = {row * 9 + col, row * 9 + col2, row2 * 9 + col, row2 * 9 + col2};
                    // Four cells in two boxes: the same band or the same
                    // stack, not both.
                    if (known[corners[0]] == known[corners[3]] && known[corners[1]] == known[corners[2]] &&
                        (row / 3 == row2 / 3) != (col / 3 == col2 / 3)) {
                        CellSet rectangle{};
                        for (const int cell : corners)
                            rectangle.Add(cell);
                        rectangles_.push_back(rectangle);
                    }
                }
}

void SecondSolutions::Add(const uint8_t known[81], const uint8_t other[81])
{
    differ_[size_t(next_)] = CellSet::Differing(known, other);
    next_ = (next_ + 1) % Kept;
    size_ = size_ < Kept ? size_ + 1 : Kept;
}

bool SecondSolutions::Answers(const uint8_t givens[81], int a, int b) const
{
    const CellSet given = CellSet::NonZero(givens);
    const CellSet asked = CellSet::Of(a) | CellSet::Of(b);
    const auto answers = [&](const CellSet& d) { return (d & given).Empty() && (d & asked).Any(); };
    for (const CellSet& rectangle : rectangles_)
        if (answers(rectangle))
            return true;
    for (int i = 0; i < size_; ++i)
        if (answers(differ_[size_t(i)]))
            return true;
    return false;
}

bool NoOtherSolutionAt(const uint8_t givens[81], const uint8_t solution[81], int a, int b, SecondSolutions& seen)
{
    // A pair taken from a nearly full grid mostly leaves both cells a naked
    // single (b with a's digit back): unique, with no search.
    if (NakedSingle(givens, a, 0) && NakedSingle(givens, b, PeerMatrix[a][b] ? solution[a] : 0))
        return true;
    seen.For(solution);
    if (seen.Answers(givens, a, b))
        return false;
    uint8_t other[81];
    if (!HasSolutionAvoidingPair(givens, a, b, solution, other))
        return true;
    seen.Add(solution, other);
    return false;
}
