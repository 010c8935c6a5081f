// SPDX-License-Identifier: GPL-3.0-or-later
// The quality figures of sets of puzzles, one line per set, for the
// benchmarks: puzzle files (.nmp) or lists of 81-character lines ('.' or '0'
// for an empty cell, as qqwing --one-line prints them), each given as
// LABEL=PATH. Puzzles are graded by the game's ladder; own-level steps are
// counted for the level of each puzzle's grade, and the puzzles the ladder
// cannot finish are counted apart. Beside them: the median clue count, and
// how many different solution grids the puzzles stand on (up to relabelling,
// row, column, band and stack swaps and transposing) with the largest family
// of puzzles on one grid; a list's puzzles are solved for their grids. Last,
// the means of the steps that are not singles and of the singles at the
// start over the puzzles the ladder finishes: their medians, whole numbers,
// hide a shift of a tenth of a step that the means show.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/board_tables.h"
#include "counter/counter.h"
#include "puzzlemaker/grid_form.h"
#include "puzzlemaker/puzzlemaker.h"

namespace {

struct SetFigures {
    QualityTally quality;
    GridFamilies grids;
    std::vector<int> clues;
    double nonSingleSum = 0, singlesSum = 0; // over the puzzles the ladder finishes

    void Add(const uint8_t givens[81])
    {
        const PuzzleFigures puzzle = MeasurePuzzle(givens);
        quality.Add(puzzle);
        if (puzzle.hardest >= 0) {
            nonSingleSum += puzzle.nonSingleSteps;
            singlesSum += puzzle.singlesAtStart;
        }
        clues.push_back(int(std::count_if(givens, givens + 81, [](uint8_t digit) { return digit != 0; })));
        uint8_t solution[81];
        if (CountSolutions(givens, 2, solution) == 1)
            grids.Add(solution);
    }

    double Mean(double sum) const
    {
        const int finished = quality.Count() - quality.Unfinished();
        return finished > 0 ? sum / finished : 0;
    }

    double MedianClues()
    {
        if (clues.empty())
            return 0;
        std::sort(clues.begin(), clues.end());
        return (clues[(clues.size() - 1) / 2] + clues[clues.size() / 2]) / 2.0;
    }
};

bool ReadSet(const std::string& path, SetFigures& tally)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".nmp") == 0) {
        PuzzleFileHeader header{};
        if (!in.read(reinterpret_cast<char*>(&header), sizeof header))
            return false;
        PuzzleRecord record{};
        for (int i = 0; i < header.Count && in.read(reinterpret_cast<char*>(&record), sizeof record); ++i)
            tally.Add(record.Givens);
        return true;
    }
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 81)
            continue;
        uint8_t givens[81];
        bool ok = true;
        for (int cell = 0; cell < 81; ++cell) {
            const char c = line[size_t(cell)];
            ok = ok && (c == '.' || (c >= '0' && c <= '9'));
            givens[cell] = uint8_t(c >= '1' && c <= '9' ? c - '0' : 0);
        }
        if (ok)
            tally.Add(givens);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    BuildBoardTables();
    std::printf("%-22s %7s %10s %8s %10s %8s %9s %7s %8s %6s %6s %6s %7s %9s %8s\n", "set", "puzzles", "unfinished",
                "2+own", "non-single", "singles", "rotate180", "mirror", "diagonal", "none", "clues", "grids", "family",
                "mean-non", "mean-sgl");
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t equals = arg.find('=');
        const std::string label = equals == std::string::npos ? arg : arg.substr(0, equals);
        const std::string path = equals == std::string::npos ? arg : arg.substr(equals + 1);
        SetFigures figures;
        if (!ReadSet(path, figures)) {
            std::fprintf(stderr, "puzzle_figures: cannot read %s\n", path.c_str());
            status = 1;
            continue;
        }
        const QualityTally& tally = figures.quality;
        std::printf("%-22s %7d %10d %7.1f%% %10g %8g %8.1f%% %6.1f%% %7.1f%% %5.1f%% %6g %6lld %7lld %9.2f %8.2f\n",
                    label.c_str(),
                    tally.Count(),
                    tally.Unfinished(), 100 * tally.ShareWithOwnLevelSteps(), tally.MedianNonSingleSteps(),
                    tally.MedianSinglesAtStart(), 100 * tally.ShareSymmetric(Symmetry::Rotate180),
                    100 * tally.ShareSymmetric(Symmetry::Mirror), 100 * tally.ShareSymmetric(Symmetry::Diagonal),
                    100 * tally.ShareSymmetric(Symmetry::None), figures.MedianClues(),
                    (long long)figures.grids.Distinct(), (long long)figures.grids.LargestFamily(),
                    figures.Mean(figures.nonSingleSum), figures.Mean(figures.singlesSum));
    }
    return status;
}
