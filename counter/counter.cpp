// SPDX-License-Identifier: GPL-3.0-or-later
// The exact solution counter behind every uniqueness test.
//
// For each digit and each band (three rows) one 27-bit word holds the cells
// of the band where the digit may still go (bit: row within the band * 9 +
// column); a digit's three words sit side by side in one vector, so that a
// rule runs on the three bands at once. Within a band a digit takes one cell
// in each row and one in each box, so its three minirows (a row's three
// cells within a box) pair the rows with the boxes; within a stack its
// columns pair the bands with the stack's columns. The search keeps only
// what lies on such pairings (every pointing and claiming elimination,
// hidden singles in rows, columns and boxes), places a digit left alone in
// a row of its band, places naked singles, and holds each minirow and
// minicolumn to three digits (left out for a node or two while that finds
// nothing). When nothing more follows, it branches on the band or stack
// whose digits have the fewest pairings left, on its digit with the fewest,
// when that digit has two or three pairings left; otherwise on a cell with
// two digits left, when there is one. The first propagation, where every
// word is new and most bands are near empty, runs those rules on every digit
// at once in vectors, pass by pass, with the board held in registers; later
// ones rework only the words that changed. The search itself is in
// counter_search.inc, built here once for any x86-64 (or other
// processor) and once each for processors with AVX2 and AVX-512, picked
// when the program starts.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/cell_set.h"
#include "counter/counter_builds.h"
#include "counter/counter.h"
#include "counter/reference_counter.h"

namespace {

constexpr uint32_t AllBand = 0x7FFFFFF; // 27 cells
constexpr uint32_t ColumnOnEachRow = 0x40201; // times 9 column bits: those columns in all three rows
constexpr uint32_t Minirows = 0x1249249; // the first cell of each minirow (every third bit)

// The six pairings of three rows (or bands) with three boxes (or columns):
// pairing p sends row r to box Pairings[p][r].
constexpr int Pairings[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

struct Tables {
    // A 3 x 3 matrix of allowed entries (bit r * 3 + c): the entries on some
    // allowed pairing.
    uint16_t pairingSupport[512];
    // Per pairing: its matrix bits, and its minirows as cells of a band.
    uint16_t pairingBits[6];
    uint32_t pairingCells[6];
    // A band's minirow matrix (bit row * 3 + box) to the cells of the
    // minirows on an allowed pairing.
    uint32_t bandKeep[512];
    // Per row of a band (9 bits): bits 0-2 the boxes holding a candidate,
    // bit 3 set when exactly one cell does.
    uint8_t rowInfo[512];
    // Per 9 columns folded from a band: two in one box.
    uint8_t twoInABox[512];
    uint32_t rowsCells[8]; // rows of a band (3 bits) to their cells
    uint32_t boxesCells[8]; // boxes of a band (3 bits) to their cells
    uint32_t peersInBand[27]; // a cell's row, box and column within its band, not itself
};

constexpr Tables MakeTables()
{
    Tables t{};
    for (int p = 0; p < 6; ++p) {
        for (int r = 0; r < 3; ++r) {
            t.pairingBits[p] = uint16_t(t.pairingBits[p] | 1u << (r * 3 + Pairings[p][r]));
            t.pairingCells[p] |= 7u << (r * 9 + Pairings[p][r] * 3);
        }
    }
    for (unsigned m = 0; m < 512; ++m) {
        unsigned support = 0;
        for (int p = 0; p < 6; ++p)
            if ((m & t.pairingBits[p]) == t.pairingBits[p])
                support |= t.pairingBits[p];
        t.pairingSupport[m] = uint16_t(support);
        for (int entry = 0; entry < 9; ++entry)
            if (support >> entry & 1)
                t.bandKeep[m] |= 7u << (entry / 3 * 9 + entry % 3 * 3);
        unsigned boxes = 0;
        bool two = false;
        for (int box = 0; box < 3; ++box) {
            const unsigned group = m >> (3 * box) & 7;
            if (group)
                boxes |= 1u << box;
            two = two || (group & (group - 1)) != 0;
        }
        const bool one = m != 0 && (m & (m - 1)) == 0;
        t.rowInfo[m] = uint8_t(boxes | (one ? 8 : 0));
        t.twoInABox[m] = two ? 1 : 0;
    }
    for (unsigned set = 0; set < 8; ++set)
        for (int k = 0; k < 3; ++k)
            if (set >> k & 1) {
                t.rowsCells[set] |= 0x1FFu << (9 * k);
                t.boxesCells[set] |= 0x1C0E07u << (3 * k);
            }
    for (int cell = 0; cell < 27; ++cell)
        for (int other = 0; other < 27; ++other)
            if (other != cell && (other / 9 == cell / 9 || other % 9 == cell % 9 || other % 9 / 3 == cell % 9 / 3))
                t.peersInBand[cell] |= 1u << other;
    return t;
}

constexpr Tables T = MakeTables();

// The minirow matrix of a digit's band word: bit row * 3 + box.
inline unsigned MinirowShape(uint32_t word)
{
    return (T.rowInfo[word & 0x1FF] & 7u) | (T.rowInfo[word >> 9 & 0x1FF] & 7u) << 3 | (T.rowInfo[word >> 18] & 7u) << 6;
}

// The rows (3 bits) of a band word with exactly one cell.
inline unsigned SingleRows(uint32_t word)
{
    return (T.rowInfo[word & 0x1FF] >> 3) | (T.rowInfo[word >> 9 & 0x1FF] >> 3) << 1 | (T.rowInfo[word >> 18] >> 3) << 2;
}

// The columns (9 bits) where a band word has a cell.
inline uint32_t FoldColumns(uint32_t word)
{
    return (word | word >> 9 | word >> 18) & 0x1FF;
}

// The band-by-column matrix of a digit in a stack (bit band * 3 + column
// within the stack), from the columns of its three band words.
inline unsigned StackShape(const uint32_t columns[3], int stack)
{
    const int shift = 3 * stack;
    return (columns[0] >> shift & 7) | (columns[1] >> shift & 7) << 3 | (columns[2] >> shift & 7) << 6;
}

// Which cells hold each digit, band by band: slots 0-8 the digits 1-9, slot 9
// the empty cells. False when a cell holds a value above 9.
bool SplitByDigit(const uint8_t givens[81], uint32_t cells[10][3])
{
    CellSet bySlot[10]{};
#if defined(__SSE2__)
    __m128i chunk[6];
    for (int c = 0; c < 5; ++c)
        chunk[c] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(givens + 16 * c));
    chunk[5] = _mm_cvtsi32_si128(givens[80]);
    __m128i above = _mm_setzero_si128();
    for (const __m128i& bytes : chunk)
        above = _mm_or_si128(above, _mm_subs_epu8(bytes, _mm_set1_epi8(9)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(above, _mm_setzero_si128())) != 0xFFFF)
        return false;
    for (int digit = 0; digit <= 9; ++digit) {
        const __m128i wanted = _mm_set1_epi8(char(digit));
        uint64_t bits[6];
        for (int c = 0; c < 6; ++c)
            bits[c] = uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk[c], wanted))));
        const int slot = digit == 0 ? 9 : digit - 1;
        bySlot[slot].words[0] = bits[0] | bits[1] << 16 | bits[2] << 32 | bits[3] << 48;
        bySlot[slot].words[1] = bits[4] | (bits[5] & 1) << 16;
    }
