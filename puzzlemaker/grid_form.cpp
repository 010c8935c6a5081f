// SPDX-License-Identifier: GPL-3.0-or-later
// The canonical form of a solution grid (see grid_form.h). Every disguise is
// one arrangement of rows and columns, transposed or not, followed by the
// relabelling that makes the first row read 1 to 9. The row on top (one of
// 9, in either orientation) and the arrangement of the columns (6 stack
// orders times 6 orders within each stack) decide the relabelling; the
// other two rows of the top band follow in their better order, and the
// lower bands follow directly, since the rows of a band may be sorted and
// the two lower bands ordered by their least rows.
//
// With the columns arranged, a cell of the second row gets as its label the
// place that the column holding its digit in the top row (its partner)
// takes. A partner never lies in its column's own stack, and the least
// second row puts each partner at the first place still open to it. Each of
// the 18 top rows is tried with either of its band mates as the second row
// (a "top"), and the order of the first stack alone then decides the rest:
//
// - When the partners of each stack lie all in one stack (a "pure" top),
//   the first stack's partners fill the second block, theirs the third, and
//   the partners of those come back to the first stack: the row reads
//   456789 and then the places those take there (123, 132 or 231). A pure
//   top beats any other, and every stack order of the pure tops whose row
//   ends least is completed.
// - Otherwise two of the first stack's partners lie in one stack: those two
//   first (either order) start 457, which nothing else beats. Their
//   partners' stack fills the second block, the odd one's partner's the
//   third, and the partners of the second block that lie in the third take
//   its open places in turn. These starts are compared by their fourth
//   label, known at once, and only those with the least are followed.
//
// Only an arrangement whose top band is at most the best one's is finished
// with its lower bands, so most grids are settled after their first band.
#include "puzzlemaker/grid_form.h"

#include <algorithm>
#include <utility>

#include "core/text.h"
#include "core/translation.h"

