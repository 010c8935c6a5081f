// SPDX-License-Identifier: GPL-3.0-or-later
// The plain exact solution counter, kept beside the band counter of
// counter.cpp as its reference: depth-first search over bitmasks of the
// digits used per row, column and box. Before each branch it places every
// naked and hidden single, and it branches on the empty cell with the fewest
// candidates. Slower, but simple enough to trust at a glance; the tests hold
// the two to the same counts.
#include <algorithm>
#include <array>
#include <bit>

#include "counter/reference_counter.h"

namespace {

constexpr unsigned AllDigits = 0x3FE; // bits 1..9

struct Geometry {
    std::array<uint8_t, 81> row, col, box;
    std::array<std::array<uint8_t, 9>, 27> unitCells; // rows, columns, boxes
};

constexpr Geometry MakeGeometry()
{
    Geometry g{};
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9, col = cell % 9, box = row / 3 * 3 + col / 3;
        g.row[cell] = uint8_t(row);
        g.col[cell] = uint8_t(col);
        g.box[cell] = uint8_t(box);
        g.unitCells[row][col] = uint8_t(cell);
        g.unitCells[9 + col][row] = uint8_t(cell);
        g.unitCells[18 + box][row % 3 * 3 + col % 3] = uint8_t(cell);
    }
    return g;
}

constexpr Geometry Geo = MakeGeometry();

// The search state; each branch works on a copy (about 200 bytes).
struct State {
    uint16_t used[27]; // digits placed per unit: rows 0-8, columns 9-17, boxes 18-26
    uint8_t grid[81];
    uint8_t empties[81];
    int emptyCount;

    unsigned UsedAt(int cell) const
    {
        return used[Geo.row[cell]] | used[9 + Geo.col[cell]] | used[18 + Geo.box[cell]];
    }

    // False when the digit is already in one of the cell's units.
    bool Place(int cell, unsigned bit)
    {
        if (UsedAt(cell) & bit)
            return false;
        grid[cell] = uint8_t(std::countr_zero(bit));
        used[Geo.row[cell]] |= uint16_t(bit);
        used[9 + Geo.col[cell]] |= uint16_t(bit);
        used[18 + Geo.box[cell]] |= uint16_t(bit);
        return true;
    }
};

class Search {
public:
    Search()
    {
        state_ = {};
        banned_ = {};
    }

    // False when the givens clash or hold a digit above 9.
    bool Load(const uint8_t givens[81])
    {
        for (int cell = 0; cell < 81; ++cell) {
            const int digit = givens[cell];
            if (digit == 0) {
                state_.grid[cell] = 0;
                state_.empties[state_.emptyCount++] = uint8_t(cell);
            } else if (digit > 9 || !state_.Place(cell, 1u << digit)) {
                return false;
            }
        }
        return true;
    }

    void Ban(int cell, int digit) { banned_[cell] |= uint16_t(1u << digit); }
    void PreferDigitsOf(const uint8_t* grid) { hint_ = grid; }