#else
    for (int cell = 0; cell < 81; ++cell) {
        const unsigned digit = givens[cell];
        if (digit > 9)
            return false;
        const int slot = digit == 0 ? 9 : int(digit) - 1;
        bySlot[slot].Add(cell);
    }
#endif
    for (int slot = 0; slot < 10; ++slot) {
        const uint64_t low = bySlot[slot].words[0], high = bySlot[slot].words[1];
        cells[slot][0] = uint32_t(low) & AllBand;
        cells[slot][1] = uint32_t(low >> 27) & AllBand;
        cells[slot][2] = uint32_t(low >> 54 | high << 10) & AllBand;
    }
    return true;
}

// Four lanes, one per band and a fourth kept empty: a digit's three words.
using Lanes = uint32_t __attribute__((vector_size(16)));

constexpr Lanes Bands(uint32_t value)
{
    return Lanes{value, value, value, 0};
}

// In each lane, the word of the next band, and of the band after it.
inline Lanes NextBand(Lanes v)
{
    return __builtin_shufflevector(v, v, 1, 2, 0, 3);
}
inline Lanes BandAfterNext(Lanes v)
{
    return __builtin_shufflevector(v, v, 2, 0, 1, 3);
}

// In each group of three bits (the columns of a box), each bit takes the
// next bit of its group, or the one after it, round the group.
inline Lanes NextInGroup(Lanes v)
{
    return ((v >> 1) & 0x36DB6DB) | ((v << 2) & 0x4924924);
}
inline Lanes AfterNextInGroup(Lanes v)
{
    return ((v >> 2) & 0x1249249) | ((v << 1) & 0x6DB6DB6);
}

inline Lanes FoldColumns(Lanes v)
{
    return (v | v >> 9 | v >> 18) & 0x1FF;
}

// 9 column bits to those columns' cells in the three rows.
inline Lanes OnEachRow(Lanes columns)
{
    return columns | columns << 9 | columns << 18;
}

inline bool AnyLane(Lanes v)
{
    return (v[0] | v[1] | v[2] | v[3]) != 0;
}

// Bit b set when lane b differs.
inline unsigned ChangedLanes(Lanes before, Lanes after)
{
#if defined(__SSE2__)
    return unsigned(_mm_movemask_ps(_mm_castsi128_ps(reinterpret_cast<__m128i>(before != after))));
#else
    const Lanes changed = before != after;
    return (changed[0] & 1) | (changed[1] & 2) | (changed[2] & 4) | (changed[3] & 8);
#endif
}