namespace {

constexpr uint64_t FirstRow = 0x123456789ull;
constexpr unsigned AllDigits = 0x3FE; // bits 1-9

constexpr uint8_t Orders3[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

// One orientation of the grid, rows of digits.
using Rows = uint8_t[9][9];

uint64_t Pack(const uint8_t row[9], const uint8_t order[9], const uint8_t relabel[10])
{
    uint64_t packed = 0;
    for (int k = 0; k < 9; ++k)
        packed = packed << 4 | relabel[row[order[k]]];
    return packed;
}

void Sort3(uint64_t& a, uint64_t& b, uint64_t& c)
{
    if (a > b)
        std::swap(a, b);
    if (b > c)
        std::swap(b, c);
    if (a > b)
        std::swap(a, b);
}

// A row put on top with one of its band mates as the second row: for each
// cell of the mate, the top row's column that holds its digit. The third
// row of the band is followed only for a complete arrangement.
struct Top {
    const Rows* rows;
    int row;
    int other; // the third row of the band
    uint8_t partner[9];
};

// The first three columns of a second row that start it with the least
// labels a top and a first stack allow.
struct Start {
    uint64_t labels; // its first four labels
    uint8_t top;
    uint8_t first[3];
};

class FormSearch {
public:
    FormSearch() { best_.rows.fill(~0ull); }

    // Every row of both orientations on top, with each band mate second:
    // the ways each can start its second row. A band's tops are pure
    // together (its minirows fall into one pattern), so when any band is
    // pure the others are never looked at.
    void AddTops(const Rows& straight, const Rows& turned)
    {
        const Rows* orientations[2] = {&straight, &turned};
        bool pure[2][3], anyPure = false;
        for (int o = 0; o < 2; ++o)
            for (int band = 0; band < 3; ++band) {
                pure[o][band] = IsPureBand(*orientations[o], band);
                anyPure = anyPure || pure[o][band];
            }
        for (int o = 0; o < 2; ++o)
            for (int band = 0; band < 3; ++band)
                if (pure[o][band] || !anyPure)
                    AddBand(*orientations[o], band, pure[o][band]);
    }

    // The starts kept, those with the least labels of all, the only ones
    // that can begin the best second row; each is given up once its labels
    // are above the best second row's so far.
    void Search()
    {
        if (pureCount_ > 0) {
            SearchPure();
            return;
        }
        for (int i = 0; i < startCount_; ++i) {
            const Start& start = starts_[i];
            if (start.labels > best_.rows[1] >> 20)
                continue;
            top_ = &tops_[start.top];
            uint8_t columnAt[9];
            const uint64_t second = MixedArrangement(start, columnAt);
            if (second <= best_.rows[1])
                Complete(columnAt, second);
        }
    }

    const GridForm& Best() const { return best_; }

private:
    // The minirow mask of three cells: a bit for each digit.
    static unsigned Minirow(const uint8_t* cells) { return 1u << cells[0] | 1u << cells[1] | 1u << cells[2]; }

    // A band is pure when the second row's first minirow holds the digits
    // of one minirow of the first row (then every minirow of each row holds
    // those of one minirow of each other row).
    static bool IsPureBand(const Rows& rows, int band)
    {
        const uint8_t* first = rows[band * 3];
        const unsigned second = Minirow(rows[band * 3 + 1]);
        return second == Minirow(first + 3) || second == Minirow(first + 6);
    }

    // The six tops of a band, two for each pair of its rows: either row on
    // top, whose partners are each other's inverse.
    void AddBand(const Rows& rows, int band, bool pure)
    {
        uint8_t columnOf[2][10] = {}; // of the first two rows' digits
        for (int k = 0; k < 2; ++k)
            for (int col = 0; col < 9; ++col)
                columnOf[k][rows[band * 3 + k][col]] = uint8_t(col);
        for (int first = band * 3; first < band * 3 + 2; ++first)
            for (int second = first + 1; second < band * 3 + 3; ++second) {
                uint8_t partner[9];
                for (int col = 0; col < 9; ++col)
                    partner[col] = columnOf[first - band * 3][rows[second][col]];
                // The least start of all with no pure band, 4571, needs a
                // column that is its partner's partner, in either top of the
                // pair alike; once one is kept, a pair without has none.
                if (!pure && leastStart_ == 0x4571 && !HasTwoCycle(partner))
                    continue;
                const int third = band * 3 * 3 + 3 - first - second;
                Top& down = tops_[topCount_++];
                down = {&rows, first, third, {}};
                std::copy(std::begin(partner), std::end(partner), down.partner);
                Top& up = tops_[topCount_++];
                up = {&rows, second, third, {}};
                for (int col = 0; col < 9; ++col)
                    up.partner[partner[col]] = uint8_t(col);
                for (int top = topCount_ - 2; top < topCount_; ++top)
                    if (pure)
                        AddPureTop(top);
                    else
                        AddStarts(top);
            }
    }

    static bool HasTwoCycle(const uint8_t partner[9])
    {
        bool found = false;
        for (int col = 0; col < 9; ++col)
            found = found || partner[partner[col]] == col;
        return found;
    }

    // The last three labels of a pure top's second row when the columns c +
    // order[k] come first: the place in the first block of the partner of
    // the partner of each one's partner.
    static unsigned Ending(const uint8_t* partner, int c, const uint8_t order[3])
    {
        unsigned ending = 0;
        for (int k = 0; k < 3; ++k) {
            const int back = partner[partner[partner[c + order[k]]]];
            ending = ending << 4 | (back == c + order[0] ? 1u : back == c + order[1] ? 2u : 3u);
        }
        return ending;
    }

    // A pure top is kept when no pure top kept before ends its second row
    // lower. Every stack ends alike (the partners carry one stack's ending
    // to the next), so the first one tells.
    void AddPureTop(int top)
    {
        unsigned least = ~0u;
        for (const auto& order : Orders3)
            least = std::min(least, Ending(tops_[top].partner, 0, order));
        if (least > pureEnding_)
            return;
        if (least < pureEnding_) {
            pureEnding_ = least;
            pureCount_ = 0;
        }
        pureTops_[pureCount_++] = uint8_t(top);
    }

    // Each stack order of each pure top kept that ends the second row least.
    void SearchPure()
    {
        const uint64_t second = 0x456789000ull | pureEnding_;
        for (int i = 0; i < pureCount_; ++i) {
            top_ = &tops_[pureTops_[i]];
            const uint8_t* partner = top_->partner;
            for (int c = 0; c < 9; c += 3)
                for (const auto& order : Orders3) {
                    if (Ending(partner, c, order) != pureEnding_)
                        continue;
                    uint8_t columnAt[9];
                    for (int k = 0; k < 3; ++k) {
                        columnAt[k] = uint8_t(c + order[k]);
                        columnAt[3 + k] = partner[columnAt[k]];
                        columnAt[6 + k] = partner[columnAt[3 + k]];
                    }
                    Complete(columnAt, second);
                }
        }
    }

    // The ways a top that is not pure can start its second row, stack by
    // stack: the label of a first-stack cell is the place its partner
    // takes, 4-6 when the partner's stack comes second, 7-9 when third. With
    // two partners in one stack, the two first start 457 (either order);
    // nothing starts lower.
    void AddStarts(int top)
    {
        const uint8_t* partner = tops_[top].partner;
        for (int stack = 0; stack < 3; ++stack) {
            const int c = stack * 3;
            const int s0 = partner[c] / 3, s1 = partner[c + 1] / 3, s2 = partner[c + 2] / 3;
            // The odd one out goes last.
            const int odd = s0 == s1 ? 2 : s0 == s2 ? 1 : 0;
            const int pair0 = odd == 0 ? 1 : 0, pair1 = odd == 2 ? 1 : 2;
            AddStart(top, 0x457, c + pair0, c + pair1, c + odd);
            AddStart(top, 0x457, c + pair1, c + pair0, c + odd);
        }
    }

    // A start with its fourth label: the place of the partner of the first
    // column's partner (which stands at place 3), in the first stack (1-3)
    // or the first open place of the third block (8 after 457).
    void AddStart(int top, uint64_t labels, int first, int second, int third)
    {
        const uint8_t* partner = tops_[top].partner;
        const int next = partner[partner[first]];
        const int fourth = next == first ? 1 : next == second ? 2 : next == third ? 3 : 8;
        // Only the starts with the least labels so far are kept.
        const uint64_t start = labels << 4 | uint64_t(fourth);
        if (start > leastStart_)
            return;
        if (start < leastStart_) {
            leastStart_ = start;
            startCount_ = 0;
        }
        starts_[startCount_++] = {start, uint8_t(top), {uint8_t(first), uint8_t(second), uint8_t(third)}};
    }

    // The arrangement that a start of 457 leads to, and its second row. The
    // first stack stands first, its pair's partners at places 3 and 4, the
    // third column of their stack at 5, the odd one's partner at 6; the
    // other two columns of that last stack are partners of the second block,
    // and take places 7 and 8 in the order of the places those stand at.
    uint64_t MixedArrangement(const Start& start, uint8_t columnAt[9]) const
    {
        const uint8_t* partner = top_->partner;
        const int a = start.first[0], b = start.first[1], odd = start.first[2];
        const int second = partner[a] / 3, third = partner[odd] / 3;
        columnAt[0] = uint8_t(a);
        columnAt[1] = uint8_t(b);
        columnAt[2] = uint8_t(odd);
        columnAt[3] = partner[a];
        columnAt[4] = partner[b];
        columnAt[5] = uint8_t(second * 3 + 3 - partner[a] % 3 - partner[b] % 3);
        columnAt[6] = partner[odd];
        columnAt[7] = columnAt[8] = 0; // (for a grid that is no grid)
        int next = 7;
        for (int k = 3; k < 6 && next < 9; ++k)
            if (partner[columnAt[k]] / 3 == third)
                columnAt[next++] = partner[columnAt[k]];
        uint8_t placeOf[9] = {};
        for (int k = 0; k < 9; ++k)
            placeOf[columnAt[k]] = uint8_t(k);
        uint64_t row = 0;
        for (int k = 0; k < 9; ++k)
            row = row << 4 | uint64_t(placeOf[partner[columnAt[k]]] + 1);
        return row;
    }

    // A complete arrangement: its top band, and when that is at most the
    // best one's, its lower bands.
    void Complete(const uint8_t columnAt[9], uint64_t second)
    {
        // The label of each digit: the place its column of the top row takes.
        const Rows& rows = *top_->rows;
        uint8_t relabel[10] = {};
        for (int k = 0; k < 9; ++k)
            relabel[rows[top_->row][columnAt[k]]] = uint8_t(k + 1);
        uint64_t third = Pack(rows[top_->other], columnAt, relabel);
        if (third < second)
            std::swap(second, third);
        if (second > best_.rows[1] || (second == best_.rows[1] && third > best_.rows[2]))
            return;
        GridForm form;
        form.rows[0] = FirstRow;
        form.rows[1] = second;
        form.rows[2] = third;
        uint64_t lower[2][3];
        int filled = 0;
        for (int band = 0; band < 3; ++band) {
            if (band == top_->row / 3)
                continue;
            uint64_t* packed = lower[filled++];
            for (int r = 0; r < 3; ++r)
                packed[r] = Pack(rows[band * 3 + r], columnAt, relabel);
            Sort3(packed[0], packed[1], packed[2]);
        }
        const int firstBand = lower[0][0] < lower[1][0] ? 0 : 1;
        for (int r = 0; r < 3; ++r) {
            form.rows[size_t(3 + r)] = lower[firstBand][r];
            form.rows[size_t(6 + r)] = lower[1 - firstBand][r];
        }
        if (form < best_)
            best_ = form;
    }

    Top tops_[36];
    int topCount_ = 0;
    Start starts_[36 * 3 * 6];
    int startCount_ = 0;
    uint64_t leastStart_ = ~0ull;
    uint8_t pureTops_[36];
    int pureCount_ = 0;
    unsigned pureEnding_ = ~0u; // the least ending of a pure top's second row
    const Top* top_ = nullptr;
    GridForm best_;
};

} // namespace

std::array<uint8_t, 81> GridForm::Cells() const
{
    std::array<uint8_t, 81> cells{};
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col)
            cells[size_t(row * 9 + col)] = uint8_t(rows[size_t(row)] >> (4 * (8 - col)) & 15);
    return cells;
}

