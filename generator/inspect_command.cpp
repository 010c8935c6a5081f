// SPDX-License-Identifier: GPL-3.0-or-later
// `inspect FILE...`: checks puzzle files and summarises them. Every record is
// read both raw and through the game's own reader, checked digit by digit,
// graded by the ladder and solved exactly (when the ladder finishes, its
// grid is the only solution, as each of its steps follows from the givens;
// else the exact counter tells). Puzzles are numbered from 1, as
// the game's title shows them ("Easy #1" is the first record).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/board_tables.h"
#include "solver/solver.h"
#include "generator/commands.h"
#include "puzzlemaker/digest_table.h"
#include "puzzlemaker/grid_form.h"
#include "core/text.h"
#include "core/translation.h"
#include "counter/counter.h"
#include "puzzlemaker/puzzle_digest.h"
#include "puzzlemaker/puzzlemaker.h"
#include "puzzle_file/level_names.h"
#include "puzzle_file/puzzle_lookup.h"
#include "safe_files/safe_files.h"
#include "generator/inspect_progress.h"
#include "generator/output_check.h"
#include "generator/tool_messages.h"

namespace {

// One problem of a record, kept as its kind and numbers: it is worded (and
// translated) only when it is shown. Problems of one kind of report line
// differ only in their numbers; what else decides a problem's words (a
// count's plural, a technique's or level's name, a file) is its Shape.
struct RecordProblem {
    enum What : uint8_t {
        BadGivens,         // a: cells, b: first cell, c: its given
        BadSolutions,      // a: cells, b: first cell, c: its digit
        NotAGrid,          // a: the first unit that lacks a digit (rows, columns, boxes 0-26)
        Disagreements,     // a: cells, b: first cell
        WrongGivenCount,   // a: the record's count, b: the clues held
        NoSolution,
        SeveralSolutions,
        OtherSolution,
        BeyondTheLadder,
        WrongTechnique,    // a: the record's technique id, b: the ladder's
        WrongLevel,        // a: the ladder's level, b: the header's
        SameHere,          // a: the index first met
        SameElsewhere,     // a: the file first met in (its place on the command line), b: the index there
        GameReaderRefuses,
        Unreadable,        // the record could not be read
    };
    What what;
    int64_t a = 0, b = 0, c = 0;

