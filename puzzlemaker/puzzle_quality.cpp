// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of a puzzle and of a set of puzzles (see puzzle_quality.h).
#include "puzzlemaker/puzzle_quality.h"

#include <algorithm>
#include <cstdio>

#include "core/board_tables.h"
#include "core/text.h"
#include "core/translation.h"
#include "solver/solver.h"

namespace {

std::string ShareText(double share)
{
    return Percent(Decimal(100.0 * share, 1));
}

std::string Number(double value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%g", value);
    return WithDecimalSign(text);
}

} // namespace

int CountSinglesAtStart(const uint8_t givens[81])
{
    return InitSolver(givens) ? CountSingleCells() : 0;
}

PuzzleFigures MeasurePuzzle(const uint8_t givens[81], int ladderLevel, LadderStops* stops)
{
    PuzzleFigures figures;
    if (stops)
        stops->levels = 0;
    for (int index = 0; index < SymmetryCount; ++index)
        figures.symmetric[index] = HasSymmetry(givens, Symmetry(index));
    for (int cell = 0; cell < 81; ++cell)
        if (givens[cell] > 9)
            return figures;
    if (!InitSolver(givens))
        return figures;
    figures.singlesAtStart = CountSingleCells();
    int hardest = 0;
    // Level by level, which takes the same steps as the climb held to the
    // top level at once: each step takes the first technique on the ladder
    // that makes progress, and the levels rise along the ladder, so a
    // technique above a level comes in only where that level is stuck.
    const int top = std::clamp(ladderLevel, 1, LevelCount);
    for (int level = 1; level <= top; ++level) {
        const int heldTo = level == top ? ladderLevel : level;
        for (int id; (id = SolveStep(heldTo)) != 0;) {
            ++figures.steps[id];
            hardest = std::max(hardest, id);
        }
        if (stops) {
            stops->state[level] = SaveSolver();
            stops->levels = level;
        }
    }
    figures.unsolved = UnsolvedCells();
    if (figures.unsolved != 0)
        return figures; // stalled: no grade, no level
    figures.hardest = hardest;
    figures.level = hardest == 0 ? 1 : TechniqueLevel(hardest);
    for (int id = 1; id <= TechniqueCount; ++id) {
        if (TechniqueLevel(id) == figures.level)
            figures.ownLevelSteps += figures.steps[id];
        if (id > 2)
            figures.nonSingleSteps += figures.steps[id];
    }
    return figures;
}

int MaxSinglesAtStart(int level)
{
    // Hard puzzles open with few singles anyway (their clues are topped up
    // with the pairs that open fewest); Expert ones need the limit to open
    // with fewer than Hard ones.
    return level == 4 ? 6 : 81;
}

bool MeetsLevelRules(const PuzzleFigures& figures, int level)
{
    if (figures.hardest < 0 || figures.level != level)
        return false;
    return level < 2 ||
           (figures.ownLevelSteps >= MinOwnLevelSteps && figures.singlesAtStart <= MaxSinglesAtStart(level));
}

void QualityTally::Add(const PuzzleFigures& figures)
{
    ++count_;
    bool any = false;
    for (int index = 1; index < SymmetryCount; ++index)
        if (figures.symmetric[index]) {
            ++symmetric_[index];
            any = true;
        }
    noSymmetry_ += !any;
    if (figures.hardest < 0) {
        ++unfinished_;
        return;
    }
    ownLevel_ += figures.ownLevelSteps >= MinOwnLevelSteps;
    ++nonSingle_[size_t(std::clamp(figures.nonSingleSteps, 0, MaxValue))];
    ++singlesAtStart_[size_t(std::clamp(figures.singlesAtStart, 0, MaxValue))];
}

double QualityTally::ShareWithOwnLevelSteps() const
{
    const int finished = count_ - unfinished_;
    return finished == 0 ? 0 : double(ownLevel_) / double(finished);
}

double QualityTally::MedianNonSingleSteps() const { return Median(nonSingle_, count_ - unfinished_); }

double QualityTally::MedianSinglesAtStart() const { return Median(singlesAtStart_, count_ - unfinished_); }

double QualityTally::Median(const std::vector<int64_t>& counts, int64_t total)
{
    if (total == 0)
        return 0;
    // The values at 0-based places (total - 1) / 2 and total / 2 of the
    // sorted list: the same one for an odd total.
    auto valueAt = [&](int64_t place) {
        for (size_t value = 0; value < counts.size(); ++value) {
            if (place < counts[value])
                return int(value);
            place -= counts[value];
        }
        return int(counts.size()) - 1;
    };
    return (valueAt((total - 1) / 2) + valueAt(total / 2)) / 2.0;
}

double QualityTally::ShareSymmetric(Symmetry symmetry) const
{
    if (count_ == 0)
        return 0;
    return double(symmetry == Symmetry::None ? noSymmetry_ : symmetric_[int(symmetry)]) / double(count_);
}

std::string QualityTally::Summary() const
{
    // TRANSLATORS: figures of a file's puzzles: "2+ own-level steps 100.0%,
    // median non-single steps 3, median singles at start 5, symmetry", then
    // each symmetry's name (kept) and share.
    std::string text = FormatString(_("%d+ own-level steps %s, median non-single steps %s, median singles at start "
                                      "%s, symmetry"),
                                    int(MinOwnLevelSteps), ShareText(ShareWithOwnLevelSteps()).c_str(),
                                    Number(MedianNonSingleSteps()).c_str(), Number(MedianSinglesAtStart()).c_str());
    for (const Symmetry symmetry : ListedSymmetries)
        text += std::string(" ") + SymmetryName(symmetry) + " " + ShareText(ShareSymmetric(symmetry));
    if (unfinished_ > 0)
        text += FormatString(ngettext("; the ladder cannot finish %lld of %lld", "; the ladder cannot finish %lld of %lld",
                                      static_cast<unsigned long>(count_)),
                             (long long)unfinished_, (long long)count_);
    return text;
}