    int Count(int limit, uint8_t* solution)
    {
        limit_ = limit;
        solution_ = solution;
        found_ = 0;
        if (limit > 0)
            Explore(state_);
        return found_;
    }

private:
    // Places singles until none is left. False on a contradiction.
    bool Propagate(State& s, uint16_t candidates[81]) const
    {
        for (;;) {
            bool placed = false;
            // Naked singles, and the candidates of every empty cell.
            for (int i = 0; i < s.emptyCount;) {
                const int cell = s.empties[i];
                const unsigned choices = ~(s.UsedAt(cell) | banned_[cell]) & AllDigits;
                if (choices == 0)
                    return false;
                if ((choices & (choices - 1)) == 0) {
                    s.Place(cell, choices);
                    s.empties[i] = s.empties[--s.emptyCount];
                    placed = true;
                    continue;
                }
                candidates[cell] = uint16_t(choices);
                ++i;
            }
            if (placed)
                continue;
            // Hidden singles: a digit missing from a unit with one possible cell.
            for (int unit = 0; unit < 27; ++unit) {
                unsigned once = 0, twice = 0;
                for (const int cell : Geo.unitCells[unit]) {
                    if (s.grid[cell])
                        continue;
                    twice |= once & candidates[cell];
                    once |= candidates[cell];
                }
                const unsigned missing = AllDigits & ~s.used[unit];
                if ((once & missing) != missing)
                    return false; // a digit has no place left in this unit
                unsigned singles = once & ~twice & missing;
                while (singles) {
                    const unsigned bit = singles & (0u - singles);
                    singles ^= bit;
                    for (const int cell : Geo.unitCells[unit]) {
                        if (s.grid[cell] == 0 && (candidates[cell] & bit)) {
                            if (!s.Place(cell, bit))
                                return false;
                            placed = true;
                            break;
                        }
                    }
                }
            }
            if (!placed)
                return true;
            // Drop the cells just filled from the empty list.
            int kept = 0;
            for (int i = 0; i < s.emptyCount; ++i)
                if (s.grid[s.empties[i]] == 0)
                    s.empties[kept++] = s.empties[i];
            s.emptyCount = kept;
        }
    }

    void Explore(State& s)
    {
        uint16_t candidates[81];
        if (!Propagate(s, candidates))
            return;
        if (s.emptyCount == 0) {
            if (found_++ == 0 && solution_)
                for (int cell = 0; cell < 81; ++cell)
                    solution_[cell] = s.grid[cell];
            return;
        }
        int bestIndex = 0;
        int bestCount = 10;
        for (int i = 0; i < s.emptyCount; ++i) {
            const int count = std::popcount(unsigned(candidates[s.empties[i]]));
            if (count < bestCount) {
                bestIndex = i;
                bestCount = count;
                if (count == 2)
                    break;
            }
        }
        const int best = s.empties[bestIndex];
        s.empties[bestIndex] = s.empties[--s.emptyCount];
        // The likely digit first: another solution, when there is one, mostly
        // agrees with the known one outside a few cells.
        const unsigned choices = candidates[best];
        const unsigned likely = hint_ ? choices & (1u << hint_[best]) : 0;
        unsigned order[9];
        int count = 0;
        if (likely)
            order[count++] = likely;
        for (unsigned rest = choices & ~likely; rest; rest &= rest - 1)
            order[count++] = rest & (0u - rest);
        for (int i = 0; i < count; ++i) {
            const unsigned bit = order[i];
            State branch = s;
            branch.Place(best, bit);
            Explore(branch);
            if (found_ >= limit_)
                return;
        }
    }

    State state_;
    std::array<uint16_t, 81> banned_;
    int limit_ = 0;
    int found_ = 0;
    uint8_t* solution_ = nullptr;
    const uint8_t* hint_ = nullptr;
};

} // namespace

int ReferenceCountSolutions(const uint8_t givens[81], int limit, uint8_t* solution)
{
    Search search;
    if (!search.Load(givens))
        return 0;
    return search.Count(limit, solution);
}

bool ReferenceHasSolutionAvoiding(const uint8_t givens[81], int cell, int digit, const uint8_t* likely)
{
    Search search;
    if (!search.Load(givens))
        return false;
    search.Ban(cell, digit);
    search.PreferDigitsOf(likely);
    return search.Count(1, nullptr) > 0;
}

bool ReferenceHasSolutionAvoidingPair(const uint8_t givens[81], int a, int b, const uint8_t known[81])
{
    if (ReferenceHasSolutionAvoiding(givens, a, known[a], known))
        return true;
    // Any other solution holds known[a] in a.
    uint8_t withA[81];
    std::copy(givens, givens + 81, withA);
    withA[a] = known[a];
    return a != b && ReferenceHasSolutionAvoiding(withA, b, known[b], known);
}