    // Two problems of the same What and Shape are worded alike but for
    // their numbers (which are never negative here).
    uint64_t Shape() const
    {
        auto technique = [](int64_t id) { return uint64_t(id >= 1 && id <= TechniqueCount ? id : 0); };
        switch (what) {
        case BadGivens:
        case BadSolutions:
        case Disagreements:
            return uint64_t(a); // the count of cells: its plural
        case NotAGrid:
            return uint64_t(a / 9); // row, column or box
        case WrongTechnique:
            return technique(a) << 8 | technique(b);
        case WrongLevel:
            return uint64_t(a) << 32 | uint64_t(b);
        case SameElsewhere:
            return uint64_t(a);
        default:
            return 0;
        }
    }
    uint64_t Key() const { return uint64_t(what) << 56 | Shape(); }
};

std::string CellName(int64_t cell)
{
    return FormatString(_("row %d, column %d"), int(cell / 9 + 1), int(cell % 9 + 1));
}

std::string CellCount(int64_t cells) { return Counted(cells, "%lld cell", "%lld cells"); }

std::string TechniqueText(int64_t id)
{
    if (id >= 1 && id <= TechniqueCount)
        return FormatString("%d (%s)", int(id), ShownTechniqueName(int(id)));
    return FormatString(_("%d (no such technique)"), int(id));
}

// A record's problem in words, without the record's number; paths are the
// files of the run by their place on the command line.
std::string Wording(const RecordProblem& problem, const std::vector<std::string>& paths)
{
    const int64_t a = problem.a, b = problem.b, c = problem.c;
    switch (problem.what) {
    case RecordProblem::BadGivens:
        // TRANSLATORS: the second %s is a count of cells ("3 cells"), the third a
        // cell ("row 1, column 2").
        return FormatString(_("a given digit out of range 0-9 in %s, first at %s (%d)"), CellCount(a).c_str(),
                            CellName(b).c_str(), int(c));
    case RecordProblem::BadSolutions:
        return FormatString(_("a solution digit out of range 1-9 in %s, first at %s (%d)"), CellCount(a).c_str(),
                            CellName(b).c_str(), int(c));
    case RecordProblem::NotAGrid: {
        static const char* kinds[] = {N_("the solution is not a valid grid: row %d lacks a digit"),
                                      N_("the solution is not a valid grid: column %d lacks a digit"),
                                      N_("the solution is not a valid grid: box %d lacks a digit")};
        return FormatString(_(kinds[a / 9]), int(a % 9 + 1));
    }
    case RecordProblem::Disagreements:
        return FormatString(_("the givens disagree with the solution in %s, first at %s"), CellCount(a).c_str(),
                            CellName(b).c_str());
    case RecordProblem::WrongGivenCount:
        return FormatString(ngettext("GivenCount is %d but the givens hold %d clue",
                                     "GivenCount is %d but the givens hold %d clues", static_cast<unsigned long>(b)),
                            int(a), int(b));
    case RecordProblem::NoSolution:
        return _("the givens have no solution");
    case RecordProblem::SeveralSolutions:
        return _("the givens have more than one solution");
    case RecordProblem::OtherSolution:
        return _("the stored solution is not the one the givens lead to");
    case RecordProblem::BeyondTheLadder:
        return _("the game's techniques cannot solve it");
    case RecordProblem::WrongTechnique:
        return FormatString(_("HardestTechnique is %s but the ladder's hardest is %s"), TechniqueText(a).c_str(),
                            TechniqueText(b).c_str());
    case RecordProblem::WrongLevel:
        return FormatString(_("its level by the ladder is %s, the header's is %s"), LevelName(int(a)),
                            LevelName(int(b)));
    case RecordProblem::SameHere:
        return FormatString(_("the same puzzle as #%lld"), (long long)(a + 1));
    case RecordProblem::SameElsewhere:
        return FormatString(_("the same puzzle as %s #%lld"), paths[size_t(a)].c_str(), (long long)(b + 1));
    case RecordProblem::GameReaderRefuses:
        return _("the game's reader cannot read it");
    case RecordProblem::Unreadable:
        break;
    }
    return {};
}

using RecordProblems = std::vector<RecordProblem>;

// True when the grid holds each given (a loop the compiler makes wide).
bool HoldsGivens(const uint8_t grid[81], const uint8_t givens[81])
{
    unsigned differ = 0;
    for (int cell = 0; cell < 81; ++cell)
        differ |= unsigned(givens[cell] != 0) & unsigned(givens[cell] != grid[cell]);
    return differ == 0;
}

// The problems of one record's content, without the file around it, by the
// codec's digit rules. isGrid: the solution is known to be a full valid grid.
void CheckDigits(const PuzzleRecord& record, const PuzzleDigitFaults& faults, bool isGrid, RecordProblems& problems)
{
    const int clues = int(std::count_if(record.Givens, record.Givens + 81, [](uint8_t given) { return given != 0; }));
    if (faults.badGivens)
        problems.push_back({RecordProblem::BadGivens, faults.badGivens, faults.firstBadGiven,
                            record.Givens[faults.firstBadGiven]});
    if (faults.badSolutions)
        problems.push_back({RecordProblem::BadSolutions, faults.badSolutions, faults.firstBadSolution,
                            record.Solution[faults.firstBadSolution]});
    if (!faults.badSolutions && !isGrid) {
        // Every row, column and box must hold each digit once.
        for (int unit = 0; unit < 27; ++unit) {
            unsigned seen = 0;
            for (const uint8_t cell : UnitCells[unit])
                seen |= 1u << record.Solution[cell];
            if (seen != 0x3FE) {
                problems.push_back({RecordProblem::NotAGrid, unit});
                break;
            }
        }
    }
    if (faults.disagreements)
        problems.push_back({RecordProblem::Disagreements, faults.disagreements, faults.firstDisagreement});
    if (record.GivenCount != clues)
        problems.push_back({RecordProblem::WrongGivenCount, record.GivenCount, clues});
}

// Where each puzzle was first met, over all the files of one run. Only a
// fingerprint of each puzzle is kept, so that memory stays small per record.
struct FirstMet {
    int32_t file;  // its place in the command line
    int32_t index; // (a file holds fewer than 2^31 records)
};

// The solution grids met, by their form, as GridFamilies counts them: those
// of one file and those of the whole run.
struct GridTally {
    int64_t records = 0, distinct = 0, largest = 0;
    void Count(int64_t family)
    {
        ++records;
        distinct += family == 1;
        largest = std::max(largest, family);
    }
    std::string Summary() const { return GridFamilies::Summary(distinct, records, largest); }
};
// A form's records in the run, and in the file last met (its place on the
// command line + 1): one table look-up counts a grid for both tallies.
struct GridCount {
    int32_t file;
    int32_t inFile;
    int64_t inRun;
};

struct SeenPuzzles {
    std::vector<std::string> paths; // by place in the command line
    DigestTable<FirstMet> first;
    DigestTable<GridCount> grids; // by the digest of the form
    GridTally allGrids;           // of every file
};

// A report shows the first few problems of each kind in full and counts the
// rest, so that a file of a million bad records gives a readable report.
} // namespace

