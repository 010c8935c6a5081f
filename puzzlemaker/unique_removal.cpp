// SPDX-License-Identifier: GPL-3.0-or-later
// The uniqueness check (see unique_removal.h): a quick answer by pattern or a
// second solution seen before first; the exact solver otherwise.
#include "counter/counter.h"
#include "puzzlemaker/unique_removal.h"

#include <array>
#include <cstring>

#include "puzzlemaker/puzzlemaker.h"

namespace {

// The cells of each row, column and box (units 0-26, as the board tables
// number them).
constexpr std::array<CellSet, 27> UnitSets = [] {
    std::array<CellSet, 27> sets{};
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9, col = cell % 9;
        sets[size_t(row)].Add(cell);
        sets[size_t(9 + col)].Add(cell);
        sets[size_t(18 + row / 3 * 3 + col / 3)].Add(cell);
    }
    return sets;
}();

} // namespace

void SecondSolutions::For(const uint8_t known[81])
{
    if (started_ && std::memcmp(known_, known, 81) == 0)
        return;
    started_ = true;
    std::memcpy(known_, known, 81);
    for (CellSet& cells : digitCells_)
        cells.Clear();
    for (int cell = 0; cell < 81; ++cell)
        digitCells_[known[cell] % 10].Add(cell);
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

const CellSet* SecondSolutions::Answers(const CellSet& given, int a, int b) const
{
    const CellSet asked = CellSet::Of(a) | CellSet::Of(b);
    const auto answers = [&](const CellSet& d) { return (d & given).Empty() && (d & asked).Any(); };
    for (const CellSet& rectangle : rectangles_)
        if (answers(rectangle))
            return &rectangle;
    for (int i = 0; i < size_; ++i)
        if (answers(differ_[size_t(i)]))
            return &differ_[size_t(i)];
    return nullptr;
}

bool SecondSolutions::ForcedBySingle(const CellSet& given, int cell) const
{
    const int digit = known_[cell];
    const CellSet peers = PeerSets[size_t(cell)];
    int seen = 0;
    for (int other = 1; other <= 9; ++other)
        seen += other != digit && (given & digitCells_[other] & peers).Any();
    if (seen == 8)
        return true;
    // The cells that see a given of the digit cannot hold it.
    CellSet barred{};
    (given & digitCells_[digit]).ForEach([&barred](int holder) { barred |= PeerSets[size_t(holder)]; });
    const int row = cell / 9, col = cell % 9;
    for (const int unit : {row, 9 + col, 18 + row / 3 * 3 + col / 3})
        if ((UnitSets[size_t(unit)] - given - CellSet::Of(cell) - barred).Empty())
            return true;
    return false;
}

bool NoOtherSolutionAt(const uint8_t givens[81], const uint8_t solution[81], int a, int b, SecondSolutions& seen,
                       CellSet* differ)
{
    seen.For(solution);
    // A pair taken from a nearly full grid mostly leaves both cells a single
    // (one of them with the other's digit back): unique, with no search.
    const CellSet given = CellSet::NonZero(givens);
    if (seen.ForcedBySingle(given, a) && (a == b || seen.ForcedBySingle(given | CellSet::Of(a), b)))
        return true;
    if (a != b && seen.ForcedBySingle(given, b) && seen.ForcedBySingle(given | CellSet::Of(b), a))
        return true;
    if (const CellSet* known = seen.Answers(given, a, b)) {
        if (differ)
            *differ = *known;
        return false;
    }
    uint8_t other[81];
    if (!HasSolutionAvoidingPair(givens, a, b, solution, other))
        return true;
    seen.Add(solution, other);
    if (differ)
        *differ = CellSet::Differing(solution, other);
    return false;
}