// Counts, bit by bit, how many of the words added hold the bit: at least
// once, twice, three and four times.
struct Tally {
    Lanes one{}, two{}, three{}, four{};
    void Add(Lanes v)
    {
        four |= three & v;
        three |= two & v;
        two |= one & v;
        one |= v;
    }
};

// The search state; each branch but the last works on a copy (about 200 bytes).
struct Board {
    Lanes cand[9]; // per digit, the cells of each band where it may go
    Lanes open; // cells not yet placed
    uint64_t dirty; // words (bit digit * 4 + band) changed since last worked
    uint32_t placedRows[9]; // per digit, bit band * 3 + row: placed there
};

} // namespace

// The same search, built for any processor and for two wider instruction
// sets: COUNTER_TARGET gives each function of a build its instruction set,
// COUNTER_WIDTH the widest vector (bits) it uses.
namespace portable_counter {
#define COUNTER_TARGET
#define COUNTER_WIDTH 128
#include "counter/counter_search.inc"
#undef COUNTER_WIDTH
#undef COUNTER_TARGET
} // namespace portable_counter

#if defined(__x86_64__)
#define NUMORRA_WIDE_COUNTERS 1
namespace avx2_counter {
#define COUNTER_TARGET __attribute__((target("avx2,bmi,bmi2,popcnt,lzcnt,fma,movbe")))
#define COUNTER_WIDTH 256
#include "counter/counter_search.inc"
#undef COUNTER_WIDTH
#undef COUNTER_TARGET
} // namespace avx2_counter

namespace avx512_counter {
#define COUNTER_TARGET                                                                                                 \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,avx512cd,avx2,bmi,bmi2,popcnt,lzcnt,fma,movbe")))
#define COUNTER_WIDTH 512
#include "counter/counter_search.inc"
#undef COUNTER_WIDTH
#undef COUNTER_TARGET
} // namespace avx512_counter
#endif

namespace {

bool Runs(CounterPath path)
{
#if defined(NUMORRA_WIDE_COUNTERS)
    switch (path) {
    case CounterPath::Portable:
        return true;
    case CounterPath::Avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") &&
               __builtin_cpu_supports("fma");
    case CounterPath::Avx512:
        return Runs(CounterPath::Avx2) && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
               __builtin_cpu_supports("avx512cd");
    }
    return false;
#else
    return path == CounterPath::Portable;
#endif
}

CounterPath FastestPath()
{
    static const CounterPath fastest = Runs(CounterPath::Avx512) ? CounterPath::Avx512
                                       : Runs(CounterPath::Avx2) ? CounterPath::Avx2
                                                                 : CounterPath::Portable;
    return fastest;
}

} // namespace

std::vector<CounterPath> CounterPathsHere()
{
    std::vector<CounterPath> paths;
    for (CounterPath path : {CounterPath::Portable, CounterPath::Avx2, CounterPath::Avx512})
        if (Runs(path))
            paths.push_back(path);
    return paths;
}

const char* CounterPathName(CounterPath path)
{
    switch (path) {
    case CounterPath::Portable:
        return "portable";
    case CounterPath::Avx2:
        return "AVX2";
    case CounterPath::Avx512:
        return "AVX-512";
    }
    return "?";
}

int CountSolutionsOn(CounterPath path, const uint8_t givens[81], int limit, uint8_t* solution)
{
#if defined(NUMORRA_WIDE_COUNTERS)
    if (path == CounterPath::Avx512)
        return avx512_counter::CountSolutions(givens, limit, solution);
    if (path == CounterPath::Avx2)
        return avx2_counter::CountSolutions(givens, limit, solution);
#endif
    (void)path;
    return portable_counter::CountSolutions(givens, limit, solution);
}

bool HasSolutionAvoidingPairOn(CounterPath path, const uint8_t givens[81], int a, int b, const uint8_t known[81],
                               uint8_t* found)
{
#if defined(NUMORRA_WIDE_COUNTERS)
    if (path == CounterPath::Avx512)
        return avx512_counter::HasSolutionAvoidingPair(givens, a, b, known, found);
    if (path == CounterPath::Avx2)
        return avx2_counter::HasSolutionAvoidingPair(givens, a, b, known, found);
#endif
    (void)path;
    return portable_counter::HasSolutionAvoidingPair(givens, a, b, known, found);
}

int CountSolutions(const uint8_t givens[81], int limit, uint8_t* solution)
{
    // Which of several solutions comes first is the plain search's: a grid
    // completed from the same start stays the grid it always was.
    if (limit == 1 && solution)
        return ReferenceCountSolutions(givens, limit, solution);
    return CountSolutionsOn(FastestPath(), givens, limit, solution);
}

bool HasSolutionAvoidingPair(const uint8_t givens[81], int a, int b, const uint8_t known[81], uint8_t* found)
{
    return HasSolutionAvoidingPairOn(FastestPath(), givens, a, b, known, found);
}