const int ProblemsShownPerKind = 20;
// Records read at a time: about 640 KB.
const int64_t RecordsABlock = 4096;

namespace {

// Problems of one kind differ only in their numbers.
std::string KindOf(const std::string& text)
{
    std::string kind;
    for (const char c : text)
        if (c < '0' || c > '9')
            kind += c;
        else if (kind.empty() || kind.back() != '#')
            kind += '#';
    return kind;
}

class FileInspector {
public:
    FileInspector(const std::string& path, int number, SeenPuzzles& seen) : path_(path), number_(number), seen_(seen)
    {
    }

    // 1 when problems were found, else 0; the report goes to standard output.
    int Run()
    {
        std::printf("%s\n", ShownPath(path_).c_str());
        if (seen_.paths.size() <= size_t(number_))
            seen_.paths.resize(size_t(number_) + 1);
        seen_.paths[size_t(number_)] = path_;
        // What is read is what was looked at: a pipe or a device swapped in
        // under the name is refused, never waited on.
        struct stat info {};
        const int fd = OpenToRead(path_, info);
        if (fd < 0)
            return Fail(FormatString(_("cannot read it: %s"), std::strerror(errno)));
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fdopen(fd, "rb"), std::fclose);
        if (!file) {
            close(fd);
            return Fail(FormatString(_("cannot read it: %s"), std::strerror(errno)));
        }
        if (!S_ISREG(info.st_mode))
            // TRANSLATORS: %s is a kind of file ("a directory").
            return Fail(FormatString(_("not a regular file but %s"), KindOfFile(info)));
        file_ = file.get();
        size_ = int64_t(info.st_size);
        if (CheckHeader())
            CheckRecords();
        if (notPuzzleFile_)
            return Fail();
        if (playable_ == 0)
            Problem(_("unplayable: the game finds no puzzle it can play in this file"));
        PrintHiddenProblems();
        PrintHistograms();
        if (problems_ == 0)
            std::printf("  %s\n", _("clean"));
        else
            std::printf("  %s\n", Counted(problems_, "%lld problem", "%lld problems").c_str());
        return problems_ != 0;
    }

private:
    // The problems of one kind of report line.
    struct Kind {
        int64_t count = 0;
        std::string example; // the first one not shown
    };