size_t GridFormHash::operator()(const GridForm& form) const
{
    uint64_t hash = 0x243f6a8885a308d3ull;
    for (const uint64_t row : form.rows) {
        hash = (hash ^ row) * 0x9e3779b97f4a7c15ull;
        hash ^= hash >> 29;
    }
    return size_t(hash);
}

GridForm CanonicalGridForm(const uint8_t grid[81])
{
    Rows straight, turned;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            straight[row][col] = grid[row * 9 + col];
            turned[col][row] = grid[row * 9 + col];
        }
    FormSearch search;
    search.AddTops(straight, turned);
    search.Search();
    return search.Best();
}

bool IsSolutionGrid(const uint8_t grid[81])
{
    // A byte beyond 9 could pass for its low bits below, and the canonical
    // form indexes by digit.
    if (std::any_of(grid, grid + 81, [](uint8_t digit) { return digit > 9; }))
        return false;
    for (int line = 0; line < 9; ++line) {
        unsigned row = 0, col = 0, box = 0;
        for (int k = 0; k < 9; ++k) {
            row |= 1u << (grid[line * 9 + k] & 15);
            col |= 1u << (grid[k * 9 + line] & 15);
            box |= 1u << (grid[(line / 3 * 3 + k / 3) * 9 + line % 3 * 3 + k % 3] & 15);
        }
        if (row != AllDigits || col != AllDigits || box != AllDigits)
            return false;
    }
    return true;
}

bool GridFamilies::Add(const uint8_t grid[81])
{
    return Add(CanonicalGridForm(grid));
}

PuzzleDigest GridFamilies::DigestOf(const GridForm& form)
{
    // The packed rows; the first row is the same in every form.
    DigestStreams streams;
    for (size_t row = 1; row < 9; ++row)
        streams.Add(form.rows[row]);
    return streams.Digest();
}

bool GridFamilies::Add(const GridForm& form)
{
    return Add(DigestOf(form));
}

bool GridFamilies::Add(const PuzzleDigest& formDigest)
{
    const int64_t size = ++families_.Insert(formDigest).value;
    ++records_;
    largest_ = std::max(largest_, size);
    return size == 1;
}

std::string GridFamilies::Summary() const { return Summary(Distinct(), records_, largest_); }

std::string GridFamilies::Summary(int64_t distinct, int64_t records, int64_t largest)
{
    // TRANSLATORS: how many different solution grids the puzzles stand on:
    // "498 distinct among 500 records, largest family 2".
    return FormatString(_("%s among %s, largest family %lld"),
                        Counted(distinct, "%lld distinct", "%lld distinct").c_str(),
                        Counted(records, "%lld record", "%lld records").c_str(), (long long)largest);
}