    // The judgement of one record's content.
    struct Judged {
        bool judged = false;
        PuzzleRecord record{};
        RecordProblems problems;
        bool measured = false; // its givens are digits, so its figures were measured
        PuzzleFigures figures;
    };

    int Fail(const std::string& why)
    {
        Problem(why);
        return Fail();
    }

    int Fail()
    {
        std::printf("  %s\n", Counted(problems_, "%lld problem", "%lld problems").c_str());
        return 1;
    }

    void Problem(const std::string& text) { Count(kinds_[KindOf(text)], [&] { return text; }); }

    // A record's problem: its kind is found from its words once for each
    // Key, and it is worded again only when it is shown.
    void Problem(int64_t index, const RecordProblem& problem)
    {
        auto words = [&] {
            if (problem.what == RecordProblem::Unreadable)
                return FormatString(_("puzzle #%lld: cannot be read"), (long long)(index + 1));
            return FormatString(_("puzzle #%lld: %s"), (long long)(index + 1),
                                Wording(problem, seen_.paths).c_str());
        };
        Kind*& kind = kindOfKey_[problem.Key()];
        if (!kind)
            kind = &kinds_[KindOf(words())];
        Count(*kind, words);
    }

    template <class Words>
    void Count(Kind& kind, const Words& words)
    {
        ++problems_;
        if (++kind.count <= ProblemsShownPerKind)
            std::printf(_("  problem: %s\n"), words().c_str());
        else if (kind.example.empty())
            kind.example = words();
    }

    void PrintHiddenProblems()
    {
        for (const auto& [name, kind] : kinds_)
            if (kind.count > ProblemsShownPerKind)
                std::printf(ngettext("  ... and %lld more like \"%s\"\n", "  ... and %lld more like \"%s\"\n",
                                     static_cast<unsigned long>(kind.count - ProblemsShownPerKind)),
                            (long long)(kind.count - ProblemsShownPerKind), kind.example.c_str());
    }

    // False when the records cannot be told apart (no puzzle file, or
    // records of another size). A file without the magic is no puzzle file
    // at all: that one line is all its report.
    bool CheckHeader()
    {
        PuzzleFileHeader header{};
        if (!ReadHeader(header))
            return false;
        if (!HasPuzzleMagic(header)) {
            notPuzzleFile_ = true;
            Problem(PuzzleHeaderProblems(header, 0).front());
            return false;
        }
        PrintHeader(header);
        JudgeHeader(header);
        MeasureRecords(header);
        return header.RecordSize == PuzzleRecordSize;
    }

    bool ReadHeader(PuzzleFileHeader& header)
    {
        if (size_ < PuzzleHeaderSize) {
            Problem(FormatString(ngettext("only %lld byte, too short for the %d-byte header",
                                          "only %lld bytes, too short for the %d-byte header",
                                          static_cast<unsigned long>(size_)),
                                 (long long)size_, int(PuzzleHeaderSize)));
            return false;
        }
        unsigned char bytes[PuzzleHeaderSize];
        if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fread(bytes, sizeof bytes, 1, file_) != 1) {
            Problem(_("cannot read the header"));
            return false;
        }
        header = DecodePuzzleHeader(bytes);
        return true;
    }

    static void PrintHeader(const PuzzleFileHeader& header)
    {
        char magic[32];
        std::snprintf(magic, sizeof magic, "%02X %02X %02X %02X", uint8_t(header.Magic[0]), uint8_t(header.Magic[1]),
                      uint8_t(header.Magic[2]), uint8_t(header.Magic[3]));
        const bool levelKnown = IsLevel(header.Level);
        const std::string levelText =
            std::to_string(header.Level) + (levelKnown ? std::string(" (") + LevelName(header.Level) + ")" : "");
        std::printf(_("  header: magic %s, version %d, level %s, record size %d, count %d, reserved %02X %02X %02X "
                      "%02X\n"),
                    magic, header.Version, levelText.c_str(), header.RecordSize, header.Count, header.Reserved[0],
                    header.Reserved[1], header.Reserved[2], header.Reserved[3]);
    }

    // The fields by the codec's rules, the level against the file's name,
    // and the game's reader against the fields.
    void JudgeHeader(const PuzzleFileHeader& header)
    {
        level_ = header.Level;
        for (const std::string& problem : PuzzleHeaderProblems(header, 0))
            Problem(problem);
        const std::string name = path_.substr(path_.rfind('/') == std::string::npos ? 0 : path_.rfind('/') + 1);
        for (int level = 1; level <= LevelCount; ++level)
            if (name == PuzzleFileName(level) && header.Level != level)
                Problem(FormatString(_("the file name is that of the %s file, but the header says level %d"),
                                     LevelName(level), int(header.Level)));
        if (problems_ == 0 && !CheckPuzzleHeader(file_, 0))
            Problem(_("the game's reader rejects the header"));
        if (problems_ == 0 && ReadPuzzleCount(file_) != header.Count)
            Problem(FormatString(_("the game's reader sees a count of %lld"), (long long)ReadPuzzleCount(file_)));
    }

    // The count against the file's size. Everything from here on is sized by
    // what the file holds, never by what its header claims.
    void MeasureRecords(const PuzzleFileHeader& header)
    {
        count_ = header.Count;
        if (count_ < 0)
            Problem(FormatString(_("count %lld is negative"), (long long)count_));
        const PuzzleFileExtent extent = MeasurePuzzleFile(size_, count_);
        // TRANSLATORS: "  size: 1024 bytes, room for 40 whole records".
        std::printf(_("  size: %s, room for %s\n"), Counted(size_, "%lld byte", "%lld bytes").c_str(),
                    Counted(extent.wholeRecords, "%lld whole record", "%lld whole records").c_str());
        const bool recordsReadable = header.RecordSize == PuzzleRecordSize;
        if (recordsReadable && count_ > extent.wholeRecords)
            // TRANSLATORS: "the header counts 50 puzzles but the file holds only 40 whole records".
            Problem(FormatString(_("the header counts %s but the file holds only %s"),
                                 Counted(count_, "%lld puzzle", "%lld puzzles").c_str(),
                                 Counted(extent.wholeRecords, "%lld whole record", "%lld whole records").c_str()));
        else if (recordsReadable && extent.extraBytes > 0)
            Problem(Counted(extent.extraBytes, "%lld byte after the last counted puzzle",
                            "%lld bytes after the last counted puzzle"));
        present_ = extent.usable;
    }

    // Each record is read once, in blocks of many, and the game's reader's
    // judgement is made on the same bytes, with the count it reads.
    void CheckRecords()
    {
        InspectProgress progress(path_, present_);
        const int64_t gameCount = ReadPuzzleCount(file_);
        std::vector<PuzzleRecord> block(size_t(std::min<int64_t>(RecordsABlock, present_)));
        // The block holds records [start, end) asked for; those before read
        // came whole.
        int64_t start = 0, end = 0, read = 0;
        bool failed = present_ > 0 && fseeko(file_, off_t(PuzzleRecordOffset(0)), SEEK_SET) != 0;
        int64_t index = 0;
        RecordProblems problems;
        for (; index < present_ && !OutputFailed(); progress.Advance(++index)) {
            if (index == end) {
                const size_t wanted = size_t(std::min<int64_t>(RecordsABlock, present_ - index));
                const size_t got = failed ? 0 : std::fread(block.data(), sizeof(PuzzleRecord), wanted, file_);
                failed = failed || got < wanted;
                start = index;
                end = index + int64_t(wanted);
                read = index + int64_t(got);
            }
            if (index >= read) {
                Problem(index, {RecordProblem::Unreadable});
                continue;
            }
            const PuzzleRecord& record = block[size_t(index - start)];
            // The places of the record's puzzle and grid in the tables of
            // millions are fetched from memory while it is judged.
            const PuzzleDigest puzzle = DigestOfGivens(record.Givens);
            seen_.first.Prefetch(puzzle);
            const bool isGrid = IsSolutionGrid(record.Solution);
            PuzzleDigest grid{};
            if (isGrid) {
                grid = GridFamilies::DigestOf(CanonicalGridForm(record.Solution));
                seen_.grids.Prefetch(grid);
            }
            const RecordProblems& judged = Judge(record, isGrid).problems;
            problems.assign(judged.begin(), judged.end());
            NoteRepeat(puzzle, index, problems);
            CompareWithGameReader(record, gameCount, index, problems);
            for (const RecordProblem& problem : problems)
                Problem(index, problem);
            Tally(record, isGrid ? &grid : nullptr);
        }
        progress.Finish(index);
    }

    // A record the same as the one before (a run of zeros in a sparse file, a
    // copied block) is judged once. isGrid: its solution is a full valid grid.
    const Judged& Judge(const PuzzleRecord& record, bool isGrid)
    {
        if (previous_.judged && std::memcmp(&record, &previous_.record, sizeof record) == 0)
            return previous_;
        previous_.judged = true;
        previous_.record = record;
        const PuzzleDigitFaults faults = FindPuzzleDigitFaults(record);
        // The figures climb the ladder once, and the grade is theirs.
        previous_.measured = faults.badGivens == 0;
        if (previous_.measured)
            previous_.figures = MeasurePuzzle(record.Givens);
        const int grade = previous_.measured ? previous_.figures.hardest : -1;
        // The ladder's grid, where it finished, holds each given in a full
        // valid grid: a solution, and the only one. Mostly it is the record's.
        const bool solved =
            grade >= 0 &&
            (std::memcmp(SolverGrid, record.Solution, 81) == 0 ? isGrid : IsSolutionGrid(SolverGrid)) &&
            HoldsGivens(SolverGrid, record.Givens);
        previous_.problems.clear();
        CheckRecord(record, faults, isGrid, grade, solved ? SolverGrid : nullptr, previous_.problems);
        return previous_;
    }

    // The same puzzle met before, in this file or an earlier one of the run.
    void NoteRepeat(const PuzzleDigest& puzzle, int64_t index, RecordProblems& problems)
    {
        const auto found = seen_.first.Insert(puzzle);
        if (found.fresh) {
            found.value = {number_, int32_t(index)};
            return;
        }
        const FirstMet& first = found.value;
        if (first.file == number_)
            problems.push_back({RecordProblem::SameHere, first.index});
        else if (seen_.paths[size_t(first.file)] != path_) // not the same file named twice
            problems.push_back({RecordProblem::SameElsewhere, first.file, first.index});
    }

    // The game's own reader must take the record.
    void CompareWithGameReader(const PuzzleRecord& record, int64_t gameCount, int64_t index,
                               RecordProblems& problems)
    {
        const bool readable = PuzzleRecordPlayable(gameCount, index, record);
        playable_ += readable;
        if (problems.empty() && !readable)
            problems.push_back({RecordProblem::GameReaderRefuses});
    }

    // The record's figures, and its grid's form by its digest when its
    // solution is a grid.
    void Tally(const PuzzleRecord& record, const PuzzleDigest* grid)
    {
        ++tallied_;
        ++clueCounts_[record.GivenCount];
        ++techniques_[record.HardestTechnique];
        if (previous_.measured)
            quality_.Add(previous_.figures);
        if (grid) {
            GridCount& count = seen_.grids.Insert(*grid).value;
            if (count.file != number_ + 1) {
                count.file = number_ + 1;
                count.inFile = 0;
            }
            grids_.Count(++count.inFile);
            seen_.allGrids.Count(++count.inRun);
        }
    }

    // The record's content by the codec's rules, the count of its
    // solutions, and the ladder's grade (the hardest technique of its
    // figures: -1 when the ladder cannot finish it). The solutions are
    // counted exactly unless the ladder's grid is known to be the only one.
    void CheckRecord(const PuzzleRecord& record, const PuzzleDigitFaults& faults, bool isGrid, int grade,
                     const uint8_t* ladderSolution, RecordProblems& problems)
    {
        CheckDigits(record, faults, isGrid, problems);
        // A record whose digits are out of range is reported as such and not
        // solved: a file of zeros (a sparse one) costs no search per record.
        if (faults.badGivens != 0 || faults.badSolutions != 0)
            return;
        uint8_t solution[81];
        int solutions = 1;
        if (ladderSolution)
            std::memcpy(solution, ladderSolution, 81);
        else
            solutions = CountSolutions(record.Givens, 2, solution);
        if (solutions == 0) {
            problems.push_back({RecordProblem::NoSolution});
            return;
        }
        if (solutions > 1) {
            problems.push_back({RecordProblem::SeveralSolutions});
            return;
        }
        if (std::memcmp(solution, record.Solution, 81) != 0 && problems.empty())
            problems.push_back({RecordProblem::OtherSolution});
        if (grade < 0) {
            problems.push_back({RecordProblem::BeyondTheLadder});
            return;
        }
        if (grade != record.HardestTechnique)
            problems.push_back({RecordProblem::WrongTechnique, record.HardestTechnique, grade});
        const int level = TechniqueLevel(grade);
        if (level_ >= 1 && level_ <= LevelCount && level != level_)
            problems.push_back({RecordProblem::WrongLevel, level, level_});
    }

    void PrintHistograms()
    {
        if (tallied_ == 0)
            return;
        std::string clues;
        std::vector<std::string> techniques;
        // Appended piece by piece: of " " + ... + ":" GCC 12 warns wrongly that
        // the copies overlap.
        for (int count = 0; count < 256; ++count)
            if (const int64_t n = clueCounts_[size_t(count)])
                clues.append(" ").append(std::to_string(count)).append(":").append(std::to_string(n));
        for (int id = 0; id < 256; ++id)
            if (const int64_t n = techniques_[size_t(id)])
                techniques.emplace_back(id >= 1 && id <= TechniqueCount ? ShownTechniqueName(id)
                                                                       : FormatString(_("id %d"), id))
                    .append(" ")
                    .append(std::to_string(n));
        std::string techniqueList = JoinedList(techniques);
        techniqueList.insert(0, 1, ' ');
        std::printf(_("  clues:%s\n"), clues.c_str());
        std::printf(_("  techniques:%s\n"), techniqueList.c_str());
        if (quality_.Count() > 0)
            std::printf(_("  quality: %s\n"), quality_.Summary().c_str());
        if (grids_.records > 0)
            std::printf(_("  grids: %s\n"), grids_.Summary().c_str());
    }

    std::string path_;
    int number_;
    SeenPuzzles& seen_;
    std::FILE* file_ = nullptr;
    int64_t size_ = 0;
    int level_ = 0;
    int64_t count_ = 0;
    int64_t present_ = 0;
    int64_t problems_ = 0;
    int64_t playable_ = 0;
    bool notPuzzleFile_ = false;
    Judged previous_;
    std::map<std::string, Kind> kinds_; // by the words of the kind, which order the report
    std::unordered_map<uint64_t, Kind*> kindOfKey_; // RecordProblem::Key()
    // Records by their clue count and by their hardest technique (bytes both).
    int64_t tallied_ = 0;
    std::array<int64_t, 256> clueCounts_{};
    std::array<int64_t, 256> techniques_{};
    QualityTally quality_;
    GridTally grids_;
};

} // namespace

int RunInspect(const std::vector<std::string>& files)
{
    int status = 0;
    SeenPuzzles seen;
    for (size_t i = 0; i < files.size(); ++i)
        if (FileInspector(files[i], int(i), seen).Run() != 0)
            status = 1;
    if (files.size() > 1 && seen.allGrids.records > 0)
        std::printf(_("all files: grids: %s\n"), seen.allGrids.Summary().c_str());
    return status;
}
